/*
 * Starts the library with the shipped configuration and reads the host's journal to see what each
 * service did. Two tests build a bare BVLibrary on a TestHost, one plays the whole game through a
 * Playthrough to carry a purchase across a crash, and the last calls feedbackMail directly. Time
 * has to be advanced by hand, since the services do their work while the host waits.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bvkit/BVLibrary.hpp"
#include "bvkit/BVShop/BVShop.hpp"
#include "engine/device/Device.hpp"
#include "game/BVConfig/BVCreditsConfig.hpp"
#include "game/BVConfig/BVMailConfig.hpp"
#include "game/BVConfig/BVProductsConfig.hpp"
#include "game/BVConfig/LibraryConfig.hpp"
#include "game/StartUp/Fiestora.hpp"
#include "support/JournalLines.hpp"
#include "support/Playthrough.hpp"
#include "support/TestHost.hpp"

namespace game {
namespace {

using namespace std::chrono_literals;
using support::journalLines;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

TEST(ServicesConfig, TheShippedSettingsStartEveryServiceOfTheGoogleBuildWithoutTheNetwork) {
    support::TestHost host;
    const bvkit::BVLibrary library(host.runtime(), libraryConfig(host.runtime().settings()));
    host.wait(1s);

    const host::Journal& journal = host.journal();
    EXPECT_THAT(journalLines(journal, "tracker", {"propertyId", "sampleRate"}), ElementsAre("UA-00000000-2", "100"));
    EXPECT_THAT(journalLines(journal, "tagContainer", {"id", "loaded"}), ElementsAre("TEST-GOOGLE|true"));
    EXPECT_THAT(support::eventHits(journal), ElementsAre("BV-General|Install|1.0.0"));
    EXPECT_THAT(support::errorHits(journal), IsEmpty());
    EXPECT_THAT(journal.entries("http"), IsEmpty());
    EXPECT_FALSE(host.showsText("outdated"));
}

TEST(ServicesConfig, ARemoteMinimumAboveThisBuildBlocksItAtStartUp) {
    for (const bool forGood : {false, true}) {
        // A minimum of a million is above this build's version code, so the popup appears in both
        // passes; the second value decides whether it can be dismissed.
        const engine::Json remote = {{"MinimumVersionCode", 1e6}, {"VersionBlockerPopupDoesntClose", forGood}};
        support::TestHost host({.settings = {{"standIns", {{"tagContainer", remote}}}}});
        const bvkit::BVLibrary library(host.runtime(), libraryConfig(host.runtime().settings()));
        host.wait(1s);
        // The way out is offered just in the variant that may be closed.
        EXPECT_EQ(host.showsText("Later"), !forGood);

        host.tapText("Update");
        host.wait(1s);
        EXPECT_THAT(journalLines(host.journal(), "storePage", {"package"}), ElementsAre("com.belvokgames.fiestora"));
        // Update opens the store page in both variants, but the strict popup stays up afterwards.
        EXPECT_EQ(host.showsText("outdated"), forGood);
    }
}

TEST(ServicesConfig, TheTestStoreSellsTheWholeCatalogueAndAPurchaseSurvivesAPowerCut) {
    support::Playthrough play;
    play->step();
    bvkit::BVLibrary& library = play.game().library();
    for (const std::string& id : library.products().getIAPProductsList()) {
        EXPECT_NE(library.shop().getLocalizedIAPPrice(id), std::nullopt) << id;
    }
    const double before = library.credits().getCredits(kCreditHardCurrency);
    library.shop().buy(library.products().getProduct(kProductHardCurrencyPack2), {.isIAP = true});
    // The test store waits for an answer to its purchase dialog; until this command the purchase
    // is pending.
    play.command("answer 1");
    play->wait(100ms);

    play.crashAndRestart();
    // The game is fetched anew, because the library reference taken above belongs to the run
    // before the crash.
    play.game().library().shop().restore();
    play->wait(100ms);
    // The exact sum matters: a lost purchase would give before, and one granted again by restore
    // would give before + 60.
    EXPECT_EQ(play.game().library().credits().getCredits(kCreditHardCurrency), before + 30);
}

TEST(ServicesConfig, TheFeedbackMailShowsADashForWhatIsUnknown) {
    // No version name is given, which produces the dash after "App Version".
    const FeedbackMail mail = feedbackMail({}, {.appName = "Fiestora", .versionCode = 12},
                                           {.platformName = "Android", .model = "Phone", .dotsPerInch = 300});
    EXPECT_THAT(mail.body, HasSubstr("App name: Fiestora<br>App Version: -<br>Device Model: Phone<br>"));
    // 300 dots per inch lie between Android's hdpi at 240 and xhdpi at 320, and the higher name is
    // chosen.
    EXPECT_THAT(mail.body, HasSubstr("App Version Code: 12<br>Display Density Name: xhdpi<br><br></body>"));
}

}  // namespace
}  // namespace game
