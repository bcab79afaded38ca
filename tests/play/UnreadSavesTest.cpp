// Saves that the game cannot read at its launch are never written over by the game that it starts instead.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bvkit/BVEconomy/BVCredits.hpp"
#include "bvkit/BVStorage/BVTableToDB.hpp"
#include "bvkit/BVStorage/BVTableToDiskCommon.hpp"
#include "bvkit/ExternalLibraries/Sqlite.hpp"
#include "engine/core/Files.hpp"
#include "game/Managers/Economy.hpp"
#include "game/StartUp/Fiestora.hpp"
#include "host/StandIns/DialogStandIn.hpp"
#include "support/FileSizeLimit.hpp"
#include "support/Folders.hpp"
#include "support/JournalLines.hpp"
#include "support/LockWaits.hpp"
#include "support/Playthrough.hpp"
#include "support/Saves.hpp"
#include "support/Tapping.hpp"

namespace play {
namespace {

using host::Profile;
using namespace std::chrono_literals;

const support::SavedParty kLooseParty{.partyModels = 3, .guests = 5000, .diamonds = 100};

double diamonds(support::Playthrough& play) {
    return play.game().economy().credits.getCredits(game::kCreditHardCurrency);
}

int partyUnits(support::Playthrough& play) {
    return play.game().economy().party.getPurchasedUpgradesCount();
}

// The saves are still loose files from before the database, and the disk is full at the launch: neither database can
// be made, so the game starts afresh. Room comes back before the player leaves.
TEST(UnreadSaves, AFreshGameOnAFullDiskNeverBuriesASaveKeptInLooseFiles) {
    for (const bool quits : {true, false}) {
        SCOPED_TRACE(quits ? "the player quits" : "the player suspends the game, which is killed");
        std::optional<support::FileSizeLimit> full;
        support::Playthrough::Prepare loose = support::savedAsLooseFiles(kLooseParty);
        bool launched = false;
        support::Playthrough play({.profile = Profile::Phone}, [&](support::TestHost& host) {
            loose(host);
            if (!std::exchange(launched, true)) full.emplace(0);
        });
        play->wait(3s);
        ASSERT_EQ(diamonds(play), 0) << "the game is to start afresh";
        play->tap(support::kLawn);
        play->wait(1s);
        full.reset();
        play->wait(1s);
        if (quits) {
            play.restart();
        } else {
            play->runtime().suspend();
            play.crashAndRestart();
        }
        play->wait(3s);
        EXPECT_EQ(diamonds(play), 100);
        EXPECT_EQ(partyUnits(play), 3);
        play->runtime().suspend();
        play.restart();
        EXPECT_EQ(diamonds(play), 100);
    }
}

std::vector<std::string> alerts(support::Playthrough& play) {
    return support::journalLines(play->journal(), "alert", {"title", "message"});
}

/// The text of each row of the database.
std::map<std::string, std::string> rows(const std::filesystem::path& database) {
    std::map<std::string, std::string> all;
    bvkit::SqliteConnection connection(database);
    bvkit::SqliteStatement statement = connection.query("SELECT file, content FROM tabletodb");
    while (const auto row = statement.next()) {
        all[bvkit::textIn(*row, "file").value()] = bvkit::textIn(*row, "content").value_or("");
    }
    return all;
}

// Another program (a backup, say) holds the saves' database from the launch on: for a moment, or for longer than the
// launch may wait.
TEST(UnreadSaves, ALockOnTheSavesAtTheLaunchIsWaitedForAndOneThatStaysIsToldOnceAndWritesNothing) {
    const support::TemporaryDirectory saves;
    {
        support::Playthrough play({.profile = Profile::Phone, .data = saves.path()}, support::saved(kLooseParty));
        play->wait(1s);
    }
    const std::filesystem::path database = saves.path() / bvkit::BVTableToDB::kDatabaseName;
    const std::string lockedOut =
        "Saved game unavailable|Your saved game can't be read right now. What you play until you start the game "
        "again won't be saved.";
    for (const engine::Milliseconds held : {350ms, 2500ms}) {
        SCOPED_TRACE(held.count());
        const bool readable = held < bvkit::kLaunchLockWait;
        const auto before = rows(database);
        support::LockWaits calls;
        std::optional<bvkit::SqliteConnection> holder(std::in_place, database);
        holder->execute("BEGIN EXCLUSIVE");
        calls.onWait = [&](std::chrono::milliseconds waited) {
            if (waited >= held) holder.reset();
        };
        const support::TestOptions options{.profile = Profile::Phone, .data = saves.path(), .fileCalls = &calls};
        {
            support::Playthrough play(options);
            EXPECT_EQ(diamonds(play), readable ? 100 : 0);
            EXPECT_EQ(partyUnits(play), readable ? 3 : 0);
            EXPECT_LE(calls.waited(), bvkit::kLaunchLockWait);
            play->wait(3s);
            EXPECT_EQ(alerts(play), readable ? std::vector<std::string>{} : std::vector{lockedOut});
            if (!readable) play->dialogs().answer(1);
            // The lock goes while the player plays on: what they play from nothing is not stored over the saves.
            holder.reset();
            play->tap(support::kLawn);
            play->wait(3s);
            play->runtime().suspend();
            play->wait(1s);
            EXPECT_EQ(alerts(play).size(), readable ? 0U : 1U);
        }
        if (!readable) {
            EXPECT_EQ(rows(database), before);
        }
        support::Playthrough play(options);
        play->wait(3s);
        EXPECT_EQ(diamonds(play), 100);
        EXPECT_EQ(partyUnits(play), 3);
        EXPECT_THAT(alerts(play), testing::IsEmpty());
    }
}

}  // namespace
}  // namespace play
