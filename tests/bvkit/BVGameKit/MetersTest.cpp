/*
 * Checks three meters: a life bar of consecutive segments, a power bar whose marker sweeps to and
 * fro, and a level indicator made of markers. Values are set, time is advanced on the host, and
 * the outcome is read from the properties of the scene's images, the label or the collected
 * events. Waits are chosen to land at known fractions of an animation, so a changed duration shows
 * up as a wrong value.
 */
#include "GameKitTest.hpp"
#include "bvkit/BVGameKit/BVLevelIndicator.hpp"
#include "bvkit/BVGameKit/BVLifeBar.hpp"
#include "bvkit/BVGameKit/BVPowerBar.hpp"

namespace bvkit {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr std::string_view kGeneral = "assets/General/General-sheet.png";
constexpr std::string_view kGame = "assets/Game/Game-sheet.png";
constexpr Color kRed{1, 0.2, 0.4};
constexpr Color kLime{0.6, 0.9, 0.2};
constexpr TextStyle kLabel{.size = 16};

/// A rounded block of one colour, a little smaller than its size.
constexpr ImageStyle block(double width, double height, Color color = engine::kWhite) {
    return {.name = "assets/General/mask_life_bar.png", .width = width, .height = height, .color = color};
}

class LifeBarTest : public GameKitTest {
protected:
    static LifeBarOptions threeSegments() {
        // Each segment holds 10, so the three are full at 30.
        return {.fillImages = {block(200, 32, kRed), block(200, 32, kLime), block(200, 32)}, .barValue = 10};
    }
    Ref<BVLifeBar> make(LifeBarOptions options) { return host.stage().add<BVLifeBar>(style, std::move(options)); }
    static std::vector<double> fillsOf(const BVLifeBar& bar) {
        std::vector<double> percents;
        for (const auto& fill : bar.fillImages())
            percents.push_back(std::round(100 + fill->x() / 2));
        return percents;
    }
};

TEST_F(LifeBarTest, ValuesFillSegmentBySegment) {
    const auto bar = make(threeSegments());
    // 25 fills two segments and half of the third. Values beyond either end stop at full or empty
    // fills, yet value() returns them as they were given.
    const std::vector<std::pair<double, std::vector<double>>> cases{
        {25, {100, 100, 50}}, {20, {100, 100, 0}}, {1e60, {100, 100, 100}}, {3, {30, 0, 0}}, {-4, {0, 0, 0}}};
    for (const auto& [value, fills] : cases) {
        bar->setValue(value);
        EXPECT_EQ(fillsOf(*bar), fills) << value;
        EXPECT_EQ(bar->value(), value);
    }
}

TEST_F(LifeBarTest, AnimatesOneSegmentAfterTheOtherAndCompletesOnce) {
    const auto bar = make(threeSegments());
    int completed = 0;
    bar->setValue(15, true, [&] { ++completed; });
    host.wait(100ms);
    bar->pause();
    host.wait(1s);
    // A full segment takes 200 ms, so 100 ms fill half of the first and the paused second adds
    // nothing. The next 150 ms complete it and leave 50 ms, a quarter, for the second.
    EXPECT_THAT(fillsOf(*bar), ElementsAre(50, 0, 0));
    bar->resume();
    host.wait(150ms);
    EXPECT_THAT(fillsOf(*bar), ElementsAre(100, 25, 0));
    EXPECT_EQ(completed, 0);
    host.wait(1s);
    EXPECT_EQ(completed, 1);

    bar->setValue(2, true, [&] { ++completed; });
    host.wait(engine::kStep + 150ms);
    // Going down runs the segments in reverse: the second empties from 50 in 100 ms, then the
    // first loses 25 in the remaining 50 ms.
    EXPECT_THAT(fillsOf(*bar), ElementsAre(75, 0, 0));
    // Replacing an animation that is still running drops its callback, so completed stays at 1.
    bar->setValue(30, true);
    host.wait(1s);
    EXPECT_THAT(fillsOf(*bar), ElementsAre(100, 100, 100));
    EXPECT_EQ(completed, 1);
}

TEST_F(LifeBarTest, EachModeChangesItsOwnProperty) {
    using Reading = double (*)(BVLifeBar&);
    // The last two numbers are the property when empty and at a quarter, 1 of 4. The mask scale of
    // 2 turns that quarter into 0.5, and the angle covers 45 of the 180 degrees from -90 to 90. An
    // empty scale is a tiny number rather than 0.
    const std::vector<std::tuple<LifeBarAnimation, Reading, double, double>> cases{
        {kLifeBarAnimationMoveMask, [](BVLifeBar& bar) { return bar.fillGroup().mask()->position.x; }, -200, -150},
        {kLifeBarAnimationScaleFill, [](BVLifeBar& bar) { return bar.fillImages()[0]->xScale(); }, 0.00001, 0.25},
        {kLifeBarAnimationScaleMask, [](BVLifeBar& bar) { return bar.fillGroup().mask()->xScale; }, 0.00001, 0.5},
        {kLifeBarAnimationRotate, [](BVLifeBar& bar) { return bar.fillImages()[0]->rotation(); }, -90, -45}};
    for (const auto& [mode, read, empty, quarter] : cases) {
        const auto bar = make({.fillImages = {block(200, 32)},
                               .barValue = 4,
                               .maskScale = {2, 1},
                               .speed = 0,
                               .animation = mode,
                               .initialAngle = -90,
                               .finalAngle = 90});
        EXPECT_EQ(read(*bar), empty) << mode;
        bar->setValue(1, true);
        host.wait(100ms);
        // With a speed of 0 the change takes 200 ms, so 100 ms is its midpoint.
        EXPECT_NEAR(read(*bar), (empty + quarter) / 2, 1e-6) << mode;
        host.wait(100ms);
        EXPECT_EQ(read(*bar), quarter) << mode;
        EXPECT_EQ(bar->fillImages()[0]->yScale(), 1);
    }
    EXPECT_THAT(errorOf([&] { make({}); }), HasSubstr("needs a fill image"));
    // This bar has no fill image either, so the complaint about the mask shows which check comes
    // first.
    EXPECT_THAT(errorOf([&] { make({.mask = "", .animation = kLifeBarAnimationScaleMask}); }), HasSubstr("a mask"));
}

TEST_F(LifeBarTest, AChainWaitsForAnAnimationFunctionAndDropsItsStaleAnswers) {
    std::vector<std::pair<int, double>> steps;
    Callback waiting;
    LifeBarOptions options = threeSegments();
    options.animation = [&](BVLifeBar&, int segment, double percent, bool animated, const Callback& done) {
        // Calls that are not animated must finish at once; only the animated ones are recorded and
        // left waiting for the test to answer.
        if (!animated) return engine::call(done);
        steps.emplace_back(segment, percent);
        waiting = done;
    };
    const auto bar = make(options);
    bar->setValue(25, true);
    // Answering for segment 1 starts segment 2. After stop() the answer for segment 2 is stale, so
    // segment 3 with its half fill is never asked for.
    engine::call(waiting);
    bar->stop();
    engine::call(waiting);
    EXPECT_THAT(steps, ElementsAre(std::pair(1, 1.0), std::pair(2, 1.0)));
}

TEST_F(LifeBarTest, TheLabelCountsAheadOfTheBar) {
    const auto bar = show(
        BVLifeBar::newLabeled(style, {.fillImages = {block(200, 32)}, .barValue = 250, .totalValue = 250, .speed = 0.1},
                              {.labelStyle = kLabel}));
    EXPECT_TRUE(host.showsText("0/250"));
    bar->setValue(120);
    EXPECT_TRUE(host.showsText("120/250"));
    bar->setValue(250, true);
    host.wait(350ms);
    // The label is halfway from 120 to 250 after 350 ms. By 750 ms it shows the final text while
    // the fill, still left of 0, has further to go.
    EXPECT_NEAR(bar->label()->value(), 185, 5);
    host.wait(400ms);
    EXPECT_TRUE(host.showsText("250/250"));
    EXPECT_LT(bar->fillImages()[0]->x(), 0);
}

class PowerBarTest : public GameKitTest {
protected:
    using Phase = PowerBarEvent::Phase;

