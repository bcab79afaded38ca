/*
 * Sends text commands to a driver on a test host, then checks the JSON answers and what the
 * commands did to the host's runtime. The fixture keeps one driver on one host, so the commands of
 * a test share a clock, a journal and counters, and their order matters. Game time moves in steps
 * of 1/60 s when a command such as wait, render or record asks for it, so the tests can expect
 * exact times and step counts. Two tests feed whole scripts through `serve`, and the last one
 * checks the playthrough helper that restarts a game in place.
 */
#include <condition_variable>
#include <future>
#include <mutex>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "drive/ClockRecord.hpp"
#include "drive/Driver.hpp"
#include "engine/audio/Mixer.hpp"
#include "engine/audio/SoundFile.hpp"
#include "engine/core/Background.hpp"
#include "engine/core/Files.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/scene/Container.hpp"
#include "engine/scene/Image.hpp"
#include "engine/scene/Shapes.hpp"
#include "engine/scene/Text.hpp"
#include "host/StandIns/DialogStandIn.hpp"
#include "support/LoopbackServer.hpp"
#include "support/Playthrough.hpp"
#include "support/Tones.hpp"

namespace drive {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

class DriverTest : public testing::Test {
protected:
    // Hands the answer back so that a test can read its fields. A refused command fails the test
    // without stopping it, and the message shows the line beside its answer.
    Json run(const std::string& line) {
        Json answer = driver.execute(line);
        EXPECT_EQ(answer["ok"], true) << line << ": " << answer;
        return answer;
    }

    // The order of these members matters: the runtime and the driver refer to the host, and the
    // subscription, whose handler writes to `exits`, comes last so that it is the first to go.
    support::TestHost host;
    Runtime& runtime = host.runtime();
    Driver driver{host};
    support::TemporaryDirectory scratch;
    int exits = 0;
    Subscription events = runtime.loop().subscribe<SystemEvent>(
        [this](const SystemEvent& event) { exits += event.type == SystemEvent::Type::Exit; });
};

TEST_F(DriverTest, TheMillisecondClockSkipsSuspensionAndTimeAway) {
    EXPECT_NEAR(run("wait 1000")["time"], 1000, 1e-6);
    for (const char* line : {"suspend", "wait 5000", "away 3600", "resume", "away -600"}) {
        run(line);
    }
    EXPECT_NEAR(run("render 50")["time"], 1050, 1e-6);
    // The wall clock does count what the game's clock skips: 1 s waited, 5 s suspended, 3600 s
    // away, 600 s back and 0.05 s rendered come to 3006.05 s.
    EXPECT_NEAR((runtime.clock().wall() - support::TestHost::kDefaultNow).count(), 3006.05, 1e-3);
}

TEST_F(DriverTest, InputArrivesAtOnce) {
    std::vector<std::string> heard;
    runtime.setMultitouch(true);
    host.stage().onTouch.add([&](const TouchEvent& touch) {
        heard.push_back(fmt::format("{} {} {}", static_cast<int>(touch.phase), touch.id, touch.position.x));
        return true;
    });
    runtime.onKey.add([&](const KeyEvent& key) {
        heard.push_back(key.keyName);
        return true;
    });
    // The tap's leading spaces, tab and carriage return must not matter. The optional third number
    // is the finger's id, which is 1 when left out, as the tap shows.
    for (const char* line : {"down 1.5 2 7", "  tap\t3 4 \r", "move -5 6 7", "up 8 9 7", "back"}) {
        run(line);
    }
    // A tap arrives as phase 0 and then phase 2, a move as phase 1, and one `back` reaches the key
    // handler twice. No command here waits, so the handlers were called before `execute` returned.
    EXPECT_THAT(heard, ElementsAre("0 7 1.5", "0 1 3", "2 1 3", "1 7 -5", "2 7 8", "back", "back"));
}

// The expected texts are fragments of the errors. On Linux /dev/full can be opened but refuses
// what is written to it, so the last case covers a failure while writing, where the one before
// fails on a missing folder.
TEST_F(DriverTest, AMalformedCommandIsNamedAndChangesNothing) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "the command is missing"},      {"dance", "unknown command \"dance\""},
        {"wait", "MS is missing"},           {"wait -1", "MS must be a number"},
        {"wait 1e300", "MS must be"},        {"wait nan", "MS must be"},
        {"wait 10 20", "too many"},          {"tap 1", "Y is missing"},
        {"down 1 2 1.5", "whole number"},    {"record 100", "FILE is missing"},
        {"answer 1", "no dialog is open"},   {"quit now", "too many"},
        {"screenshot /none/a.png", "a.png"}, {"screenshot /dev/full", "/dev/full"}};
    for (const auto& [line, error] : cases) {
        const Json answer = driver.execute(line);
        EXPECT_EQ(answer["ok"], false) << line;
        EXPECT_THAT(answer.value("error", ""), HasSubstr(error)) << line;
    }
    // The refused waits must not have moved the clock, nor `quit now` have ended the run.
    EXPECT_EQ(runtime.now(), 0ms);
    EXPECT_EQ(exits, 0);
}

