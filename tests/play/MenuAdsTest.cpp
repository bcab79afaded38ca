/*
 * Visits menus as a player would and takes the ad's text on the screen as the sign that an ad
 * covers them. One test gives the game ad settings of its own, to follow single ads; the other
 * counts ads over many visits on the default settings. Both look for the text as soon as `open`
 * returns.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "MenuPlay.hpp"
#include "engine/core/Files.hpp"

namespace play {
namespace {

constexpr std::string_view kAdText = "Dummy Interstitial Ad";

/// An ad at every opening of the party shop, loaded only when it is asked for.
support::TestOptions withEagerAds(const support::TemporaryDirectory& folder) {
    const std::filesystem::path file = folder.path() / "ads.json";
    engine::replaceFile(file, R"({
        "networks": [{"name": "dummyInterstitial", "type": ["interstitial"], "enabled": true}],
        "types": {"interstitials": {"PartyUpgradablesScreen": {"initialLoadPriority": -1}}}})");
    return {.profile = host::Profile::Simulator, .settings = {{"ads", {{"urlAndroid", file.string()}}}}};
}

TEST(MenuAdsTest, AnAdCoversTheShopThatAskedAndNeverComesAfterItHasClosed) {
    // Declared before the game and so destroyed after it, which keeps the ads file in place for
    // the whole run.
    const support::TemporaryDirectory folder;
    MenuPlay play({}, withEagerAds(folder));
    play.open(Menu::Party);
    play.close();
    play->wait(3s);
    EXPECT_FALSE(play->showsText(kAdText));

    play.open(Menu::Party);
    EXPECT_TRUE(play->showsText(kAdText));
    play->back();
    play->wait(1s);
    EXPECT_FALSE(play->showsText(kAdText));
    // Going back has closed the ad alone; the shop beneath it is still open.
    EXPECT_THAT(play.openMenus(), testing::ElementsAre("PartyUpgradable"));
    play.close();

    play.economy().credits.addCredits(game::kCreditNoAds);
    play.open(Menu::Party);
    play->wait(3s);
    EXPECT_FALSE(play->showsText(kAdText));
}

TEST(MenuAdsTest, TheShippedAdsSpareTheFirstVisitsAndThenComeSeldom) {
    MenuPlay play({});
    // An ad lies over the menu, so it is dismissed before the menu is closed. Opening and closing
    // wait 650 ms together, so 30 visits 60 s apart span about 30 minutes.
    const auto adsInVisits = [&play](int visits, engine::Milliseconds apart) {
        int ads = 0;
        for (int visit = 0; visit < visits; ++visit) {
            play.open(Menu::Powerups);
            if (play->showsText(kAdText)) {
                ++ads;
                play->back();
            }
            play.close();
            play->wait(apart);
        }
        return ads;
    };
    EXPECT_EQ(adsInVisits(12, 2s), 0);
    EXPECT_THAT(adsInVisits(30, 60s), testing::AllOf(testing::Ge(1), testing::Le(6)));
    EXPECT_THAT(play->journal().entries("http"), testing::IsEmpty());
}

}  // namespace
}  // namespace play
