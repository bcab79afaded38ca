// The game is killed in the middle of saving, and the next launch has lost nothing but the purchase in flight. With
// FIESTORA_SOAK set, the shards make over 500 kills between them.
#include <array>
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <random>

#include <fcntl.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/inotify.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include "MenuPlay.hpp"
#include "bvkit/BVLibrary.hpp"
#include "bvkit/BVStorage/BVTableToDisk.hpp"
#include "support/JournalLines.hpp"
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

struct Possessions {
    int partyUnits = 0;
    int vans = 0;
    double guests = 0;
    double diamonds = 0;
    double timeTokens = 0;
    double travels = 0;
    double nextPrice = 0;
    double lifetimePartyUnits = 0;

    static Possessions in(MenuPlay& play) {
        Economy& economy = play.economy();
        return {.partyUnits = economy.party.getPurchasedUpgradesCount(),
                .vans = economy.capacity.getPurchasedUpgradesCount(),
                .guests = economy.ledger.guests(),
                .diamonds = play.diamonds(),
                .timeTokens = economy.credits.getCredits(kCreditPremiumCurrency),
                .travels = economy.settings.readNumber(keys::kUniverseRecreatedCount, 0),
                .nextPrice = economy.party.price(1, Currency::Soft),
                .lifetimePartyUnits = economy.settings.readNumber(keys::kLifetimePartyUpgradables, 0)};
    }
};

/// Waits for the step's commit, as on a disk that is fast enough for every commit to end within its step. The moments
/// of a kill then depend on nothing but the game.
void stepAndCommit(MenuPlay& play) {
    play->step();
    play.game().library().tableToDisk().commit();
}

/// What outlives the killed process.
struct Witness {
    /// After the last whole step.
    Possessions seen;
    int changes = 0;
};