TEST_F(DriverTest, TheSceneListsWhatShowsFromBackToFront) {
    Stage& stage = host.stage();
    const auto group = stage.add<Group>();
    group->setPosition({100, 50});
    group->setScale(2);
    group->setAlpha(0.5);
    // Shows up in stage coordinates: x is 100 + 2 * 10 = 120, and the size doubles to 40 by 20.
    // The alpha of 0.5 comes from the group.
    group->add<Rect>(Point{10, 0}, Size{20, 10});
    stage.add<Image>(runtime.assets().sheet("assets/Game/Game-sheet.png"), "diamond");
    stage.add<Image>(runtime.assets().image("Icon.png"));
    const auto window = stage.add<Container>(Size{100, 100});
    window->add<Text>(runtime.assets(), TextOptions{.text = "inside", .position = {20, 20}});

    // Lies at y 200 in a window 100 high, so the container cuts it off. The four rectangles after
    // it are off the stage, transparent, hidden and too small to see.
    window->add<Text>(runtime.assets(), TextOptions{.text = "clipped", .position = {20, 200}});
    stage.add<Rect>(Point{-50, 0}, Size{20, 20});
    stage.add<Rect>(Point{}, Size{20, 20}, kTransparent);
    stage.add<Rect>(Point{}, Size{20, 20})->setVisible(false);
    stage.add<Rect>(Point{}, Size{20, 20})->setScale(0.00001);

    const Json scene = run("scene");
    const Json& nodes = scene["nodes"];
    ASSERT_EQ(nodes.size(), 4) << nodes;
    EXPECT_EQ(nodes[0], Json({{"x", 120}, {"y", 50}, {"w", 40}, {"h", 20}, {"alpha", 0.5}}));
    EXPECT_EQ(nodes[1]["frame"], "diamond");
    EXPECT_EQ(nodes[2]["image"], "Icon.png");
    EXPECT_EQ(nodes[3]["text"], "inside");
    EXPECT_EQ(scene["dialog"], nullptr);
    // Stats count the whole tree, seen or not: the group and its rectangle, two images, the window
    // and its two texts, and four rectangles.
    EXPECT_EQ(run("stats")["nodes"], 11);
}

TEST_F(DriverTest, ShowsAndAnswersADialog) {
    int pressed = -1;
    host.dialogs().showAlert({"Title", "Text", {"No", "Yes"}}, [&](int button) { pressed = button; });
    EXPECT_EQ(run("scene")["dialog"], Json::parse(R"({"title":"Title","message":"Text","buttons":["No","Yes"]})"));
    // Buttons are numbered from 1, so this is "Yes", and the handler gets the same number. The
    // step that follows leaves room for the handler to run before the check.
    run("answer 2");
    run("wait 1");
    EXPECT_EQ(pressed, 2);
}

