#include "bvkit/BVContents/BVBackKeyListeners.hpp"
#include "bvkit/BVContents/BVContentBlockedVersion.hpp"
#include "bvkit/BVContents/BVContentFeedback/BVContentFeedbackStylesheet.hpp"
#include "bvkit/BVContents/BVContentLoading.hpp"
#include "bvkit/BVContents/BVContentRating/BVContentRatingStylesheet.hpp"
#include "bvkit/BVContents/BVTouchLocker.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/RateAppPopup.hpp"
#include "host/StandIns/DialogStandIn.hpp"
#include "support/PresentationTest.hpp"

namespace bvkit {
namespace {

using support::IsBox;
using testing::ElementsAre;
using testing::HasSubstr;
using Events = std::vector<std::string>;

/// Slides in over 300 ms and out over 250 ms.
class Screen final : public BVContent {
public:
    struct Params {
        std::string id = "unnamed";
        Callback whenStarted;
    };

    Screen(BVContentStack& stack, Events& events, Params params)
        : BVContent(stack, params.id), events_(events), whenStarted_(std::move(params.whenStarted)) {}

private:
    void onStart() override {
        // Activation comes before the slide, so active() is already true on the way in. The
        // callback given here is what a press of the back key runs, and it closes the screen.
        activate([this] { finish(); });
        moveIn(*this, {.y = -100, .time = 300ms});
        // Runs last, when the entry slide is already under way. A test uses it to pop the screen
        // from inside its own start.
        engine::call(whenStarted_);
    }
    void onStop() override {
        deactivate();
        events_.push_back("stop " + id());
    }
    // The callback is handed to the slide as its onEnd, so closing completes when the 250 ms are
    // over and not when finish() is called.
    void onFinish(Callback callback) override { moveOut(*this, {.y = 0, .time = 250ms}, {.onEnd = callback}); }

    Events& events_;
    Callback whenStarted_;
};

class ContentStack : public support::PresentationTest {
protected:
    explicit ContentStack(const support::TestOptions& options = {}) : PresentationTest(options) {
        defineContent<Screen>(core.loader, "Screen", events);
        // Counts a touch that nothing in front has taken, and returns true to mark it as handled.
        // The counter is the evidence that touchGetsThrough() reads.
        host.stage().onTouch.add([this](const TouchEvent&) { return ++touchesBehind > 0; });
    }

    static ContentConfig screen(std::string id) { return {"Screen", Screen::Params{std::move(id)}}; }
    Ref<BVContent> open(std::string id) { return stack->pushContentAndStart(screen(std::move(id))); }

    Ref<BVContentStack> startedStack() {
        // The stack has to be started here, because a content is started along with its push only
        // through the ...AndStart calls and the tests expect a live stack beneath them.
        const auto made = host.stage().add<BVContentStack>(library.ui());
        made->gameObject_start();
        return made;
    }

    /// The ids as they are drawn, bottom first.
    std::string pile() const {
        std::string ids;
        // The contents lie in the stack's second child, a group whose children run from bottom to
        // top. The cast to a reference throws if anything but a BVContent gets in there.
        for (const auto& child : stack->children()[1]->asGroup()->children()) {
            ids += dynamic_cast<BVContent&>(*child).id();
        }
        return ids;
    }

    bool touchGetsThrough() {
        // Compares before and after instead of expecting one more, since a tap may reach the stage
        // listener more than once. The point (2, 2) lies in the corner, away from what the tests
        // place on the stage.
        const int before = touchesBehind;
        host.tap({2, 2});
        return touchesBehind > before;
    }

