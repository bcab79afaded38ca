// The data folder is made read-only while the player plays, and writable again later: they are told once that their
// progress is not being saved, and nothing of it is lost.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bvkit/BVEconomy/BVCredits.hpp"
#include "game/Constants.hpp"
#include "game/Managers/Economy.hpp"
#include "game/StartUp/Fiestora.hpp"
#include "host/StandIns/DialogStandIn.hpp"
#include "support/FaultyCalls.hpp"
#include "support/JournalLines.hpp"
#include "support/Playthrough.hpp"
#include "support/Saves.hpp"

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

int partyUnits(support::Playthrough& play) {
    return play.game().economy().party.getPurchasedUpgradesCount();
}

TEST(UnsavedProgress, SavesThatKeepFailingAreToldOnceAndStoredWhenTheFolderIsWritableAgain) {
    support::SavedParty rich = support::kEarlyParty;
    rich.guests = 1e30;
    for (const Profile profile : {Profile::Phone, Profile::Simulator}) {
        SCOPED_TRACE(profile == Profile::Phone ? "phone" : "simulator");
        support::ReadOnly readOnly;
        support::FaultyCalls calls(readOnly.rule());
        support::Playthrough play({.profile = profile, .fileCalls = &calls, .threadless = true}, support::saved(rich));
        // No interstitial is to cover the shop.
        play.game().economy().credits.setCredits(game::kCreditNoAds, 1);
        play.waitUntil([&play] { return play.game().screen() != nullptr; });
        play->wait(3s);
        play->tapFrame("bt_menu_partystuff_notpressed");
        play->wait(1s);
        const engine::Point price = play->findFrame("bt_buywguests_notpressed").at(0).shown.center();
        // A unit bought in every half second.
        const auto buy = [&](engine::Milliseconds time) {
            for (engine::Milliseconds spent = 0ms; spent < time; spent += 500ms) {
                play->tap(price);
                play->wait(500ms);
            }
        };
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

}  // namespace
}  // namespace play
