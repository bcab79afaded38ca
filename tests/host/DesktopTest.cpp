/*
 * Checks the way from window events to what a game hears, first with SDL events built by hand,
 * then with a real window on a virtual display, and last with the game as a process of its own. In
 * the first two a Witness writes what arrives into one list, so a single comparison covers
 * content, order and the absence of anything else. The real window is driven through xdotool and
 * signals, and the saves left in a temporary folder show what the process did. The step pacer is
 * tested apart from all this, with times passed in instead of a clock.
 */
#include <csignal>

#include <SDL.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/device/Device.hpp"
#include "engine/device/TextEntry.hpp"
#include "game/Managers/Economy.hpp"
#include "game/StartUp/Fiestora.hpp"
#include "host/DesktopHost.hpp"
#include "host/StepPacer.hpp"
#include "support/Process.hpp"
#include "support/Saves.hpp"
#include "support/TestHost.hpp"
#include "support/VirtualDisplay.hpp"

namespace host {
namespace {

using namespace engine;
using support::Process;
using testing::ElementsAre;

/// Writes down the input and the application events that a game would hear.
class Witness {
public:
    // The listeners hold this pointer and the witness does not take them off the stage again. It
    // must therefore stay where it was built, and no input may be sent once it is gone.
    explicit Witness(Runtime& runtime) {
        runtime.stage().onTouch.add([this, &runtime](const TouchEvent& touch) {
            constexpr std::array kPhases{"began", "moved", "ended", "cancelled"};
            // A cancelled touch or one that left the screen is written without its numbers, so the
            // tests don't depend on where exactly it ended.
            const bool onScreen = runtime.display().visibleBounds().contains(touch.position);
            heard.push_back(
                fmt::format("{} {} {}", kPhases.at(static_cast<int>(touch.phase)), touch.id,
                            onScreen ? fmt::format("{:.0f},{:.0f}", touch.position.x, touch.position.y) : "outside"));
            return true;
        });
        runtime.onKey.add([this](const KeyEvent& key) {
            if (key.phase == KeyEvent::Phase::Down) heard.push_back(key.keyName);
            return true;
        });
        events_ = runtime.loop().subscribe<SystemEvent>([this](const SystemEvent& event) {
            if (event.type == SystemEvent::Type::Suspend) heard.emplace_back("suspend");
            if (event.type == SystemEvent::Type::Resume) heard.emplace_back("resume");
            if (event.type == SystemEvent::Type::Exit) heard.emplace_back("exit");
        });
    }

    std::vector<std::string> heard;

private:
    // Keeps the subscription for as long as the witness lives.
    Subscription events_;
};

class WindowInputTest : public testing::Test {
protected:
    // The transform halves window coordinates: a click at 100,200 is heard at 50,100. Fingers come
    // as fractions of the 640 x 960 window, so 0.25,0.5 is first 160,480 and then 80,240.
    void send(const SDL_Event& event) { input.handle(event, {{640, 960}, Transform::of({}, 0, 0.5, 0.5)}); }
    void button(Uint32 type, int x, int y, Uint8 which = SDL_BUTTON_LEFT, Uint32 mouse = 0) {
        send({.button = {.type = type, .which = mouse, .button = which, .x = x, .y = y}});
    }
    void motion(int x, int y) { send({.motion = {.type = SDL_MOUSEMOTION, .x = x, .y = y}}); }
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        send({.tfinger = {.type = type, .touchId = 5, .fingerId = id, .x = x, .y = y}});
    }
    void window(Uint8 change) { send({.window = {.type = SDL_WINDOWEVENT, .event = change}}); }

