/*
 * Drives the legacy button, cycling button, label, paragraph and background builders through a
 * simulated host and checks what a user would see or trigger. The fixture owns the host and a core
 * built on its runtime; `addButton` puts a button on the stage and keeps its pressed image in
 * `over`, while listeners made by `noting` write to `heard`. A test then sends touches through the
 * host and compares that log and the image's visibility with what it expects. The background test
 * stands apart because it needs a host per profile, and the gallery at the end saves a picture
 * instead of asserting.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVStyle/BVUI.hpp"
#include "bvkit/BVStyle/CyclingButton.hpp"
#include "engine/scene/Shapes.hpp"
#include "support/TestHost.hpp"

namespace bvkit {
namespace {

using engine::Align;
using testing::ElementsAre;

constexpr const char* kClosePicture = "bvkit/BVAssets/BVClose_button.png";

Ref<engine::Node> plate(const Color& color = engine::kWhite) {
    return std::make_shared<engine::Rect>(Point{}, Size{120, 40}, color, 8);
}

class BVUITest : public testing::Test {
protected:
    // Takes the options by value and overwrites both images and the position, so a test sets just
    // the rest. The 120 by 40 plate around (100, 100) covers x 40 to 160 and y 80 to 120, which
    // the touch points below rely on.
    Ref<LegacyButton> addButton(LegacyButtonOptions options) {
        options.defaultSrc = plate();
        options.overSrc = over = plate();
        options.position = {100, 100};
        return host.stage().add<LegacyButton>(core, options);
    }

    TouchListener noting(const char* text) {
        return [this, text](const TouchEvent&) {
            heard.emplace_back(text);
            return true;
        };
    }

    support::TestHost host;
    // Built from `host`, so it must stay declared after it: members are initialised in declaration
    // order and destroyed in reverse.
    BVCore core{host.runtime()};
    Ref<engine::Node> over;
    std::vector<std::string> heard;
};

TEST_F(BVUITest, AButtonIsReleasedOnlyByATouchThatEndsOnIt) {
    const auto button = addButton({.onPress = noting("press"), .onRelease = noting("release")});
    host.down({100, 100});
    EXPECT_TRUE(over->isVisible());
    host.move({100, 200});
    EXPECT_FALSE(over->isVisible());
    host.up({100, 200});
    host.down({100, 100});
    host.runtime().cancelTouches();
    // (160, 120) is the plate's far corner, 100 + 60 by 100 + 20, and still counts as a hit. This
    // tap yields the third press and the sole release: the first touch was lifted outside and the
    // second was cancelled.
    host.tap({160, 120});
    button->setActive(false);
    host.tap({100, 100});
    EXPECT_THAT(heard, ElementsAre("press", "press", "press", "release"));
    EXPECT_FALSE(over->isVisible() || host.stage().hasAnyFocus());
}

TEST_F(BVUITest, OnEventReplacesTheOtherCallbacksAndMayRemoveTheButton) {
    addButton({.onPress = noting("press"),
               .onEvent =
                   [&](const LegacyButtonEvent& event) {
                       // Event positions count from the button's top left corner: (50, 85) minus
                       // (40, 80) is (10, 5).
                       EXPECT_EQ(event.position, (Point{10, 5}));
                       heard.push_back(event.id);
                       // The target leaves the stage from inside its own callback, so the release
                       // handling has to cope with losing its button.
                       if (event.phase == LegacyButtonEvent::Phase::Release) event.target->removeSelf();
                       return true;
                   },
               .id = "close"});
    host.tap({50, 85});
    EXPECT_THAT(heard, ElementsAre("close", "close"));
    EXPECT_EQ(host.stage().numChildren(), 0);
}

TEST_F(BVUITest, ALabelFollowsThePressedImageWithoutDriftingAndSelectionSwapsTheImages) {
    const auto button = addButton({.overScale = 1.2, .text = "Go", .emboss = true});
    button->setText("Stop");
    // Old label nodes left behind by `setText` would raise this count.
    EXPECT_EQ(button->numChildren(), 5);
    EXPECT_EQ(button->text()->fontSize(), 40);
    // One full press and release comes first, so a scale that built up from press to press would
    // show in the next check. The text rests at scale 0.5, and pressing gives 0.5 * 1.2 = 0.6.
    host.tap({100, 100});
    host.down({100, 100});
    EXPECT_EQ(button->text()->xScale(), 0.6);
    host.up({100, 100});
    EXPECT_EQ(button->shadow()->xScale(), 0.5);

    // Selection turns the images round: the over image shows at rest and hides during a press.
    button->setSelected(true);
    EXPECT_TRUE(over->isVisible());
    host.down({100, 100});
    EXPECT_FALSE(over->isVisible());
}

TEST_F(BVUITest, ACyclingButtonMovesOnAtEachRelease) {
    const auto member = [&](const char* name) {
        return CyclingButton::Member{plate(), plate(), {}, [this, name] { heard.emplace_back(name); }};
    };
    // The start index counts from 1, so 2 shows "b". A release calls the member on show and then
    // moves on, wrapping after the last. With no position given, the plate lies around the origin
    // and (5, 5) hits it.
    host.stage().add<CyclingButton>(core, std::vector{member("a"), member("b")}, 2);
    for (int tap = 0; tap < 3; ++tap)
        host.tap({5, 5});
    EXPECT_THAT(heard, ElementsAre("b", "a", "b"));
    // A single member is refused although index 1 lies within the list.
    EXPECT_THROW(CyclingButton(core, {member("a")}, 1), engine::Error);
}

TEST_F(BVUITest, ALabelKeepsItsAlignmentWithinItsBounds) {
    const auto box = [&](Align align) {
        const auto label =
            host.stage().add<LegacyLabel>(core, LegacyLabelOptions{.bounds = Bounds{40, 70, 240, 90}, .align = align});
        // The text is set after construction, so the label must align itself again when its width
        // changes.
        label->setText("More Games");
        return label->contentBounds();
    };
    EXPECT_NEAR(box(Align::Left).xMin, 40, 1e-9);
    EXPECT_NEAR(box(Align::Right).xMax, 240, 1e-9);
    // The bounds' yMin of 70, not their middle of 80, gives the height of the label's centre.
    EXPECT_NEAR((box(Align::Center).center() - Point{140, 70}).length(), 0, 1e-9);
}

TEST_F(BVUITest, AParagraphBreaksByCharacters) {
    const auto linesOf = [&](std::string_view text) {
        const auto paragraph = BVUI(core).newParagraph(text, 8);
        std::vector<std::string> lines;
        for (const auto& line : paragraph->children())
            lines.push_back(dynamic_cast<engine::Text&>(*line).text());
        return lines;
    };
    // Words keep a space behind them, which is why the lines end in one. Spaces at the start of a
    // line are dropped, inner ones stay, and a newline forces a break.
    EXPECT_THAT(linesOf("one two three"), ElementsAre("one two ", "three "));
    EXPECT_THAT(linesOf(" a  b \n c"), ElementsAre("a  b ", "c "));
    // A word longer than the limit of 8 is not split; it moves to a new line and leaves the empty
    // first line behind.
    EXPECT_THAT(linesOf("extravaganza"), ElementsAre("", "extravaganza "));
}

TEST(BVUIBackgroundTest, AndroidTakesItsOwnVariantOfTheFile) {
    const support::TemporaryDirectory resources;
    for (const char* name : {"bg.v2.png", "bg.v2_960x540.png"}) {
        std::filesystem::copy(support::resourceDirectory() / kClosePicture, resources.path() / name);
    }
    for (const host::Profile profile : {host::Profile::Phone, host::Profile::Simulator}) {
        support::TestHost host({.profile = profile, .resources = resources.path()});
        BVCore core(host.runtime());
        const auto image = BVUI(core).newImageAllRect(host.stage(), "bg.v2.png", {320, 480});
        // The variable `host` does not hide the namespace here, because a name in front of `::` is
        // looked up among namespaces and types, not variables.
        const bool isPhone = profile == host::Profile::Phone;
        EXPECT_EQ(image->fileName(), isPhone ? "bg.v2_960x540.png" : "bg.v2.png");
        EXPECT_EQ(image->contentBounds() == core.screen.bounds(), !isPhone);
    }
}

using LegacyBuildersGallery = BVUITest;

// The alias gives the picture its own suite name, so it can be filtered apart from the checks
// while sharing the fixture.
TEST_F(LegacyBuildersGallery, ButtonsLabelsAndParagraphs) {
    engine::Stage& stage = host.stage();
    stage.add<engine::Rect>(core.screen.center(), core.screen.size(), Color{0.32, 0.22, 0.48});
    const auto show = [&](Point position, const char* text, Color textColor, Color face) {
        return stage.add<LegacyButton>(core, LegacyButtonOptions{.defaultSrc = plate(face),
                                                                 .overSrc = plate(face * Color::gray(0.8)),
                                                                 .overScale = 0.9,
                                                                 .text = text,
                                                                 .textColor = textColor,
                                                                 .emboss = true,
                                                                 .position = position});
    };
    show({85, 50}, "Bright", engine::kWhite, {1, 0.3, 0.6});
    show({235, 50}, "Dark", engine::kBlack, {0.7, 0.95, 0.3});
    show({85, 110}, "Pressed", engine::kWhite, {1, 0.3, 0.6})->setPressed(true);
    stage.add<LegacyButton>(
        core, LegacyButtonOptions{.defaultSrc = kClosePicture, .overSrc = kClosePicture, .position = {235, 110}});
    double y = 170;
    for (const Align align : {Align::Left, Align::Center, Align::Right}) {
        // Bounds without height are enough, since the label is placed by yMin.
        stage.add<LegacyLabel>(
            core,
            LegacyLabelOptions{.bounds = Bounds{20, y, 300, y}, .text = "A label", .align = align, .shadow = true});
        // If the alignments number 0, 1 and 2, x becomes 20, 160 and 300: the left edge, middle
        // and right edge of the label above.
        stage
            .insert(
                BVUI(core).newParagraph("A paragraph that is broken by a count of characters.", 26, {.align = align}))
            ->setPosition({20 + 140.0 * static_cast<int>(align), y + 15});
        y += 100;
    }
    host.savePicture("widgets/legacy");
}

}  // namespace
}  // namespace bvkit
