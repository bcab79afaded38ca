// The data folder is made read-only while the player plays, and writable again later: they are told once that their
// progress is not being saved, and nothing of it is lost.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "bvkit/BVEconomy/BVCredits.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToDB.hpp"
#include "engine/core/Background.hpp"
#include "engine/core/Events.hpp"
#include "engine/core/Files.hpp"
#include "game/Constants.hpp"
#include "game/Managers/Economy.hpp"
#include "game/StartUp/Fiestora.hpp"
#include "host/StandIns/DialogStandIn.hpp"
#include "support/DiskFaults.hpp"
#include "support/FaultyCalls.hpp"
#include "support/JournalLines.hpp"
#include "support/Playthrough.hpp"
#include "support/Saves.hpp"
#include "support/Tapping.hpp"

namespace play {
namespace {

using host::Profile;
using namespace std::chrono_literals;

constexpr std::string_view kNotSaved =
    "Progress not saved|Your progress can't be saved right now. The game keeps trying, and saves it all as soon as it "
    "can.";

std::vector<std::string> alerts(support::Playthrough& play) {
    return support::journalLines(play->journal(), "alert", {"title", "message"});
}

const support::SavedParty kRich{.partyModels = 2, .tapModels = 1, .guests = 1e30};

const char* nameOf(Profile profile) {
    return profile == Profile::Phone ? "phone" : "simulator";
}

int partyUnits(support::Playthrough& play) {
    return play.game().economy().party.getPurchasedUpgradesCount();
}

/// Opens the party shop of a rich party, and gives a player who buys a unit in every half second for a time.
std::function<void(engine::Milliseconds)> openTheShop(support::Playthrough& play) {
    // No interstitial is to cover the shop.
    play.game().economy().credits.setCredits(game::kCreditNoAds, 1);
    play.waitUntil([&play] { return play.game().screen() != nullptr; });
    play->wait(3s);
    play->tapFrame("bt_menu_partystuff_notpressed");
    play->wait(1s);
    const engine::Point price = play->findFrame("bt_buywguests_notpressed").at(0).shown.center();
    return [&play, price](engine::Milliseconds time) {
        for (engine::Milliseconds spent = 0ms; spent < time; spent += 500ms) {
            play->tap(price);
            play->wait(500ms);
        }
    };
}

/// What the player reads while buying for a time, closed as soon as it shows.
std::function<void(engine::Milliseconds)> readingAlerts(support::Playthrough& play,
                                                        std::function<void(engine::Milliseconds)> buy) {
    return [&play, buy = std::move(buy)](engine::Milliseconds time) {
        for (engine::Milliseconds spent = 0ms; spent < time; spent += 500ms) {
            if (play->showsText("Progress not saved")) play->dialogs().answer(1);
            buy(500ms);
        }
    };
}

TEST(UnsavedProgress, SavesThatKeepFailingAreToldOnceAndStoredWhenTheFolderIsWritableAgain) {
    for (const Profile profile : {Profile::Phone, Profile::Simulator}) {
        SCOPED_TRACE(nameOf(profile));
        support::ReadOnly readOnly;
        support::FaultyCalls calls(readOnly.rule());
        support::Playthrough play({.profile = profile, .fileCalls = &calls, .threadless = true}, support::saved(kRich));
        const auto buy = openTheShop(play);
        buy(1s);
        const int before = partyUnits(play);
        readOnly.shut = true;
        buy(2s);
        EXPECT_TRUE(alerts(play).empty()) << "a moment's trouble is not told";
        buy(2s);
        ASSERT_EQ(alerts(play), std::vector<std::string>{std::string(kNotSaved)});
        EXPECT_TRUE(play->showsText("Progress not saved"));
        play->dialogs().answer(1);
        const int refused = readOnly.refused;
        buy(5s);
        EXPECT_EQ(alerts(play).size(), 1U);
        EXPECT_GT(readOnly.refused, refused) << "saving goes on being tried";

        readOnly.shut = false;
        buy(1s);
        const int bought = partyUnits(play);
        EXPECT_GE(bought, before + 10);
        // Killed, without a word to the game: what it has stored by itself is all there is.
        play.crashAndRestart();
        play->wait(2s);
        EXPECT_EQ(partyUnits(play), bought);
        EXPECT_TRUE(alerts(play).empty());
    }
}

// A sync that hangs keeps the commit that makes it running: the progress since is no more saved than if it had failed.
TEST(UnsavedProgress, ACommitThatHangsIsToldAsOneThatFails) {
    for (const Profile profile : {Profile::Phone, Profile::Simulator}) {
        SCOPED_TRACE(nameOf(profile));
        support::HeldSyncs syncs;
        support::Playthrough play({.profile = profile, .fileCalls = &syncs, .awaitsWorkEachStep = false},
                                  support::saved(kRich));
        // Until the disk hangs, each step waits for the commits that began before it, as the driver's steps do.
        bool hanging = false;
        const engine::Subscription asTheDriver =
            play->runtime().loop().subscribe<engine::StepEndEvent>([&play, &hanging](const engine::StepEndEvent&) {
                if (!hanging) play->runtime().background().awaitIdle();
            });
        const auto buy = readingAlerts(play, openTheShop(play));
        hanging = true;
        syncs.hold();
        buy(2s);
        ASSERT_TRUE(syncs.awaitSync()) << "a commit is to hang in its sync";
        EXPECT_TRUE(alerts(play).empty()) << "a moment's trouble is not told";
        buy(4s);
        EXPECT_EQ(alerts(play), std::vector<std::string>{std::string(kNotSaved)});
        syncs.release();
        buy(1s);
        const double guests = play.game().economy().ledger.guests();
        play.restart();
        EXPECT_GE(play.game().economy().ledger.guests(), guests);
        EXPECT_EQ(syncs.outwaited(), 0);
    }
}

// One purchase fails to be saved, and the player only watches the party: no commit is tried until something is written
// again, and the spell is told all the same.
TEST(UnsavedProgress, ASaveThatFailedIsToldWithNoCommitRunning) {
    for (const Profile profile : {Profile::Phone, Profile::Simulator}) {
        SCOPED_TRACE(nameOf(profile));
        support::ReadOnly readOnly;
        support::FaultyCalls calls(readOnly.rule());
        support::Playthrough play({.profile = profile, .fileCalls = &calls}, support::saved(kRich));
        const auto buy = openTheShop(play);
        readOnly.shut = true;
        buy(500ms);
        const int refused = readOnly.refused;
        play->wait(2s);
        EXPECT_TRUE(alerts(play).empty());
        play->wait(2s);
        EXPECT_EQ(alerts(play), std::vector<std::string>{std::string(kNotSaved)});
        EXPECT_EQ(readOnly.refused, refused) << "a commit was tried without a write";
    }
}

// A call of the disk throws in the middle of a purchase's commit: the commit stored nothing, which the player is told
// as any spell of unsaved progress, and what it was to store is stored by a later one. (The database's commits catch
// what SQLite throws, so this is the simulator's.)
TEST(UnsavedProgress, ACommitThatThrowsIsOneThatStoredNothing) {
    std::atomic<bool> armed = false;
    support::FaultyCalls disk([&armed](support::FileCall call, const std::filesystem::path&) {
        if (call == support::FileCall::Write && armed.exchange(false)) throw std::runtime_error("the disk went away");
        return 0;
    });
    support::Playthrough play({.profile = Profile::Simulator, .fileCalls = &disk}, support::saved(kRich));
    const auto buy = openTheShop(play);
    const int before = partyUnits(play);
    armed = true;
    buy(500ms);
    ASSERT_FALSE(armed) << "no commit was made";
    ASSERT_EQ(partyUnits(play), before + 1);
    // Nothing is written meanwhile, so nothing is tried again until the leaving: the purchase waits unsaved.
    play->wait(4s);
    EXPECT_EQ(alerts(play), std::vector<std::string>{std::string(kNotSaved)});
    play->dialogs().answer(1);
    play.restart();
    EXPECT_EQ(partyUnits(play), before + 1);
}

// A disk that stays full for ten seconds of tapping: each failure is reported once while it lasts, and as a line.
TEST(UnsavedProgress, AFailureThatLastsIsReportedOnceAndAsALine) {
    struct Case {
        Profile profile;
        /// The saves' database is garbled as the disk fills up: every commit finds it damaged, and no rebuild fits.
        bool damaged = false;
    };
    for (const Case test : {Case{Profile::Phone}, Case{Profile::Simulator}, Case{Profile::Phone, true}}) {
        SCOPED_TRACE(fmt::format("{}{}", nameOf(test.profile), test.damaged ? ", its database damaged" : ""));
        std::atomic<bool> full = false;
        // Nothing more fits: what is written, or made, is refused.
        support::FaultyCalls disk([&full](support::FileCall call, const std::filesystem::path& path) {
            using support::FileCall;
            const bool grows = call == FileCall::Write || call == FileCall::WriteAt || call == FileCall::MakeFolder ||
                               (call == FileCall::OpenToWrite && !std::filesystem::exists(path));
            return full && grows ? ENOSPC : 0;
        });
        support::Playthrough play({.profile = test.profile, .fileCalls = &disk}, support::saved(kRich));
        const auto buy = readingAlerts(play, openTheShop(play));
        const std::size_t hitsBefore = support::errorHits(play->journal()).size();
        const std::size_t linesBefore = play->logLines().size();
        if (test.damaged) {
            const std::filesystem::path database =
                play->runtime().files().path(bvkit::BVTableToDB::kDatabaseName, engine::Directory::Documents);
            engine::replaceFile(database, std::string(20000, '\x5a'));
        }
        full = true;
        buy(10s);
        full = false;
        std::vector<std::string> hits = support::errorHits(play->journal());
        hits.erase(hits.begin(), hits.begin() + static_cast<std::ptrdiff_t>(hitsBefore));
        EXPECT_FALSE(hits.empty());
        const std::set<std::string> distinct(hits.begin(), hits.end());
        EXPECT_EQ(distinct.size(), hits.size()) << testing::PrintToString(hits);
        const std::vector<std::string> lines(play->logLines().begin() + static_cast<std::ptrdiff_t>(linesBefore),
                                             play->logLines().end());
        EXPECT_EQ(std::ranges::count_if(
                      lines, [](const std::string& line) { return line.find("call stack") != std::string::npos; }),
                  0);
        EXPECT_EQ(std::ranges::count(alerts(play), std::string(kNotSaved)), 1);
        buy(1s);
        const double guests = play.game().economy().ledger.guests();
        play.restart();
        EXPECT_GE(play.game().economy().ledger.guests(), guests);
    }
}

}  // namespace
}  // namespace play