    Events events;
    int touchesBehind = 0;
    BVBackKeyListeners& backKey = library.backKey();
    Ref<BVContentStack> stack = startedStack();
};

TEST_F(ContentStack, IndexesCountFromTheBottomOrFromTheTop) {
    // The 320 x 480 screen with 8 added on every side.
    EXPECT_THAT(stack->contentBounds(), IsBox(-8, -8, 328, 488));
    EXPECT_EQ(stack->peekContent(), nullptr);
    stack->pushContent(screen("U"));
    const auto v = stack->pushContent(screen("V"));
    // A positive index counts from the bottom, so 1 puts W under U and V. Zero means on top, and
    // -1 slips W in just below the top one.
    for (const auto& [index, expected] : {std::pair{1, "WUV"}, {0, "UVW"}, {-1, "UWV"}}) {
        const auto w = stack->pushContentAtIndex(index, screen("W"));
        EXPECT_EQ(pile(), expected);
        EXPECT_EQ(stack->popContentAtIndex(*stack->getIndexOfContent(*w)), w);
        EXPECT_EQ(w->currentContentStack(), nullptr);
        // W has just been popped and belongs to no stack, so there is nothing to push under and
        // the result is null.
        EXPECT_EQ(stack->pushUnderContent(*w, screen("X")), nullptr);
    }
    EXPECT_TRUE(stack->pushUnderContentAndStart(*v, screen("W"))->isAlive());
    EXPECT_EQ(pile(), "UWV");
    // For reading, 0 is the top one, V, which was pushed but not started and so is not alive. Of
    // U, W and V, index 1 is U and -2 is W, the second from the top.
    EXPECT_EQ(stack->peekContent(0), v.get());
    EXPECT_FALSE(v->isAlive());
    EXPECT_EQ(stack->peekContent(1)->id(), "U");
    EXPECT_EQ(stack->peekContent(-2)->id(), "W");
    EXPECT_EQ(stack->peekContent(5), nullptr);
    // Unlike peekContent(0), popping at 0 does not mean the top one: the index becomes the place
    // after the last, 3 + 1 = 4, where no content lies.
    EXPECT_THAT(errorOf([&] { stack->popContentAtIndex(0); }), HasSubstr("there is no content at index 4 ."));
}

TEST_F(ContentStack, ContentsThatCloseUnderAnotherGoWithIt) {
    open("U");
    const auto v = open("V");
    const auto w = open("W");
    open("X");
    // V and W are covered by X when they close. They are stopped, but stay in the pile even after
    // 300 ms, longer than their exit slide. Popping X then takes them along and uncovers U.
    v->finish();
    w->finish();
    host.wait(300ms);
    EXPECT_EQ(pile(), "UVWX");
    EXPECT_THAT(events, ElementsAre("stop V", "stop W"));
    stack->popContent();
    EXPECT_EQ(pile(), "U");
}

TEST_F(ContentStack, StoppingPopsFromTheTopAndADeadStackStillPops) {
    open("U");
    open("V");
    // Stopping the stack does not wait for slides: both contents are stopped at once, the upper
    // one first. Popping the empty stack afterwards gives null and a logged message instead of an
    // error.
    stack->gameObject_stop();
    EXPECT_THAT(events, ElementsAre("stop V", "stop U"));
    EXPECT_EQ(stack->popContent(), nullptr);
    EXPECT_EQ(host.logged("attempting to popContent on an empty contentStack"), 1);
    const auto late = open("W");
    EXPECT_EQ(stack->popContent(), late);
}

TEST_F(ContentStack, InputIsLockedWhileAScreenSlides) {
    const auto menu = open("U");
    // This press falls into the entry slide and must be lost. If it were kept or acted upon, the
    // menu would no longer be active after the 300 ms.
    host.back();
    EXPECT_FALSE(touchGetsThrough());
    host.wait(300ms);
    EXPECT_TRUE(menu->active());
    EXPECT_TRUE(touchGetsThrough());

    host.back();
    EXPECT_FALSE(menu->active());
    EXPECT_FALSE(touchGetsThrough());
    // The back key has already begun the closing, so this second finish is ignored together with
    // its callback.
    menu->finish([] { ADD_FAILURE() << "only the first finish counts"; });
    host.wait(250ms);
    EXPECT_TRUE(stack->isEmpty());
    EXPECT_TRUE(touchGetsThrough());
    EXPECT_FALSE(backKey.isLocked());
}

TEST_F(ContentStack, PoppingAScreenInMidSlideLeavesNoLockAndPopsNothingElse) {
    const auto under = open("U");
    // Lets U's own entry end first, so that any lock found later must come from the screen pushed
    // on top of it.
    host.wait(300ms);
    const auto expectNothingLeftBehind = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(pile(), "U");
        EXPECT_TRUE(touchGetsThrough());
        EXPECT_FALSE(backKey.isLocked());
    };

    // Each screen is kept, so that no lock ends merely because its holder is freed.
    const auto entering = open("V");
    host.wait(100ms);
    stack->popContent();
    expectNothingLeftBehind("on the way in");

    const auto leaving = open("W");
    host.wait(100ms);
    std::vector<std::optional<int>> indexAtClose;
    // The callback must run once although the pop cuts the exit slide short, and by then W must
    // have left the stack, hence the single nullopt checked at the end.
    leaving->finish([&] { indexAtClose.push_back(stack->getIndexOfContent(*leaving)); });
    host.wait(100ms);
    EXPECT_FALSE(touchGetsThrough());
    stack->popContent();
    expectNothingLeftBehind("on the way out");