    Ref<BVPowerBar> bar = host.stage().add<BVPowerBar>(
        style, PowerBarOptions{.backgroundImage = block(20, 200), .markerImage = {kGame, "rhythm_green"}});
    // Subscribed while the fixture is built, so no event of a test is missed. The reference stays
    // valid because the subscription kept by the base class shares ownership of the list.
    std::vector<PowerBarEvent>& events = collect<PowerBarEvent>();
};

TEST_F(PowerBarTest, SweepsItsLegsAndStopsAtTheStart) {
    bar->start();
    host.wait(1000ms);
    // One leg from end to end takes 800 ms, so after 1000 ms the marker has come 200 ms back from
    // 100, to 75. The pause does not count: ten legs, 8000 ms of running time, end at the start.
    EXPECT_NEAR(bar->getValue(), 75, 1e-6);
    bar->pause();
    host.wait(5s);
    bar->resume();
    host.wait(6900ms);
    EXPECT_THAT(phasesOf(events), ElementsAre(Phase::Start, Phase::Pause, Phase::Resume));
    host.wait(100ms);
    EXPECT_EQ(events.back().phase, Phase::Stop);
    EXPECT_THAT(bar->marker().position(), IsAt(0, -100));
}

TEST_F(PowerBarTest, SettlesOnAValueOrStopsWhereItIs) {
    bar->startWithValue(70, 3);
    host.wait(2400ms);
    // Three legs of 800 ms end at 100, and only then does the marker travel on to 70. The Stop
    // event comes when it has settled there.
    EXPECT_NEAR(bar->getValue(), 100, 1e-6);
    host.wait(1s);
    EXPECT_THAT(phasesOf(events), ElementsAre(Phase::Start, Phase::Stop));
    EXPECT_NEAR(events.back().value, 70, 1e-6);

    bar->reset();
    bar->start();
    host.wait(400ms);
    bar->stop();
    host.wait(1s);
    EXPECT_NEAR(bar->getValue(), 50, 1e-6);

    events.clear();
    bar->start(10);
    // start() sends a Stop first even though the bar was already stopped.
    EXPECT_THAT(phasesOf(events), ElementsAre(Phase::Stop, Phase::Start));
    // Values outside 0 to 100 are not simply clamped: 150 and -50 both read back as 50, while -150
    // reads as 100.
    for (const auto& [given, read] : {std::pair(150, 50), {-50, 50}, {-150, 100}}) {
        bar->setValue(given);
        EXPECT_NEAR(bar->getValue(), read, 1e-6);
    }
}

LevelIndicatorOptions fiveStars(int level) {
    // Five markers over a width of 220 leave four gaps of 55, which is where the second marker is
    // expected.
    return {.levels = {5, {{kGeneral, "icon_achievementoff"}, {kGeneral, "icon_achievementon"}}},
            .offset = {.width = 220},
            .initialLevel = level};
}

using LevelIndicatorTest = GameKitTest;

TEST_F(LevelIndicatorTest, FillsTheFirstMarkersOfItsSpan) {
    const auto indicator = show(BVLevelIndicator::newDiscreteIndicator(style, fiveStars(1)));
    indicator->setPosition({50, 100});
    EXPECT_THAT(indicator->markers()[1]->position(), IsAt(55, 0));
    EXPECT_TRUE(indicator->markers()[0]->fullImage->isVisible());
    // Levels outside 0 to 5 are clamped. Each marker shows exactly one of its two pictures, so the
    // visible full and empty ones add up to 5.
    for (const auto& [level, full] : {std::pair(3, 3U), {-2, 0U}, {8, 5U}}) {
        indicator->setLevel(level);
        EXPECT_EQ(host.findFrame("icon_achievementon").size(), full);
        EXPECT_EQ(host.findFrame("icon_achievementoff").size(), 5 - full);
    }
}

using MetersGallery = LifeBarTest;

TEST_F(MetersGallery, LifeBarsAPowerBarAndALevelIndicator) {
    addBackdrop();
    // The same options are changed and reused for each bar. 14 shows one full segment and 40
    // percent of the next, 6 shows 60 percent of the first, and the last bar keeps a single
    // segment and scales its mask instead.
    LifeBarOptions options{.backgroundImage = block(208, 32, Color::gray(0.3)),
                           .fillImages = {{kGeneral, "partystuff_header"}, {kGeneral, "shop_header"}},
                           .initialValue = 14,
                           .barValue = 10,
                           .totalValue = 20,
                           .x = 160,
                           .y = 40,
                           .fillScale = {200.0 / 384, 1}};
    make(options);
    options.initialValue = 6;
    options.y = 90;
    show(BVLifeBar::newLabeled(style, options, {.labelStyle = kLabel}));
    options.fillImages.pop_back();
    options.animation = kLifeBarAnimationScaleMask;
    options.y = 140;
    make(options);
    show(BVLevelIndicator::newDiscreteIndicator(style, fiveStars(3)))->setPosition({50, 210});
    const auto power = host.stage().add<BVPowerBar>(
        style, PowerBarOptions{.backgroundImage = {.imageSheet = kGeneral, .name = "powerup_active", .rotation = 90},
                               .markerImage = {kGame, "rhythm_blue"}});
    power->setPosition({160, 350});
    power->setScale(2);
    power->start();
    // A quarter of the 800 ms leg, which catches the marker on its way at 25.
    host.wait(200ms);
    host.savePicture("gamekit/meters");
}

}  // namespace
}  // namespace bvkit
