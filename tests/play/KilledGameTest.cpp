// The game is killed in the middle of saving, and the next launch has lost nothing but the purchase in flight. With
// FIESTORA_SOAK set, the shards make over 500 kills between them, and every operation is killed at every moment.
#include <array>
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <random>

#include <fcntl.h>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>
#include <sys/inotify.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include "MenuPlay.hpp"
#include "Possessions.hpp"
#include "bvkit/BVLibrary.hpp"
#include "bvkit/BVSocial/BVAchievementsManager.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToDisk.hpp"
#include "engine/device/Device.hpp"
#include "host/StandIns/DialogStandIn.hpp"
#include "host/StandIns/StoreStandIn.hpp"
#include "support/JournalLines.hpp"
#include "support/Process.hpp"
#include "support/SyncHook.hpp"
#include "support/Tapping.hpp"

namespace play {
namespace {

namespace fs = std::filesystem;
using namespace game;
using testing::AnyOf;

constexpr int kShards = 4;
constexpr int kKillsInAFullShard = 63;
constexpr int kNever = -1;
/// Killed once the operation's preparations are stored, before it begins.
constexpr int kBeforeItBegins = 0;

/// Waits for the step's commit, as on a disk that is fast enough for every commit to end within its step. The moments
/// of a kill then depend on nothing but the game.
void stepAndCommit(MenuPlay& play) {
    play->step();
    play.game().library().tableToDisk().commit();
}

/// A game whose saves are in `data`. On the simulator the moments of a kill are the folder's changes, counted in the
/// order that they are made, so the commits run on the frame's thread there: on a thread of their own their changes
/// would interleave with the frame's other writes to the folder, and no two runs would count alike.
support::TestOptions gameIn(host::Profile profile, const fs::path& data) {
    return {.profile = profile, .data = data, .threadless = profile == host::Profile::Simulator};
}

/// What outlives the killed process.
struct Witness {
    /// After the last whole step.
    Possessions seen;
    /// Counted on whichever thread syncs.
    std::atomic<int> changes = 0;
};

struct Witnessed {
    Possessions seen;
    int changes = 0;
};

/// Kills this process right after its nth change to a file of the folder. What a kill leaves behind depends only on
/// the changes made so far, so these are all the moments that there are, and a failure can be repeated.
void dieAfterChange(const fs::path& folder, int nth, Witness& witness) {
    // A signal handler has no other way to its state.
    static int watch = 0;
    static int fatal = 0;
    static std::atomic<int>* changes = nullptr;
    watch = inotify_init1(IN_NONBLOCK);
    fatal = nth;
    changes = &witness.changes;
    std::signal(SIGIO, [](int) {
        std::array<char, 4096> events;
        if (read(watch, events.data(), events.size()) > 0 && ++*changes == fatal) raise(SIGKILL);
    });
    engine::require(inotify_add_watch(watch, folder.c_str(), IN_CREATE | IN_MODIFY | IN_MOVED_TO | IN_DELETE) >= 0 &&
                        fcntl(watch, F_SETOWN, getpid()) == 0 && fcntl(watch, F_SETFL, O_ASYNC | O_NONBLOCK) == 0,
                    "cannot watch the saves");
}

/// The game's options, with its file calls through `syncs`.
support::TestOptions hookedTo(support::TestOptions options, support::SyncHook& syncs) {
    options.fileCalls = &syncs;
    return options;
}

/// Kills this process at the nth moment of its saving, from now on. The database commits on a thread of its own, where
/// a signal would come at no set moment, so on the phone that is just before its nth sync, which the game makes through
/// `syncs`; on the simulator, right after the nth change to a file of the folder.
void dieAtMoment(MenuPlay& play, support::SyncHook& syncs, const support::TestOptions& options, int nth,
                 Witness& witness) {
    if (options.profile != host::Profile::Phone) {
        dieAfterChange(play.dataDirectory(), nth, witness);
        return;
    }
    syncs.hook([&witness, nth] {
        if (++witness.changes == nth) raise(SIGKILL);
    });
}

/// Plays in a child process, which is to be killed at its nth moment, or to end well with `kNever`. Gives what it
/// witnessed.
Witnessed inAChild(int nth, const std::function<bool(Witness&)>& play) {
    void* shared = mmap(nullptr, sizeof(Witness), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    engine::require(shared != MAP_FAILED, "cannot share memory");
    Witness& witness = *new (shared) Witness;
    // The child cannot clear up after itself.
    const support::TemporaryDirectory scratch;
    EXPECT_TRUE(support::awaitOneThread()) << "a thread of the game outlives it";
    const pid_t child = fork();
    engine::require(child >= 0, "cannot fork");
    if (child == 0) {
        setenv("TMPDIR", scratch.path().c_str(), 1);
        // Nothing may leave the child but its exit: the test goes on in the parent alone.
        try {
            _exit(play(witness) ? 0 : 1);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "The killed game's child failed: %s\n", error.what());
            _exit(2);
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    // As `waitpid` words them: an exit with 0, or death by that signal.
    EXPECT_EQ(status, nth == kNever ? 0 : SIGKILL);
    const Witnessed result{witness.seen, witness.changes};
    witness.~Witness();
    munmap(shared, sizeof(Witness));
    return result;
}

struct Scene {
    support::SavedParty party;
    /// The touches that set the saving off.
    std::function<void(MenuPlay&)> begin;
    engine::Milliseconds length;
    /// `seen` is what the player last saw before the kill, and `found` what the next launch has.
    std::function<void(const Possessions& seen, const Possessions& found)> check;
};

class KilledGameSoak : public testing::TestWithParam<int> {
protected:
    void killRepeatedly(const Scene& scene) {
        const auto [atTheEnd, changes] = playInAChild(scene, savesOf(scene), kNever);
        ASSERT_NE(atTheEnd.partyUnits, scene.party.partyModels) << "nothing happens in this scene";
        ASSERT_GT(changes, 0);
        std::mt19937 random(GetParam());
        for (int kills = std::getenv("FIESTORA_SOAK") ? kKillsInAFullShard : 1; kills > 0; --kills) {
            const int nth = std::uniform_int_distribution(1, changes)(random);
            SCOPED_TRACE(fmt::format("killed after change {} of {}", nth, changes));
            const support::TestOptions options = savesOf(scene);
            const Possessions seen = playInAChild(scene, options, nth).seen;
            restartAndCheck(scene, options, seen);
        }
    }

private:
    support::TestOptions savesOf(const Scene& scene) {
        const support::TestOptions options = gameIn(GetParam() % 2 ? host::Profile::Simulator : host::Profile::Phone,
                                                    folder_.path() / std::to_string(++games_));
        support::TestHost host(options);
        support::saved(scene.party)(host);
        return options;
    }

    static Witnessed playInAChild(const Scene& scene, const support::TestOptions& options, int nth) {
        return inAChild(nth, [&](Witness& witness) { return playToTheEnd(scene, options, nth, witness); });
    }

    /// Gives whether the game saw no unhandled error.
    static bool playToTheEnd(const Scene& scene, const support::TestOptions& options, int nth, Witness& witness) {
        support::SyncHook syncs;
        MenuPlay play(std::nullopt, hookedTo(options, syncs));
        scene.begin(play);
        play.game().library().tableToDisk().commit();
        dieAtMoment(play, syncs, options, nth, witness);
        for (int steps = support::TestHost::stepsIn(scene.length); steps > 0; --steps) {
            witness.seen = Possessions::in(play);
            stepAndCommit(play);
        }
        return play->takeUnhandledErrors().empty();
    }

    static void restartAndCheck(const Scene& scene, const support::TestOptions& options, const Possessions& seen) {
        MenuPlay play(std::nullopt, options);
        const Possessions found = Possessions::in(play);
        EXPECT_EQ(found.vans, seen.vans);
        EXPECT_GE(found.diamonds, scene.party.diamonds);
        scene.check(seen, found);

        play->tap(support::kLawn);
        EXPECT_GT(play.economy().ledger.guests(), found.guests);
        play->runtime().suspend();
        EXPECT_THAT(support::errorHits(play->journal()), testing::IsEmpty());
    }

    support::TemporaryDirectory folder_;
    int games_ = 0;
};

TEST_P(KilledGameSoak, HeldBuyingLosesAtMostThePurchaseInFlight) {
    const auto hold = [](MenuPlay& play) {
        play.open(Menu::Party);
        play->down(play.inRow("Disco Ball", kGuestsButton).value());
    };
    const auto check = [](const Possessions& seen, const Possessions& found) {
        // Income goes on meanwhile, but it is far less than a price.
        const double slack = seen.nextPrice / 2;
        const auto paid = testing::DoubleNear(seen.guests - seen.nextPrice, slack);
        if (found.partyUnits == seen.partyUnits) {
            EXPECT_THAT(found.guests, AnyOf(testing::DoubleNear(seen.guests, slack), paid));
        } else {
            EXPECT_EQ(found.partyUnits, seen.partyUnits + 1);
            EXPECT_THAT(found.guests, paid);
        }
    };
    killRepeatedly({{.partyModels = 1, .vanModels = 1, .guests = 1e6, .diamonds = 25}, hold, 1500ms, check});
}

TEST_P(KilledGameSoak, TimeTravelNeverTakesThePartyWithoutPayingForIt) {
    const support::SavedParty& party = support::kFullParty;
    const auto travel = [](MenuPlay& play) {
        play->tapFrame("bt_timetravel_notpressed");
        play->wait(1s);
        play->tapText("LET'S!");
    };
    const auto check = [&](const Possessions& seen, const Possessions& found) {
        const double paid = party.timeTokens + party.partyModels;
        EXPECT_THAT(found.partyUnits, AnyOf(0, seen.partyUnits));
        EXPECT_THAT(found.timeTokens, AnyOf(seen.timeTokens, paid));
        EXPECT_GE(found.travels, seen.travels);
        if (found.timeTokens == paid) return;
        EXPECT_EQ(found.partyUnits, party.partyModels);
        EXPECT_GE(found.guests, party.guests);
        EXPECT_EQ(found.travels, 0);
    };
    killRepeatedly({party, travel, 10s, check});
}

INSTANTIATE_TEST_SUITE_P(Shards, KilledGameSoak, testing::Range(0, kShards));

struct Operation {
    support::SavedParty party;
    /// Overrides the game's constants.
    engine::Json tuning = engine::Json::object();
    /// What the test store knows of the player before the first launch, when not null.
    engine::Json store;
    /// The touches up to the operation, which are not watched.
    std::function<void(MenuPlay&)> prepare;
    std::function<void(MenuPlay&)> act;
    engine::Milliseconds length;
};

/// Kills the game at each moment of an operation in turn: just before each sync on the phone, counted over all of the
/// game's threads, and after each change to a file on the simulator. Without FIESTORA_SOAK it takes every third moment,
/// and the last.
class KilledMidOperationSoak : public testing::TestWithParam<host::Profile> {
protected:
    /// `name` labels the moments in the test's report.
    void killAtEachMoment(const std::string& name, const Operation& operation) {
        const support::TestOptions unplayed = savesOf(operation);
        playInAChild(operation, unplayed, kBeforeItBegins);
        const Possessions before = launchAndLook(unplayed);

        const support::TestOptions played = savesOf(operation);
        const int moments = playInAChild(operation, played, kNever);
        const Possessions after = launchAndLook(played);
        ASSERT_FALSE(isLike(after, before)) << "the operation changes nothing: " << after;
        ASSERT_GT(moments, 0);

        std::vector<int> tried;
        for (int nth = 1; nth <= moments; nth += std::getenv("FIESTORA_SOAK") ? 1 : 3) {
            tried.push_back(nth);
        }
        if (tried.back() != moments) tried.push_back(moments);
        RecordProperty(name, fmt::format("{} moments; killed at {}", moments, fmt::join(tried, " ")));
        for (const int nth : tried) {
            const support::TestOptions options = savesOf(operation);
            playInAChild(operation, options, nth);
            const Possessions found = launchAndLook(options);
            EXPECT_TRUE(isLike(found, before) || isLike(found, after))
                << fmt::format("killed at moment {} of {}", nth, moments) << "\n found " << found << "\nbefore "
                << before << "\n after " << after;
        }
    }

private:
    support::TestOptions savesOf(const Operation& operation) {
        support::TestOptions options = gameIn(GetParam(), folder_.path() / std::to_string(++games_));
        options.settings["standIns"]["tagContainer"] = operation.tuning;
        support::TestHost host(options);
        support::saved(operation.party)(host);
        if (!operation.store.is_null()) {
            host.runtime().files().write("TestStore.json", engine::Directory::Documents,
                                         engine::toJsonText(operation.store));
        }
        return options;
    }

    /// Gives the number of moments that the operation passed, up to the kill at the nth.
    static int playInAChild(const Operation& operation, const support::TestOptions& options, int nth) {
        return inAChild(nth,
                        [&](Witness& witness) {
                            support::SyncHook syncs;
                            MenuPlay play(std::nullopt, hookedTo(options, syncs));
                            operation.prepare(play);
                            play.game().library().tableToDisk().commit();
                            if (nth == kBeforeItBegins) raise(SIGKILL);
                            dieAtMoment(play, syncs, options, nth, witness);
                            operation.act(play);
                            for (int steps = support::TestHost::stepsIn(operation.length); steps > 0; --steps) {
                                stepAndCommit(play);
                            }
                            return play->takeUnhandledErrors().empty();
                        })
            .changes;
    }

    support::TemporaryDirectory folder_;
    int games_ = 0;
};

TEST_P(KilledMidOperationSoak, APurchaseIsKeptWholeOrNotAtAll) {
    killAtEachMoment("party stuff", {.party = {.guests = 1000},
                                     .prepare = [](MenuPlay& play) { play.open(Menu::Party); },
                                     .act = [](MenuPlay& play) { play.tapInRow("Disco Ball", kGuestsButton); },
                                     .length = 1s});
}

TEST_P(KilledMidOperationSoak, ATimeTravelIsKeptWholeOrNotAtAll) {
    killAtEachMoment("time travel", {.party = {.partyModels = 16, .guests = 1e12, .timeTokens = 5},
                                     .prepare =
                                         [](MenuPlay& play) {
                                             play->tapFrame("bt_timetravel_notpressed");
                                             play->wait(1s);
                                         },
                                     .act = [](MenuPlay& play) { play->tapText("LET'S!"); },
                                     .length = 8s});
}

/// Has the test store ask whether to buy what the row sells.
void askTheStore(MenuPlay& play, std::string_view row) {
    play.open(Menu::Store);
    play.scrollTo(row);
    play.tapInRow(row, "bt_buywmoney_notpressed");
    play.waitForText("no money is charged");
}

TEST_P(KilledMidOperationSoak, AStorePurchaseIsSoldAndGrantedOrNeither) {
    for (const std::string_view row : {"10 Diamonds", "Double Up"}) {
        SCOPED_TRACE(row);
        killAtEachMoment(std::string(row), {.party = {.guests = 1000},
                                            .prepare = [row](MenuPlay& play) { askTheStore(play, row); },
                                            .act = [](MenuPlay& play) { play->dialogs().answer(1); },
                                            .length = 1s});
    }
}

TEST_P(KilledMidOperationSoak, ARestoreGrantsWhatItConsumesOrLeavesItInTheStore) {
    const engine::Json pack = {{"com.belvokgames.fiestora.iap.hardcurrency.pack1", "test-purchase-elsewhere"}};
    killAtEachMoment("restore", {.party = {.guests = 1000},
                                 .store = {{"owned", pack}, {"sales", 1}},
                                 .prepare = [](MenuPlay& play) { play.open(Menu::Settings); },
                                 .act = [](MenuPlay& play) { play->tapText("Restore purchases"); },
                                 .length = 1s});
}

TEST_P(KilledMidOperationSoak, AWatchedVideoSpendsItsOfferAndPaysItsGuestsOrNeither) {
    const double lastBlimp = host::HeadlessHost::kDefaultNow.count() - 601;
    killAtEachMoment(
        "video",
        {.party = {.partyModels = 2, .guests = 1e6, .settings = {{std::string(keys::kLastVideoTime), lastBlimp}}},
         .tuning = {{"videoBlimpSCMultiplier", 1e6}},
         .prepare =
             [](MenuPlay& play) {
                 // Until a video is ready.
                 play->wait(10s);
                 support::reachCombo(play, 2);
                 support::tapOffTheBeat(play);
                 play->wait(7500ms);
                 play->tapFrame("hull");
                 play.waitForText("SURE!");
                 play->wait(1s);
                 play->tapText("SURE!");
                 play.waitForText("collect your reward", 40s);
             },
         .act = [](MenuPlay& play) { play->back(); },
         .length = 3s});
}

TEST_P(KilledMidOperationSoak, ABoxIsCountedWithItsRewardOrNotAtAll) {
    const std::pair<std::string, engine::Json> guestsOrDiamonds[] = {
        {"box of guests", {{"boxHCChance", 0}, {"boxSCMultiplier", 1e6}}},
        {"box of diamonds", {{"boxHCChance", 1}, {"boxHCAmount", 3}}}};
    for (const auto& [name, tuning] : guestsOrDiamonds) {
        SCOPED_TRACE(name);
        killAtEachMoment(name, {.party = {.partyModels = 2, .guests = 1e6},
                                .tuning = tuning,
                                .prepare =
                                    [](MenuPlay& play) {
                                        support::reachCombo(play, 2);
                                        support::tapOffTheBeat(play);
                                        play->wait(5s);
                                    },
                                .act = [](MenuPlay& play) { play->tapFrame("box"); },
                                .length = 8s});
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, KilledMidOperationSoak,
                         testing::Values(host::Profile::Phone, host::Profile::Simulator), [](const auto& profile) {
                             return profile.param == host::Profile::Phone ? "Phone" : "Simulator";
                         });

}  // namespace
}  // namespace play