    // Here the content pops itself while pushContentAndStart is still running, just after its
    // entry slide has begun.
    const auto starting = stack->pushContentAndStart<Screen>(events, Screen::Params{"X", [&] { stack->popContent(); }});
    expectNothingLeftBehind("inside its own start");

    const auto removed = open("Y");
    host.wait(100ms);
    // Taking the node off the stage goes round the stack, which still has to drop the content and
    // end its locks.
    removed->removeSelf();
    expectNothingLeftBehind("removed without a pop");

    // Waits past the end of every slide that was cut short, so that a leftover callback would show
    // up as a second entry or as a changed stack. The back key must then reach U again.
    host.wait(1s);
    EXPECT_THAT(indexAtClose, ElementsAre(std::nullopt));
    host.back();
    EXPECT_TRUE(under->isFinishing());
}

TEST_F(ContentStack, APathTakesItsOwnParametersOrTheirDefaults) {
    EXPECT_EQ(stack->pushContent("Screen")->id(), "unnamed");
    EXPECT_THAT(errorOf([&] {
                    // LoadingConfig is not what Screen was defined with. The push fails before the
                    // stack changes, which leaves the one content from above.
                    stack->pushContent({"Screen", LoadingConfig{}});
                }),
                HasSubstr("wrong kind of parameters"));
    EXPECT_EQ(stack->getAmountContents(), 1);
}

TEST_F(ContentStack, AnUnknownPathGivesTheDefaultContentWhichATouchCloses) {
    stack->pushContentAndStart("No.Such.Screen");
    host.wait(500ms);
    host.tapText("Default Content");
    host.wait(500ms);
    EXPECT_TRUE(stack->isEmpty());
    EXPECT_TRUE(touchGetsThrough());
}

TEST_F(ContentStack, TheLoadingScreenGoesBeforeItsContentIsMade) {
    stack->pushContentAndStartWithConfigurableLoading({.callback = [&] { events.push_back("loaded over " + pile()); }},
                                                      screen("Game"));
    EXPECT_TRUE(host.showsFrame("loading1"));
    // The animation gets from its first to its fourth frame in 600 ms. After 600 + 4350 = 4950 ms
    // the load is still pending, and the last 50 ms complete the default 5000.
    host.wait(600ms);
    EXPECT_TRUE(host.showsFrame("loading4"));
    host.wait(4350ms);
    EXPECT_FALSE(touchGetsThrough());
    EXPECT_THAT(events, ElementsAre());
    host.wait(50ms);
    // The callback runs between the two screens: the loading content has already gone and Game is
    // not yet pushed, so pile() is empty and adds nothing to the text.
    EXPECT_THAT(events, ElementsAre("loaded over "));
    EXPECT_EQ(pile(), "Game");
    EXPECT_TRUE(stack->peekContent()->isAlive());
}

TEST_F(ContentStack, APoppedLoadingScreenPushesNothing) {
    stack->pushContentAndStartWithLoading(screen("Game"));
    stack->popContent();
    // Longer than the 5000 ms load time, so a timer that outlived the popped loading screen would
    // have pushed Game by now.
    host.wait(6s);
    EXPECT_TRUE(stack->isEmpty());
}

TEST(LaunchImages, SuitTheDevice) {
    struct Case {
        BVPlatform platform;
        Size screen;
        double contentScale;
        std::string_view best;
        double rotation = 0;
    };
    // The candidates come best first. At 320 x 480 and scale 0.5 Android takes the plain picture,
    // while iOS uses the @2x names at that scale. An Android screen of 533 x 320 gets the tall
    // portrait picture turned by -90, whereas the Windows landscape screen has a picture of its
    // own and needs no turn.
    const Case cases[] = {{{.android = true}, {320, 480}, 0.5, "Default.png"},
                          {{.android = true}, {533, 320}, 0.5, "Default-568h@2x.png", -90},
                          {{.ios = true}, {320, 568}, 0.5, "Default-568h@2x.png"},
                          {{.ios = true}, {320, 533}, 0.5, "Default@2x~iphone.png"},
                          {{.ios = true}, {320, 480}, 1, "Default~iphone.png"},
                          {{.ios = true, .iPad = true}, {360, 480}, 0.25, "Default-Portrait@2x~ipad.png"},
                          {{.win = true}, {480, 360}, 1, "Default-Landscape~ipad.png"}};
    for (const Case& c : cases) {
        const LaunchImage best = launchImageCandidates(c.platform, c.screen, c.contentScale).front();
        EXPECT_EQ(best.file, c.best);
        EXPECT_EQ(best.rotation, c.rotation) << c.best;
    }
}

class InTheSimulator : public ContentStack {
protected:
    InTheSimulator() : ContentStack({.profile = host::Profile::Simulator}) {}
};

TEST_F(InTheSimulator, LoadingIsSkippedAndBIsTheBackKey) {
    stack->pushContentAndStartWithLoading(screen("Game"));
    EXPECT_EQ(pile(), "Game");
    // The entry slide locks the back key, so the 300 ms must pass before "b" can close the screen.
    host.wait(300ms);
    EXPECT_TRUE(host.runtime().key({"b", engine::KeyEvent::Phase::Up}));
    EXPECT_TRUE(stack->peekContent()->isFinishing());
}

using TouchLocks = ContentStack;

TEST_F(TouchLocks, AGroupHasOneAndLaterChildrenLieAboveIt) {
    const auto group = host.stage().add<engine::Group>();
    lockGlobalTouch(*group, core.screen);
    lockGlobalTouch(*group, core.screen, 8);
    // The second call leaves one lock in the group instead of stacking another on top.
    EXPECT_EQ(group->numChildren(), 1);
    EXPECT_THAT(touchLock(*group)->contentBounds(), IsBox(-8, -8, 328, 488));
    EXPECT_FALSE(touchGetsThrough());

    int touches = 0;
    // Added after the lock, the rectangle lies above it and still receives touches, while the
    // stage behind the lock does not.
    group->add<engine::Rect>(Point{100, 100}, Size{10, 10})->onTouch.add([&](const auto&) { return ++touches > 0; });
    host.down({100, 100});
    EXPECT_EQ(touches, 1);
    unlockTouch(*group);
    // Unlocking a group without a lock does nothing. The one child left is the rectangle.
    unlockTouch(*group);
    EXPECT_EQ(group->numChildren(), 1);
    EXPECT_TRUE(touchGetsThrough());
}

TEST_F(TouchLocks, ALocalLockCoversWhatTheGroupHoldsFromARoundedCorner) {
    const auto group = host.stage().add<engine::Group>();
    group->setPosition({100, 50});
    group->add<engine::Rect>(Point{20.5, 9.5}, Size{20, 20});
    lockLocalTouch(*group, 4);
    // The rectangle is centred on (20.5, 9.5), so its corner is at (10.5, -0.5), which rounds to
    // (11, 0). Less the margin of 4 that is (7, -4), and the side is 20 + 2 * 4 = 28. The group's
    // own position plays no part.
    EXPECT_THAT(touchLock(*group)->boundsInParent(), IsBox(7, -4, 35, 24));
    lockLocalTouch(*group, 4);
    // The old lock counts as part of what the group holds, so a second lock grows by another 4 on
    // each side, from 7 to 3 and from 35 to 39.
    EXPECT_THAT(touchLock(*group)->boundsInParent(), IsBox(3, -8, 39, 28));
}

using BackKey = ContentStack;

TEST_F(BackKey, CallsOnlyTheFirstListenerAndFallsBackToTheExitAlert) {
    Subscription menu = backKey.insertBackKeyListener([&] { events.emplace_back("menu"); });
    // The home listener is added behind the inserted ones, so it gets its turn once popup and menu
    // are gone.
    backKey.addHomeBackKeyListener();
    Subscription popup = backKey.insertBackKeyListener([&] {
        events.emplace_back("popup");
        // The listener ends its own subscription while it is being called, which leaves the next
        // press to the menu.
        popup.reset();
    });
    host.back();
    host.back();
    EXPECT_THAT(events, ElementsAre("popup", "menu"));
    menu.reset();

    // Of the three buttons only 1 leaves the game, so it comes last; after 2 and 0 the exit must
    // still not be requested.
    for (const int button : {2, 0, 1}) {
        EXPECT_FALSE(host.runtime().isExitRequested());
        host.back();
        // The alert is already open from the back key. Asking again must not open a second one, or
        // a dialog would remain after the single answer.
        backKey.confirmExitApp();
        host.dialogs().answer(button);
        host.step();
        EXPECT_EQ(host.dialogs().topmost(), nullptr);
    }
    EXPECT_TRUE(host.runtime().isExitRequested());
}

TEST_F(BackKey, LocksStackAndEndWithTheirHolder) {
    using Phase = engine::KeyEvent::Phase;
    const Subscription listener = backKey.addBackKeyListener([&] { events.emplace_back("back"); });
    auto holder = std::make_unique<BVGameObject>(core);
    backKey.lock(*holder);
    backKey.addBackKeyBlocker();
    // A tracker may hold one lock at a time. The holder and the blocker are different trackers, so
    // their locks add up, and removing the blocker leaves the holder's in force.
    EXPECT_THAT(errorOf([&] { backKey.lock(*holder); }), HasSubstr("already locked by this tracker."));
    backKey.removeBackKeyBlocker();
    EXPECT_THAT(errorOf([&] { backKey.removeBackKeyBlocker(); }), HasSubstr("not locked by this tracker."));

    // While locked, the release of the key is still taken, so that the system does not act on it,
    // but no listener hears it.
    EXPECT_TRUE(host.runtime().key({"back", Phase::Up}));
    holder.reset();
    EXPECT_FALSE(host.runtime().key({"back", Phase::Down}));
    // Outside the Simulator profile "b" is an ordinary key.
    EXPECT_FALSE(host.runtime().key({"b", Phase::Up}));
    EXPECT_THAT(events, ElementsAre());
    host.back();
    EXPECT_THAT(events, ElementsAre("back"));
}

class BlockedVersion : public ContentStack {
protected:
    struct Store final : engine::RateAppPopup {
        bool show(const engine::RateAppOptions&) override { return ++visits > 0; }
        int visits = 0;
    };

