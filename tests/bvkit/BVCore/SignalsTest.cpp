/*
 * Covers the ways in which parts of the program reach one another: signals, state machines and the
 * module loader. Most tests let callbacks append short marks to a string, whose order shows who
 * was called and when. Many of those callbacks interfere with the object that is calling them, by
 * adding or removing listeners, sending further inputs, throwing or destroying it. Listeners stay
 * registered as long as their Subscription is held, so the tests keep each one in a variable.
 */
#include <gmock/gmock.h>

#include "bvkit/BVCore/BVNotification.hpp"
#include "bvkit/BVCore/BVRequire.hpp"
#include "bvkit/BVCore/BVStateMachine.hpp"
#include "engine/core/Listeners.hpp"
#include "engine/core/Log.hpp"

namespace bvkit {
namespace {

using engine::Subscription;

constexpr Signal<> kPing{"kPing"};

class NotificationTest : public testing::Test {
protected:
    Subscription noting(char mark, const SignalPath<>& path = kPing.path()) {
        return centre.registerListener(path, [this, mark] { calls += mark; });
    }
    // Returns the marks of this one signal and leaves the string empty for the next.
    std::string send(const SignalPath<>& path = kPing.path()) {
        centre.notify(path);
        return std::exchange(calls, {});
    }

    BVNotification centre;
    std::string calls;
};

TEST_F(NotificationTest, CallsTheNewestFirstAndFillsAFreedPlaceWithIt) {
    auto a = noting('a'), b = noting('b'), c = noting('c'), d = noting('d');
    EXPECT_EQ(send(), "dcba");
    a.reset();
    // The newest listener, d, moves into the place freed by a, making the row d, b, c. It is
    // called from its end, hence "cbd".
    EXPECT_EQ(send(), "cbd");
}

TEST_F(NotificationTest, CallsTheShortestPrefixFirst) {
    // The listener on kPing is registered last but also hears the longer paths, and is called
    // before the deeper one. Length of path thus counts before age.
    const auto deep = noting('d', kPing / "x" / "y"), other = noting('o', kPing / "z"), top = noting('t');
    EXPECT_EQ(send(kPing / "x" / "y"), "td");
    EXPECT_EQ(send(), "t");
    centre.deregisterAll(kPing.name);
    EXPECT_EQ(send(kPing / "x" / "y"), "");
}

TEST_F(NotificationTest, SkipsListenersThatComeOrGoDuringASignal) {
    auto a = noting('a'), b = noting('b');
    Subscription late, meddler;
    // Being the newest, meddler runs first: a is gone before its turn, and late has to wait for
    // the next signal. The line after meddler.reset() still uses the closure, so the centre must
    // keep a running callback alive until it returns.
    meddler = centre.registerListener(kPing, [&] {
        late = noting('l');
        a.reset();
        meddler.reset();
        calls += 'm';
    });
    EXPECT_EQ(send(), "mb");
    EXPECT_EQ(send(), "bl");
}

TEST_F(NotificationTest, CarriesPayloadsAndCollectsAnswers) {
    constexpr Question<int, int> kTimes{"kTimes"};
    const auto times = [&](int factor) {
        return centre.registerListener(kTimes,
                                       [factor](int n) { return factor ? std::optional(n * factor) : std::nullopt; });
    };
    // A listener that returns nothing adds no answer, so the factor 0 leaves no gap. Newest first
    // gives 15 before 10.
    const auto twice = times(2), silent = times(0), thrice = times(3);
    EXPECT_THAT(centre.notify(kTimes, 5), testing::ElementsAre(15, 10));
}

struct Door {
    using Machine = BVStateMachine<Door, char, std::string>;

    // Appends the state the machine reports at that moment: still the old one in onExit, already
    // the new one in onEnter.
    Machine::Action noting(std::string what) {
        return [what](Door& door) { door.calls += what + door.machine.state() + ' '; };
    }

