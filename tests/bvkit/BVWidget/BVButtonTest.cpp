// The touch core and the plain buttons that stand on it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bvkit/BVContents/BVBackKeyListeners.hpp"
#include "bvkit/BVWidget/ButtonBasic.hpp"
#include "bvkit/BVWidget/ButtonOld.hpp"
#include "engine/scene/Shapes.hpp"
#include "engine/scene/Text.hpp"
#include "support/SkeletonStage.hpp"

namespace bvkit {
namespace {

using engine::Point;
using testing::ElementsAre;
using testing::IsEmpty;

// The logging button covers x 80 to 120 and y 90 to 110, so `kOutside` misses it by height alone.
constexpr Point kInside{100, 100};
constexpr Point kOutside{100, 200};

class BVButtonTest : public testing::Test {
protected:
    /// 40 by 20 around `kInside`; it logs every call.
    engine::Ref<WithTouchCore<ButtonBase>> loggingButton() {
        // The inner lambda takes `auto&` parameters so that one maker fits the graphics slots as
        // well as the action slots, whatever their argument types.
        const auto logs = [this](const char* name) { return [this, name](auto&, auto&) { log.emplace_back(name); }; };
        const auto button = host.stage().add<WithTouchCore<ButtonBase>>(backKey);
        // The actions are given by position. Any of these lambdas fits any slot, so a swapped pair
        // would still compile and just log the wrong name.
        button->config = {.size = {40, 20},
                          .graphics = {.pressing = logs("pressing"), .released = logs("released")},
                          .action = {logs("press"), logs("drag"), logs("in"), logs("out"), logs("release in"),
                                     logs("release out"), logs("cancel")}};
        button->setupInteraction();
        // Moved after the interaction is set up, so the touch area has to follow the button.
        button->setPosition(kInside);
        return button;
    }

    // Empties the log as it returns it, so the next check sees later calls only.
    std::vector<std::string> takeLog() { return std::exchange(log, {}); }

    support::SkeletonStage host;
    BVBackKeyListeners& backKey = host.library.ui().backKey;
    std::vector<std::string> log;
};

TEST_F(BVButtonTest, TheLookFollowsOneFingerAndOnlyALiftInsideReleases) {
    host.runtime().setMultitouch(true);
    loggingButton();
    host.down(kInside);
    // The second finger goes down and up on the button without adding to the log, because the
    // first one owns the touch.
    host.down(kInside, 2);
    host.up(kInside, 2);
    host.move(kOutside);
    host.move(kOutside + Point{1, 1});
    EXPECT_TRUE(backKey.isLocked());
    host.up(kOutside);
    EXPECT_FALSE(backKey.isLocked());
    // The look changes before the action is called. Leaving already logged "released", so lifting
    // outside adds just "release out"; the back key stays locked until that lift.
    EXPECT_THAT(takeLog(), ElementsAre("pressing", "press", "released", "out", "drag", "release out"));

    host.down(kInside);
    host.move(kOutside);
    host.move(kInside);
    host.up(kInside);
    EXPECT_THAT(takeLog(),
                ElementsAre("pressing", "press", "released", "out", "pressing", "in", "released", "release in"));
}

TEST_F(BVButtonTest, TakesUpAMovingTouchAndCanCancelIt) {
    const auto button = loggingButton();
    // No touch began on the button, yet a moving one is taken up. Outside the bounds the state is
    // false, meaning held but not over the button; `std::nullopt` further down means no touch at
    // all.
    button->touchArea().dispatchTouch({.phase = engine::TouchPhase::Moved, .position = kOutside});
    EXPECT_EQ(button->getTouchState(), false);
    button->touchArea().dispatchTouch({.phase = engine::TouchPhase::Moved, .position = kInside});
    button->cancelTouch({});
    EXPECT_THAT(takeLog(), ElementsAre("drag", "pressing", "in", "released", "cancel"));
    EXPECT_EQ(button->getTouchState(), std::nullopt);
    EXPECT_FALSE(backKey.isLocked());
    EXPECT_FALSE(host.stage().hasAnyFocus());
}

TEST_F(BVButtonTest, BoundsScaleWithTheButtonAndAnInactiveOneTakesNothing) {
    const auto button = loggingButton();
    button->setScale(0.5);
    // At half scale the button is 20 by 10, so its far corner is (110, 105). The edge itself
    // counts as inside.
    EXPECT_TRUE(button->isInBounds({110, 105}));
    EXPECT_FALSE(button->isInBounds({110.5, 100}));
    button->setActive(false);
    host.tap(kInside);
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(BVButtonTest, BeingRemovedOrSetUpAgainUnderAFingerFreesTheBackKey) {
    const auto button = loggingButton();
    // Removal comes last because the setup round still needs the button on the stage. Neither
    // change logs "released" or "cancel", and the lift that follows is ignored.
    for (const engine::Callback& change :
         {engine::Callback([&] { button->setupInteraction(); }), engine::Callback([&] { button->removeSelf(); })}) {
        host.down(kInside);
        change();
        EXPECT_FALSE(backKey.isLocked());
        host.up(kInside);
        EXPECT_THAT(takeLog(), ElementsAre("pressing", "press"));
    }
}

TEST_F(BVButtonTest, ABasicButtonGreysAndShrinksItsContents) {
    const auto contents = std::make_shared<engine::Rect>(Point{}, engine::Size{40, 20}, engine::kBlack);
    // A weak pointer, so the test does not keep the button alive after it removes itself.
    // `contents` is held separately and can still be read then.
    const std::weak_ptr button = host.stage().add<ButtonBasic>(
        backKey, ButtonBasicConfig{.contents = contents, .onRelease = [](auto& self, auto&) { self.removeSelf(); }});
    EXPECT_EQ(contents->fillColor(), engine::kBlack);
    host.down({19, 9});
    // The tint replaces the fill instead of multiplying it, as black times 0.75 would stay black.
    // For the same reason a release leaves the contents white, not the black they started with.
    EXPECT_EQ(contents->fillColor(), engine::Color::gray(0.75));
    EXPECT_EQ(contents->xScale(), 0.9);
    host.up({19, 9});
    host.step();
    EXPECT_EQ(contents->fillColor(), engine::kWhite);
    EXPECT_TRUE(button.expired());
}

TEST_F(BVButtonTest, AnOldButtonSwapsItsImagesAndLabels) {
    const auto badge = std::make_shared<engine::Group>();
    const auto button = host.stage().add<ButtonOld>(
        host.library.ui(), ButtonOldConfig{.style = {.defaultImage = "bt_close_notpressed",
                                                     .overImage = "bt_close_pressed",
                                                     .imageSheet = "assets/General/General-sheet.png",
                                                     .width = 60,
                                                     .height = 30,
                                                     .overLabelColor = engine::kWhite},
                                           .extraContent = {badge, {5, 6}}});
    button->setPosition(kInside);
    button->setLabel("Go");
    EXPECT_EQ(button->config.size, (engine::Size{60, 30}));
    EXPECT_TRUE(host.showsFrame("bt_close_notpressed"));
    host.down(kInside);
    EXPECT_TRUE(host.showsFrame("bt_close_pressed"));
    EXPECT_FALSE(host.showsFrame("bt_close_notpressed"));
    // The button holds separate labels for its looks, but one shows at a time. The last belongs to
    // the pressed group, which is on show while the finger is down.
    EXPECT_EQ(host.findText("Go").size(), 1);
    EXPECT_EQ(button->labels().back()->parent(), &button->pressed());
    EXPECT_TRUE(badge->parent()->isVisible());
}

}  // namespace
}  // namespace bvkit