TEST_F(DriverTest, TheJournalHoldsSoundsRequestsAndErrorsAndAReplyTakesOneStep) {
    const support::LoopbackServer server;
    const std::string sound = "assets/Sounds/General/Button.wav";
    run("wait 100");
    runtime.mixer().play(runtime.mixer().loadSound(runtime.files().path(sound, Directory::Resources)));
    runtime.http().get(server.url("/a?token=abc"), [](const HttpResponse&) { throw std::runtime_error("boom"); });
    run("wait 1");

    // The sound and the request carry the time at which they were started, 100 ms or six steps.
    // The reply, and with it the handler's error, comes in the seventh step, at 7000 / 60 = 116.67
    // ms. The token's value is masked in the logged URL.
    const Json expected{{{"kind", "sound"}, {"time", 100}, {"file", sound}, {"channel", 1}},
                        {{"kind", "http"}, {"time", 100}, {"method", "GET"}, {"url", server.url("/a?token=***")}},
                        {{"kind", "unhandledError"}, {"time", 7000.0 / 60}, {"text", "boom"}}};
    EXPECT_EQ(run("journal")["entries"], expected);
    // Reading the journal empties it, so a second read without a step between finds nothing.
    EXPECT_EQ(run("journal")["entries"], Json::array());
    host.takeUnhandledErrors();

    // The space in the name checks that a path runs on to the end of the line.
    const auto wav = scratch.path() / "a b.wav";
    run("record 500 " + wav.string());
    EXPECT_NEAR(Mixer::lengthOf(Mixer::loadStream(wav)).count(), 500, 1);
}

TEST_F(DriverTest, RecordingsOneAfterAnotherHoldTheSamplesOfOneLongRecording) {
    support::TestHost other;
    Driver whole{other};
    const auto tone = support::writeTone(scratch.path() / "tone.wav", 300ms);
    // Both hosts play the same two sounds from the same moment. The cuts at 250 and 500 ms fall
    // inside the 300 ms tone, the second one 200 ms into its repeat, so a playing position lost
    // between recordings would change the samples.
    for (Mixer* mixer : {&runtime.mixer(), &other.runtime().mixer()}) {
        mixer->play(mixer->loadSound(tone), {.loops = -1});
        mixer->play(mixer->loadSound(tone), {.loops = 2, .pitch = 1.5});
    }
    const auto pieces = {scratch.path() / "1.wav", scratch.path() / "2.wav", scratch.path() / "3.wav"};
    for (const auto& piece : pieces) {
        run("record 250 " + piece.string());
    }
    EXPECT_EQ(whole.execute("record 750 " + (scratch.path() / "whole.wav").string())["ok"], true);

    std::vector<std::int16_t> joined;
    for (const auto& piece : pieces) {
        SoundFile file(piece);
        std::ranges::copy(file.read(file.format().frames), std::back_inserter(joined));
    }
    SoundFile expected(scratch.path() / "whole.wav");
    EXPECT_EQ(joined, expected.read(expected.format().frames));
}

// What works off the frame's thread, such as the saves' commit, brings its outcome in the same step in every run.
TEST_F(DriverTest, AStepWaitsForTheWorkOffTheFramesThread) {
    std::mutex mutex;
    std::condition_variable changed;
    bool stepped = false;
    // The flag is set under the mutex, so the waiting work cannot miss it between its check and
    // its sleep.
    const Subscription steps = runtime.loop().subscribe<StepEndEvent>([&](const StepEndEvent&) {
        const std::scoped_lock lock(mutex);
        stepped = true;
        changed.notify_all();
    });
    // Ends early if a step comes first.
    std::future<bool> work = runtime.background().start<bool>([&] {
        std::unique_lock lock(mutex);
        // `wait_for` gives the predicate's value, which is false if 500 ms pass without the end of
        // a step. The work therefore yields true only if the step was held back until it had
        // finished.
        return !changed.wait_for(lock, std::chrono::milliseconds(500), [&] { return stepped; });
    });
    run("wait 1");
    EXPECT_TRUE(work.get());
}