    support::TestHost host;
    WindowInput input{host.runtime()};
    Witness witness{host.runtime()};
};

// The press at -10 begins no touch, so the release after it ends none. A touch that did begin is
// followed off the screen and ends there, and the last motion belongs to no touch.
TEST_F(WindowInputTest, OnlyTheLeftButtonPressedOnTheScreenIsAFinger) {
    motion(10, 10);
    button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT);
    button(SDL_MOUSEBUTTONDOWN, -10, 10);
    button(SDL_MOUSEBUTTONUP, 10, 10);
    button(SDL_MOUSEBUTTONDOWN, 100, 200);
    motion(120, 200);
    button(SDL_MOUSEBUTTONUP, -50, 200);
    motion(10, 10);
    EXPECT_THAT(witness.heard, ElementsAre("began 1 50,100", "moved 1 60,100", "ended 1 outside"));
}

TEST_F(WindowInputTest, FingersHaveTheirOwnIdsAndTheirEchoIsIgnored) {
    host.runtime().setMultitouch(true);
    finger(SDL_FINGERDOWN, 900, 0.5, 0.5);
    // SDL also reports a finger as a mouse with this id. Taken for a real click, it would begin
    // another touch for the finger that is already down.
    button(SDL_MOUSEBUTTONDOWN, 320, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    finger(SDL_FINGERDOWN, 901, 0.25, 0.25);
    finger(SDL_FINGERUP, 900, 0.5, 0.5);
    finger(SDL_FINGERMOTION, 901, 0.25, 0.5);
    EXPECT_THAT(witness.heard, ElementsAre("began 1 160,240", "began 2 80,120", "ended 1 160,240", "moved 2 80,240"));
}

TEST_F(WindowInputTest, AnOpenTextFieldGetsTheTypingAndHeldKeysButNotTheBackKey) {
    const auto key = [&](SDL_Keycode code, Uint8 repeat) {
        send({.key = {.type = SDL_KEYDOWN, .repeat = repeat, .keysym = {.sym = code}}});
    };
    auto field = host.runtime().device().get<TextEntry>().open({.bounds = {0, 0, 100, 20}});
    key(SDLK_a, 0);
    // Text comes from this event and not from the key before it. The two backspaces, one of them a
    // repeat, remove the ! and the two-byte é as one character each. Home and Right then put the
    // cursor behind the a, and Delete takes the b, which leaves "ac".
    send({.text = {.type = SDL_TEXTINPUT, .text = "abcé!"}});
    key(SDLK_BACKSPACE, 0);
    key(SDLK_BACKSPACE, 1);
    key(SDLK_HOME, 0);
    key(SDLK_RIGHT, 0);
    key(SDLK_DELETE, 0);
    key(SDLK_ESCAPE, 0);
    EXPECT_EQ(field->text(), "ac");
    // Closing the field gives the keys back to the game, so b is heard while the earlier a was
    // not.
    field.reset();
    key(SDLK_b, 0);
    EXPECT_THAT(witness.heard, ElementsAre("back", "b"));
}

TEST_F(WindowInputTest, LosingTheWindowCancelsTheTouchAndMinimisingSuspendsOnce) {
    button(SDL_MOUSEBUTTONDOWN, 100, 200);
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    button(SDL_MOUSEBUTTONUP, 100, 200);
    // The first Shown resumes nothing because nothing was suspended. The second Minimized is
    // swallowed, and Restored and Shown together make one resume.
    for (const Uint8 change : {SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MINIMIZED,
                               SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SHOWN}) {
        window(change);
    }
    EXPECT_THAT(witness.heard, ElementsAre("began 1 50,100", "cancelled 1 outside", "suspend", "resume"));
}

TEST(StepPacerTest, StepsSixtyTimesASecondAtAnyRefreshRateAndGivesUpAStall) {
    for (const int hertz : {24, 60, 75, 144}) {
        StepPacer pacer(0ms);
        int steps = 0;
        for (int frame = 0; frame < 10 * hertz; ++frame) {
            // At 24 hertz a frame owes 2.5 steps and at 144 fewer than one, so the count per frame
            // varies while ten seconds still come to about 600.
            steps += pacer.takeSteps(Milliseconds(1000.0 * frame / hertz));
        }
        EXPECT_NEAR(steps, 600, 2) << hertz;
        // The jump from about 10 s to 60 s owes some 3000 steps. One is taken and the rest
        // forgotten, and the next is due a full step later.
        EXPECT_EQ(pacer.takeSteps(60s), 1);
        EXPECT_NEAR(pacer.untilNextStep(60s).count(), kStep.count(), 1e-6);
    }
}

// As a base class the display is up before the folder and the test body, and goes down after both.
class RealWindowTest : public testing::Test, protected support::VirtualDisplay {
protected:
    support::TemporaryDirectory scratch;
};

TEST_F(RealWindowTest, TakesAClickAfterAResizeSleepsWhileMinimisedAndExitsOnSigterm) {
    DesktopHost host({.title = "Fiestora", .data = scratch.path(), .resources = {support::resourceDirectory()}});
    Runtime& runtime = host.runtime();
    Witness witness(runtime);
    // The screen is then 320 x 480 in the middle of the window, with a bar of 240 on either side.
    xdotool({"windowsize", "--sync", "%1", "800", "480", "mousemove", "--window", "%1", "300", "100", "click", "1"});

    // From here each event sets off the next: the tap sends Escape, its release hides the window,
    // the suspend shows it again, and the resume raises the signal. Nothing has to guess how long
    // a step takes. The click at 300,100 lies 60 to the right of the bar, hence 60,100.
    runtime.stage().onTap.add([](const TapEvent&) {
        xdotool({"key", "--window", "0", "Escape"});
        return true;
    });
    runtime.onKey.add([](const KeyEvent& key) {
        if (key.phase == KeyEvent::Phase::Up) xdotool({"windowunmap", "%1"});
        return true;
    });
    const auto events = runtime.loop().subscribe<SystemEvent>([](const SystemEvent& event) {
        if (event.type == SystemEvent::Type::Suspend) xdotool({"windowmap", "%1"});
        if (event.type == SystemEvent::Type::Resume) raise(SIGTERM);
    });
    // If a link of the chain fails, this ends the run, and the list below shows how far it came.
    runtime.timers().after(60s, [&runtime] { runtime.requestExit(); });
    host.run();

    EXPECT_THAT(witness.heard, ElementsAre("began 1 60,100", "ended 1 60,100", "back", "suspend", "resume", "exit"));
}

TEST_F(RealWindowTest, TheGameSavesInTheUsersDataDirectoryOnSigterm) {
    // No --data is given, so the folder has to come from XDG_DATA_HOME.
    Process game({support::programDirectory() / "fiestora", "--profile", "simulator"},
                 {.environment = {{"XDG_DATA_HOME", scratch.path()}}});
    xdotool({"mousemove", "--window", "%1", "320", "480", "click", "1"});
    game.signal(SIGTERM);

    // A process killed by the signal would not end with 0, so this also shows that SIGTERM led to
    // an orderly exit.
    EXPECT_EQ(game.wait(), 0) << game.errors();
    EXPECT_TRUE(std::filesystem::exists(scratch.path() / "fiestora" / "BVSettingsFile.json"));
}

TEST_F(RealWindowTest, ClicksEarnGuestsThatAreStillThereAfterClosingTheWindowAndStartingAgain) {
    // The tutorial is over and nothing is owned, so only a click brings a guest.
    const support::TestOptions onTheSaves{.profile = Profile::Simulator, .data = scratch.path()};
    // This unnamed playthrough is gone at the end of the statement, so the folder is free again
    // before the program opens it.
    support::Playthrough{onTheSaves, support::saved({})};

    // The second run has to add its 2 guests to the 3 that it loads. A run that started afresh
    // would leave 2.
    for (const int clicks : {3, 2}) {
        Process game({support::programDirectory() / "fiestora", "--profile", "simulator", "--size", "640x960", "--data",
                      scratch.path()});
        xdotool({"mousemove", "--window", "%1", "320", "740", "click", "--repeat", std::to_string(clicks), "1"});
        closeWindow();
        ASSERT_EQ(game.wait(), 0) << game.errors();
    }
    EXPECT_EQ(support::Playthrough(onTheSaves).game().economy().ledger.guests(), 5);
}

}  // namespace
}  // namespace host