    std::string calls;
    engine::Callback onOpened;
    Machine machine{*this,
                    {.initialState = 'S',
                     .states = {{'S',
                                 {.onExit = noting("exit"),
                                  .transitionTable = {{"open",
                                                       {'O',
                                                        [](Door& door, char from, char to) {
                                                            door.calls += {from, '>', to, ' '};
                                                        }}}}}},
                                {'O',
                                 {.onEnter = [](Door& door) { engine::call(door.onOpened); },
                                  .transitionTable = {{"wedge", 'W'}, {"shut", 'S'}}}},
                                {'W', {.onEnter = noting("enter")}}}}};
};

TEST(StateMachineTest, RunsInputsFromCallbacksAfterwardsAndDropsThoseThatNoLongerApply) {
    Door door;
    // 'S' has no entry for this input, so it is ignored without an error.
    door.machine.transitionWithInput("wedge");
    EXPECT_EQ(door.calls, "");
    door.onOpened = [&] {
        // Both inputs wait until the entry into 'O' is complete, so the state noted below is still
        // 'O'. Then "wedge" leads to 'W', where "shut" has no entry and is dropped.
        door.machine.transitionWithInput("wedge");
        door.machine.transitionWithInput("shut");
        door.calls += std::string("enter") + door.machine.state() + ' ';
    };
    door.machine.transitionWithInput("open");
    EXPECT_EQ(door.calls, "exitS S>O enterO enterW ");
    EXPECT_EQ(door.machine.state(), 'W');
}

TEST(StateMachineTest, OutlivesACallbackThatThrowsAndBearsOneThatDestroysIt) {
    auto door = std::make_unique<Door>();
    door->onOpened = [] { throw engine::Error("stuck"); };
    EXPECT_THROW(door->machine.transitionWithInput("open"), engine::Error);
    // The exception left the machine in 'O' and ready for input; were it still marked as busy,
    // this would be queued and not carried out.
    door->machine.transitionWithInput("shut");
    EXPECT_EQ(door->machine.state(), 'S');

    door->onOpened = [&] {
        // This input is still waiting when the door goes, so the machine must not touch its own
        // members once the callback returns.
        door->machine.transitionWithInput("wedge");
        door.reset();
    };
    door->machine.transitionWithInput("open");
    EXPECT_EQ(door, nullptr);
}

TEST(LoaderTest, ResolvesVersionsAndRedirections) {
    engine::Log log;
    int messages = 0;
    log.redirect([&](std::string_view) { ++messages; });
    BVRequire loader(log, {{"widget", "bvkit.Core"}});
    for (const char* path : {"bvkit.Style", "bvkit.Style-1", "bvkit.old.Style-1", "bvkit.Core"}) {
        loader.provide<std::string>(path, path);
    }
    // Each row holds a request, the module found and the number of log messages. A version is
    // looked up under "old" first, even though "bvkit.Style-1" was provided as well. An unknown
    // version falls back to the plain module with one message, and "any.widget" is redirected by
    // its last part.
    const std::tuple<const char*, const char*, int> cases[] = {{"bvkit.Style", "bvkit.Style", 0},
                                                               {"bvkit.Style-1", "bvkit.old.Style-1", 0},
                                                               {"bvkit.Style-2", "bvkit.Style", 1},
                                                               {"any.widget", "bvkit.Core", 0},
                                                               {"bvkit.Nothing", "", 2}};
    for (const auto& [request, expected, printed] : cases) {
        messages = 0;
        const auto* module = loader.require<std::string>(request);
        EXPECT_EQ(module ? *module : "", expected);
        EXPECT_EQ(messages, printed) << request;
    }
    // Asking for a module as another type than it was provided with gives null.
    EXPECT_EQ(loader.require<int>("bvkit.Style"), nullptr);
    // The path starts from the folder of the asking module, a.b.c, and ".." goes up to a.b. A
    // module such as "main" has no folder to add.
    EXPECT_EQ(relativePath("../x.y", "a.b.c.d"), "a.b.x.y");
    EXPECT_EQ(relativePath("x", "main"), "x");
}

}  // namespace
}  // namespace bvkit