TEST_F(DriverTest, DrawsAndCountsSinceTheLastStats) {
    host.stage().add<Rect>(Point{160, 240}, Size{100, 100}, Color{1, 0, 0});
    run("wait 1000");
    const Json waited = run("stats");
    // One second is 60 steps, and `wait` draws nothing. Reading the stats starts the count anew,
    // so the next reading has 3 steps for 50 ms and not 63.
    EXPECT_EQ(waited["steps"], 60);
    EXPECT_EQ(waited["drawCalls"], 0);
    EXPECT_LE(waited["stepMsP50"], waited["stepMsMax"]);
    EXPECT_GT(waited["rssMb"], 1);
    EXPECT_GE(waited["peakRssMb"], waited["rssMb"]);

    run("render 50");
    const Json rendered = run("stats");
    EXPECT_EQ(rendered["steps"], 3);
    EXPECT_EQ(rendered["drawCalls"], 1);

    const auto png = scratch.path() / "a b.png";
    run("screenshot " + png.string());
    // At two pixels to a unit this is the rectangle's top left corner, (160, 240).
    EXPECT_EQ(Bitmap::load(png).at(320, 480), (Pixel{255, 0, 0, 255}));
}

TEST_F(DriverTest, TheEndOfTheInputSendsTheExitEvent) {
    std::istringstream commands("suspend\n\xff\n");
    std::ostringstream answers;
    driver.serve(commands, answers);
    // The byte 0xff is never valid in UTF-8, so the answer carries the replacement character to
    // remain valid JSON. The failed command does not end the run; the end of the input does, with
    // one exit event.
    EXPECT_EQ(answers.str(), "{\"ok\":true}\n{\"ok\":false,\"error\":\"unknown command \\\"\uFFFD\\\"\"}\n");
    EXPECT_EQ(exits, 1);
}

TEST_F(DriverTest, AGameThatAsksToExitEndsTheRun) {
    runtime.timers().after(100ms, [this] { runtime.requestExit(); });
    std::istringstream commands("wait 5000\nscene\n");
    std::ostringstream answers;
    driver.serve(commands, answers);
    // The wait stops at the step that reaches 100 ms, and `scene` gets no answer. The run's end
    // must not send a second exit event either.
    EXPECT_EQ(answers.str(), "{\"ok\":true,\"exited\":true,\"time\":100}\n");
    EXPECT_EQ(exits, 1);
}

TEST_F(DriverTest, AClockThatCannotBeKeptIsLoggedOnceAndTheCommandsGoOn) {
    // A folder in the place of the record makes writing it fail each time a clock is kept.
    std::filesystem::create_directory(scratch.path() / ClockRecord::kFilename);
    ClockRecord clock(scratch.path());
    Driver keeping(host, &clock);
    for (const char* line : {"wait 100", "away 60", "wait 100"}) {
        EXPECT_EQ(keeping.execute(line)["ok"], true) << line;
    }
    EXPECT_EQ(host.logged("a later run in this folder may start before this one's saves"), 1);
    // Two waits of 100 ms; the time away leaves this clock alone.
    EXPECT_NEAR(runtime.now().count(), 200, 1e-6);
}

TEST(PlaythroughTest, ARestartKeepsTheSavesAndMovesTheWallClockOn) {
    support::Playthrough play;
    play.command("wait 2000");
    play->runtime().files().write("note", Directory::Documents, "kept");
    play.restart(1h);
    EXPECT_EQ(play->runtime().files().read("note", Directory::Documents), "kept");
    // The two seconds played before the restart count as well as the hour between the runs.
    EXPECT_EQ(play->runtime().clock().wall(), support::TestHost::kDefaultNow + 1h + 2s);
    EXPECT_THROW(play.waitForText("no such text", 100ms), std::exception);
}

}  // namespace
}  // namespace drive
