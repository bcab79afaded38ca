// The game is killed in the middle of saving, and the next launch has lost nothing but the purchase in flight. With
// FIESTORA_SOAK set, the shards make over 500 kills between them.
#include <array>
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
#include "support/JournalLines.hpp"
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

    static Possessions in(MenuPlay& play) {
        Economy& economy = play.economy();
        return {.partyUnits = economy.party.getPurchasedUpgradesCount(),
                .vans = economy.capacity.getPurchasedUpgradesCount(),
                .guests = economy.ledger.guests(),
                .diamonds = play.diamonds(),
                .timeTokens = economy.credits.getCredits(kCreditPremiumCurrency),
                .travels = economy.settings.readNumber(keys::kUniverseRecreatedCount, 0),
                .nextPrice = economy.party.price(1, Currency::Soft)};
    }
};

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
        void* shared = mmap(nullptr, sizeof(Witness), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        engine::require(shared != MAP_FAILED, "cannot share memory");
        Witness& witness = *new (shared) Witness;
        // The child cannot clear up after itself.
        const support::TemporaryDirectory scratch;
        const pid_t child = fork();
        engine::require(child >= 0, "cannot fork");
        if (child == 0) {
            setenv("TMPDIR", scratch.path().c_str(), 1);
            playToTheEnd(scene, options, nth, witness);
        }
        int status = 0;
        waitpid(child, &status, 0);
        // As `waitpid` words them: an exit with 0, or death by that signal.
        EXPECT_EQ(status, nth == kNever ? 0 : SIGKILL);
        const Witness result = witness;
        munmap(shared, sizeof(Witness));
        return result;
    }

    [[noreturn]] static void playToTheEnd(const Scene& scene, const support::TestOptions& options, int nth,
                                          Witness& witness) noexcept {
        MenuPlay play(std::nullopt, options);
        scene.begin(play);
        dieAfterChange(play.dataDirectory(), nth, witness);
        for (int steps = support::TestHost::stepsIn(scene.length); steps > 0; --steps) {
            witness.seen = Possessions::in(play);
            play->step();
        }
        _exit(play->takeUnhandledErrors().empty() ? 0 : 1);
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

}  // namespace
}  // namespace play
