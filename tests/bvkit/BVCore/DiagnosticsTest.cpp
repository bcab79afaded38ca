/*
 * Tests the debugging aids and the connection probe against a simulator host and a core with debug
 * switched on. Frames, keys and waits are fed in by hand, and results are read from the stage
 * text, drawn pixels, the console log or the log file. One test builds a second core without debug
 * on the same host, to show that the flag and not the profile decides.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVCore/BVDebug.hpp"
#include "bvkit/BVCore/BVInternet.hpp"
#include "bvkit/BVCore/BVLeakDetector.hpp"
#include "bvkit/BVCore/BVLogger.hpp"
#include "bvkit/BVCore/BVObjectListeners.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/WebPopup.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/render/Assets.hpp"
#include "engine/scene/Shapes.hpp"
#include "support/LoopbackServer.hpp"
#include "support/TestHost.hpp"

namespace bvkit {
namespace {

using engine::Directory;
using engine::DrawMode;
using testing::ElementsAre;

class DiagnosticsTest : public testing::Test {
protected:
    bool release(const std::string& key) { return host.runtime().key({key, engine::KeyEvent::Phase::Up}); }
    /// A frame that took `time`.
    void frame(Milliseconds time) { host.runtime().loop().dispatch(engine::FrameEvent{.elapsed = time}); }

    // The order of these members matters: the core refers to the host's runtime and the debug
    // object to the core, so they are built in this order and destroyed in reverse.
    support::TestHost host{{.profile = host::Profile::Simulator}};
    BVCore core{host.runtime(), {.debug = true}};
    BVDebug debug{core};
};

TEST_F(DiagnosticsTest, TheOverlayShowsTheCurrentWorstAndMeanFrame) {
    const auto overlay = debug.showFPS({.maxSavedTimes = 3, .updateInterval = 1});
    // A second call returns the overlay that is already there and ignores the new options, as the
    // memory line below is still shown.
    EXPECT_EQ(debug.showFPS({.showMemoryUsage = false}), overlay);
    host.wait(250ms);
    EXPECT_EQ(host.findText("60/60/60").size(), 1);
    EXPECT_TRUE(host.showsText("Mem: "));

    // Three saved times push out the earlier 60 fps frames. The current frame of 0 ms counts as
    // 1000 fps, the worst gives 1000 / 200 = 5, and the mean of about 83 ms gives 12.
    frame(200ms);
    frame(49ms);
    frame(0ms);
    EXPECT_TRUE(host.showsText("1000/05/12"));
}

TEST_F(DiagnosticsTest, EachDebugKeyTurnsItsOwnDrawModeOnAndOff) {
    host.stage().add<engine::Rect>(Point{100, 100}, Size{100, 100});
    const auto isLit = [this](Point point) { return host.pixelAt(point).r > 0; };
    debug.addDebugToggles();
    // The keys are already set up, so this second call changes nothing and "w" stays without
    // effect. The toggles answer to the release of a key, not to the press.
    debug.addDebugToggles({.wireframe = "w"});
    EXPECT_FALSE(release("w"));
    EXPECT_FALSE(host.runtime().key({"v", engine::KeyEvent::Phase::Down}));

    EXPECT_TRUE(release("v"));
    // The square spans 50 to 150, and its outline may fall on either side of the edge at 50. The
    // point (70, 100) lies inside, clear of the edges, and stays dark until the shape is filled.
    EXPECT_TRUE(isLit({50, 100}) || isLit({49.5, 100}));
    EXPECT_FALSE(isLit({70, 100}));
    // Pressing the key of another mode switches straight over to it; pressing the same key twice
    // returns to normal.
    release("n");
    EXPECT_EQ(host.runtime().drawMode(), DrawMode::Hybrid);
    EXPECT_TRUE(isLit({70, 100}));
    release("n");
    EXPECT_EQ(host.runtime().drawMode(), DrawMode::Normal);
}

TEST_F(DiagnosticsTest, TheLoggerAppendsPlainValuesToItsFile) {
    const engine::Files& files = host.runtime().files();
    const BVLogger logger(core);
    // The null ends the list, so "dropped" is not logged. The table is printed to the console but
    // leaves no line in the file.
    logger.info("a", 2.5, Json{{"key", 1}}, nullptr, "dropped");
    logger.log(kLoggerCritical, true);
    // Without a level the first value is logged as INFO and what follows it is left out.
    logger.log("no level", "dropped");
    EXPECT_EQ(files.read("log.txt", Directory::Documents), "a\n2.5\ntrue\nno level\n");
    // The number after the level is the value's place in the call: 2.5 was the second one.
    for (const char* line : {"INFO:2: 2.5", "printTable call :", "CRITICAL:1: true", "INFO:1: no level"}) {
        EXPECT_EQ(host.logged(line), 1) << line;
    }

    files.remove("log.txt", Directory::Documents);
    // A directory under the log file's name makes the file impossible to open. The message must
    // still reach the console.
    std::filesystem::create_directory(files.path("log.txt", Directory::Documents));
    logger.error("unwritable");
    EXPECT_EQ(host.logged("ERROR:1: unwritable"), 1);
}

TEST_F(DiagnosticsTest, AReleaseBuildLogsNothingAndHasNoDebugKeys) {
    BVCore releaseCore(host.runtime());
    BVDebug releaseDebug(releaseCore);
    releaseDebug.addDebugToggles();
    BVLogger(releaseCore).error("secret");
    EXPECT_FALSE(release("v"));
    EXPECT_EQ(host.logged("secret"), 0);
    EXPECT_FALSE(host.runtime().files().exists("log.txt", Directory::Documents));
}

TEST_F(DiagnosticsTest, TheLeakDetectorReportsWhatIsTrackedAndStillAlive) {
    const auto leaked = std::make_shared<int>();
    const auto untracked = std::make_shared<int>();
    std::vector<const void*> reported;
    BVLeakDetector detector(core);
    detector.track(leaked);
    detector.track(untracked);
    // Nothing else holds this object, so it dies at the end of the statement. It would be reported
    // if tracking kept it alive.
    detector.track(std::make_shared<int>());
    detector.untrack(untracked);
    detector.start({.print = [&](const void* object) { reported.push_back(object); }});
    // The detector is already running, so this call is ignored. With a delay of 10 ms there would
    // be far more than two reports within the second.
    detector.start({.delay = 10ms});
    host.wait(1s);
    detector.stop();
    // A further second after stop() must add no report.
    host.wait(1s);
    EXPECT_THAT(reported, ElementsAre(leaked.get(), leaked.get()));
    EXPECT_EQ(host.logged("Vel objects tracked: 1"), 2);
}

TEST_F(DiagnosticsTest, FindsTheListenersOfAnEvent) {
    engine::Group node;
    const auto listener = [&node](const TouchEvent&) { return node.isVisible(); };
    Subscription listening = node.onTouch.subscribe(listener);
    // This listener has no subscription to end it, so it is the one that stays after the reset
    // below.
    node.onTouch.add([](const TouchEvent&) { return false; });
    EXPECT_FALSE(hasListenerForEvent(node, &engine::Node::onTap));
    EXPECT_EQ(getListenersForEvent(node, &engine::Node::onTouch).size(), 2);
    EXPECT_TRUE(isListenerOnObject(node, &engine::Node::onTouch, listener));
    listening.reset();
    EXPECT_FALSE(isListenerOnObject(node, &engine::Node::onTouch, listener));
}

TEST_F(DiagnosticsTest, TheProbeServesThoseWhoWaitedNewestFirst) {
    const support::LoopbackServer server;
    for (const bool connected : {true, false}) {
        // Declared before the probe because its callbacks write into it by reference.
        std::string calls;
        BVInternet internet(core, {connected ? server.url("/not-found-but-answered") : ""});
        const auto ask = [&](char yes, char no) {
            return internet.executeIfInternet([&calls, yes] { calls += yes; }, [&calls, no] { calls += no; });
        };
        // No answer has arrived yet, so the result is empty and the callbacks wait. Once it has, B
        // is served before A, and C is answered on the spot, which gives "BAC".
        EXPECT_EQ(ask('A', 'a'), std::nullopt);
        ask('B', 'b');
        host.runtime().http().waitUntilIdle();
        EXPECT_EQ(ask('C', 'c'), connected);
        EXPECT_EQ(calls, connected ? "BAC" : "bac");
    }
}

TEST_F(DiagnosticsTest, OnTheSimulatorAWebPopupIsAPlaceholder) {
    const BVInternet internet(core, {""});
    auto& popup = host.runtime().device().get<engine::WebPopup>();
    popup.showWebPopup({.bounds = {10, 20, 110, 220}});
    ASSERT_EQ(host.stage().numChildren(), 1);
    // The placeholder is an ordinary node on the stage with the bounds that were asked for, and
    // cancelling the popup takes it off again.
    EXPECT_EQ(host.stage().children()[0]->contentBounds(), (Bounds{10, 20, 110, 220}));
    popup.cancelWebPopup();
    EXPECT_EQ(host.stage().numChildren(), 0);
}

using DiagnosticsGallery = DiagnosticsTest;

TEST_F(DiagnosticsGallery, DebugOverlay) {
    host.stage().add<engine::Rect>(core.screen.center(), core.screen.size(), Color{0.3, 0.5, 0.8});
    // Held until the picture is taken, so that the overlay has some texture memory to show.
    const auto sheet = host.runtime().assets().sheet("assets/General/General-sheet.png");
    // One debug object has a single overlay, so three variants in one picture need three objects,
    // set at different heights.
    BVDebug colored(core);
    BVDebug frameTimes(core);
    debug.showFPS();
    colored.showFPS({.coloredDisplay = true})->setY(60);
    frameTimes.showFPS({.showMemoryUsage = false, .showFrameTimeAsFPS = false})->setY(120);
    frame(90ms);
    host.wait(300ms);
    EXPECT_FALSE(host.showsText("Tex: 0.00 MB"));
    host.savePicture("debug-overlay");
}

}  // namespace
}  // namespace bvkit