    BlockedVersion() { host.runtime().device().provide<engine::RateAppPopup>(store); }

    void block(bool canClose) {
        // Every call makes a stack of its own, because this screen removes its stack when it
        // closes.
        stack = startedStack();
        const auto closed = [this](std::string_view button) { events.emplace_back(button); };
        stack->pushContentAndStart(
            {BVContentBlockedVersion::kPath, BVContentBlockedVersion::Params{canClose, true, closed}});
    }

    std::shared_ptr<Store> store = std::make_shared<Store>();
};

TEST_F(BlockedVersion, StaysInFrontForGoodWhenItMayNotClose) {
    block(false);
    // A newer stack with a lock over the whole screen would normally cover the older one. The tap
    // on Update below works only if the blocked screen has brought itself to the front again.
    lockGlobalTouch(*startedStack(), core.screen);
    host.wait(600ms);
    EXPECT_FALSE(host.showsText("Later"));
    host.tapText("Update");
    host.back();
    host.wait(1s);
    host.tapText("Update");
    EXPECT_EQ(store->visits, 2);
    EXPECT_THAT(events, ElementsAre());
}

TEST_F(BlockedVersion, ClosesWithItsStackAndTellsByWhichButton) {
    for (const char* button : {"Later", "Update"}) {
        block(true);
        host.wait(500ms);
        host.tapText(button);
        host.wait(350ms);
        EXPECT_TRUE(stack->isRemoved());
    }
    block(true);
    host.wait(100ms);
    // The back key counts as "later", even 100 ms after the start.
    host.back();
    host.wait(350ms);
    EXPECT_THAT(events, ElementsAre("later", "update", "later"));
    // Of the three closings, the one by Update is the one that opens the store.
    EXPECT_EQ(store->visits, 1);
    EXPECT_TRUE(touchGetsThrough());
}

TEST_F(BlockedVersion, TakesItsTitleFromTheGamesConfiguration) {
    // Has to be provided before block(), since the screen is made there and reads its title then.
    core.loader.provide<BVContentBlockedVersionConfig>("BVConfig.BVContentBlockedVersionConfig", {.title = "Too old"});
    block(false);
    host.wait(500ms);
    EXPECT_TRUE(host.showsText("Too old"));
}

TEST(LibraryArt, LiesInTheFolderThatTheConfigurationNames) {
    support::TestHost host;
    BVCore core(host.runtime(), {.libAssetsFolder = "elsewhere/"});
    // The blocked-version and feedback screens draw from the same sheet, so a changed folder has
    // to reach both.
    constexpr std::string_view kBoxes = "elsewhere/BVContentFeedback/BVContentFeedback-sheet.png";
    EXPECT_EQ(BVContentBlockedVersionStylesheet(core).confirm.imageSheet, kBoxes);
    EXPECT_EQ(BVContentFeedbackStylesheet(core).starSheet, kBoxes);
    EXPECT_EQ(BVContentRatingStylesheet(core).border.topLeftCorner->image.imageSheet,
              "elsewhere/BVContentRating/BVContentRatingTiles-sheet.png");
}

using ContentsGallery = BlockedVersion;

TEST_F(ContentsGallery, TheLibrarysOwnScreens) {
    stack->pushContentAndStartWithConfigurableLoading({.loadingY = core.screen.centerY + 16}, {});
    // The picture is taken well before the load time is up, so the empty content configuration is
    // not put to use by then.
    host.wait(500ms);
    host.savePicture("contents/loading");
    block(true);
    host.wait(600ms);
    EXPECT_TRUE(host.showsText("This game is outdated,"));
    host.savePicture("contents/blocked-version");
}

}  // namespace
}  // namespace bvkit
