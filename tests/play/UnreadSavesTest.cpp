// Saves that the game cannot read at its launch are never written over by the game that it starts instead.
#include <optional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bvkit/BVEconomy/BVCredits.hpp"
#include "engine/core/Files.hpp"
#include "game/Managers/Economy.hpp"
#include "game/StartUp/Fiestora.hpp"
#include "support/FileSizeLimit.hpp"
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

}  // namespace
}  // namespace play