/// Kills this process right after its nth change to a file of the folder. What a kill leaves behind depends only on
/// the changes made so far, so these are all the moments that there are, and a failure can be repeated.
void dieAfterChange(const fs::path& folder, int nth, Witness& witness) {
    // A signal handler has no other way to its state.
    static int watch = 0;
    static int fatal = 0;
    static int* changes = nullptr;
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

/// Kills this process at the nth moment of its saving. The database commits on a thread of its own, where a signal
/// would come at no set moment, so on the phone that is just before its nth sync; on the simulator, right after the
/// nth change to a file of the folder.
std::unique_ptr<support::SyncHook> dieAtMoment(MenuPlay& play, const support::TestOptions& options, int nth,
                                               Witness& witness) {
    if (options.profile != host::Profile::Phone) {
        dieAfterChange(play.dataDirectory(), nth, witness);
        return nullptr;
    }
    return std::make_unique<support::SyncHook>([&witness, nth] {
        if (++witness.changes == nth) raise(SIGKILL);
    });
}

/// Plays in a child process, which is to be killed at its nth moment, or to end well with `kNever`. Gives what it
/// witnessed.
Witness inAChild(int nth, const std::function<bool(Witness&)>& play) {
    void* shared = mmap(nullptr, sizeof(Witness), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    engine::require(shared != MAP_FAILED, "cannot share memory");
    Witness& witness = *new (shared) Witness;
    // The child cannot clear up after itself.
    const support::TemporaryDirectory scratch;
    const pid_t child = fork();
    engine::require(child >= 0, "cannot fork");
    if (child == 0) {
        setenv("TMPDIR", scratch.path().c_str(), 1);
        _exit(play(witness) ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // As `waitpid` words them: an exit with 0, or death by that signal.
    EXPECT_EQ(status, nth == kNever ? 0 : SIGKILL);
    const Witness result = witness;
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
        const support::TestOptions options{.profile = GetParam() % 2 ? host::Profile::Simulator : host::Profile::Phone,
                                           .data = folder_.path() / std::to_string(++games_)};
        support::TestHost host(options);
        support::saved(scene.party)(host);
        return options;
    }

    static Witness playInAChild(const Scene& scene, const support::TestOptions& options, int nth) {
        return inAChild(nth, [&](Witness& witness) { return playToTheEnd(scene, options, nth, witness); });
    }

    /// Gives whether the game saw no unhandled error.
    static bool playToTheEnd(const Scene& scene, const support::TestOptions& options, int nth, Witness& witness) {
        MenuPlay play(std::nullopt, options);
        scene.begin(play);
        play.game().library().tableToDisk().commit();
        const auto watch = dieAtMoment(play, options, nth, witness);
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

/// Whether two launches show the same state of what an operation changes: a kill has to leave all of it old or new.
/// Income goes on while the game runs, but it is far less than what the operation moves.
bool isLike(const Possessions& one, const Possessions& other) {
    const double slack = 5 + std::max(one.guests, other.guests) / 1000;
    return one.partyUnits == other.partyUnits && std::abs(one.guests - other.guests) <= slack &&
           one.timeTokens == other.timeTokens && one.travels == other.travels &&
           one.lifetimePartyUnits == other.lifetimePartyUnits;
}

std::ostream& operator<<(std::ostream& out, const Possessions& seen) {
    return out << fmt::format("{} party units, {} guests, {} time tokens, {} travels, {} party units in all",
                              seen.partyUnits, seen.guests, seen.timeTokens, seen.travels, seen.lifetimePartyUnits);
}

struct Operation {
    support::SavedParty party;
    /// The touches up to the operation, which are not watched.
    std::function<void(MenuPlay&)> prepare;
    std::function<void(MenuPlay&)> act;
    engine::Milliseconds length;
};

/// Kills the game at each moment of an operation in turn: just before each sync on the phone, and after each change to
/// a file on the simulator.
class KilledMidOperation : public testing::TestWithParam<host::Profile> {
protected:
    void killAtEachMoment(const Operation& operation) {
        const support::TestOptions untouched = savesOf(operation);
        const Possessions before = Possessions::in(*std::make_unique<MenuPlay>(std::nullopt, untouched));

        const support::TestOptions played = savesOf(operation);
        const int moments = playInAChild(operation, played, kNever);
        const Possessions after = Possessions::in(*std::make_unique<MenuPlay>(std::nullopt, played));
        ASSERT_FALSE(isLike(after, before)) << "the operation changes nothing";
        ASSERT_GT(moments, 0);
        RecordProperty("moments", moments);

        for (int nth = 1; nth <= moments; ++nth) {
            const support::TestOptions options = savesOf(operation);
            playInAChild(operation, options, nth);
            const Possessions found = Possessions::in(*std::make_unique<MenuPlay>(std::nullopt, options));
            EXPECT_TRUE(isLike(found, before) || isLike(found, after))
                << fmt::format("killed at moment {} of {}", nth, moments) << "\n found " << found << "\nbefore "
                << before << "\n after " << after;
        }
    }

private:
    support::TestOptions savesOf(const Operation& operation) {
        const support::TestOptions options{.profile = GetParam(), .data = folder_.path() / std::to_string(++games_)};
        support::TestHost host(options);
        support::saved(operation.party)(host);
        return options;
    }

    /// Gives the number of moments that the operation passed, up to the kill at the nth.
    static int playInAChild(const Operation& operation, const support::TestOptions& options, int nth) {
        return inAChild(nth,
                        [&](Witness& witness) {
                            MenuPlay play(std::nullopt, options);
                            operation.prepare(play);
                            play.game().library().tableToDisk().commit();
                            const auto watch = dieAtMoment(play, options, nth, witness);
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

TEST_P(KilledMidOperation, APurchaseIsKeptWholeOrNotAtAll) {
    killAtEachMoment({.party = {.guests = 1000},
                      .prepare = [](MenuPlay& play) { play.open(Menu::Party); },
                      .act = [](MenuPlay& play) { play.tapInRow("Disco Ball", kGuestsButton); },
                      .length = 1s});
}

TEST_P(KilledMidOperation, ATimeTravelIsKeptWholeOrNotAtAll) {
    killAtEachMoment({.party = {.partyModels = 16, .guests = 1e12, .timeTokens = 5},
                      .prepare =
                          [](MenuPlay& play) {
                              play->tapFrame("bt_timetravel_notpressed");
                              play->wait(1s);
                          },
                      .act = [](MenuPlay& play) { play->tapText("LET'S!"); },
                      .length = 8s});
}

INSTANTIATE_TEST_SUITE_P(Profiles, KilledMidOperation, testing::Values(host::Profile::Phone, host::Profile::Simulator),
                         [](const auto& profile) {
                             return profile.param == host::Profile::Phone ? "Phone" : "Simulator";
                         });

}  // namespace
}  // namespace play
