/*
 * Drives the ads component from its served configuration to the screen: a test launches it, asks
 * for banners, interstitials or videos, moves the host's time on with waits, and then checks the
 * shown texts, the journal and the log. Answers of true or false gather in verdicts and the names
 * of events in heard, so their order is checked along with their content. Two tests build an HTML
 * ad themselves and one opens a web view, with the test server in place of an ad network.
 */
#include "AdsFixture.hpp"
#include "bvkit/BVAds/BVAdsOverlay.hpp"
#include "bvkit/BVAds/BVInterstitialHTML.hpp"
#include "engine/core/Files.hpp"
#include "engine/device/WebView.hpp"
#include "host/StandIns/DialogStandIn.hpp"

namespace bvkit {
namespace {

using namespace testing;

class AdsTest : public AdsFixture {
protected:
    // Sets up one dummy network for each kind of ad, then gives loading six seconds before the
    // test asks for anything. By default the configuration knows a single screen, Shop, without
    // rules of its own.
    void launchDrawn(std::string_view screens = R"("Shop": {})", std::string_view configs = "") {
        launch(entry("dummyIncentivizedInterstitial", "incentivizedInterstitial") + "," +
                   entry("dummyInterstitial", "interstitial") + "," + entry("dummyBanner", "banner"),
               screens, configs);
        host.wait(6s);
    }
    bool showsInterstitial() { return host.showsText("Dummy Interstitial Ad"); }
    bool showsBanner() { return host.showsText("Dummy Banner Ad"); }
    /// Asks for an ad, and closes the one that comes.
    bool request(std::string_view tag) {
        // Answer and screen are compared at once, so this suits ads that are already loaded. One
        // still on its way answers true with nothing shown yet.
        const bool answer = ads().showInterstitialIfNoCredits(tag);
        EXPECT_EQ(showsInterstitial(), answer);
        if (answer) tapClose();
        // These seconds pass after a refusal too, and count towards any cut-off timer under test.
        host.wait(3s);
        return answer;
    }
    /// An ad's download, and then the browser's.
    void awaitPage() {
        // Each round lets 50 ms pass first, to give a request time to start before the wait for an
        // idle client.
        for (int request = 0; request < 2; ++request) {
            host.wait(50ms);
            host.runtime().http().waitUntilIdle();
        }
    }
    std::vector<std::string> openedUrls() { return support::journalLines(host.journal(), "openUrl", {"url"}); }
};

TEST_F(AdsTest, AWatchedVideoPaysOnceAndAnAbortedOnePaysNothing) {
    launchDrawn();
    // Listening starts before the first video, so heard covers both of them.
    hear(kBVAdsWillStartVideo);
    hear(kBVAdsDidStopVideo);
    playVideo();
    // The thanks further down come within 5.1 seconds of the start, so after 3.1 seconds just
    // under two are left, and the text rounds them up.
    host.wait(3100ms);
    EXPECT_TRUE(host.showsText("2 seconds left for reward"));
    // A playing video keeps interstitials out.
    EXPECT_FALSE(ads().showInterstitial("Shop"));
    host.back();
    host.wait(50ms);
    EXPECT_THAT(verdicts, ElementsAre(false));
    // Directly after the abort no video is on offer. The wait of 2.1 seconds gives the next one
    // time to become available.
    EXPECT_FALSE(ads().hasIncentivizedOfferAvailable());

    host.wait(2100ms);
    playVideo({.reward = "guests"});
    host.wait(5100ms);
    EXPECT_TRUE(host.showsText("Thanks for \"watching\"."));
    tapClose();
    // The long wait would bring out a second verdict or a second payment for the same video.
    host.wait(70s);
    EXPECT_THAT(verdicts, ElementsAre(false, true));
    // One hit for two videos: the aborted one leaves none.
    EXPECT_THAT(support::eventHits(host.journal()), Contains(StartsWith("BV-Ads")).Times(1));
    EXPECT_THAT(support::eventHits(host.journal()), Contains("BV-Ads|Watched video ad|Reward : guests"));
    EXPECT_THAT(
        heard, ElementsAre("kBVAdsWillStartVideo", "kBVAdsDidStopVideo", "kBVAdsWillStartVideo", "kBVAdsDidStopVideo"));
    EXPECT_THAT(host.texts(), IsEmpty());
}

TEST_F(AdsTest, TheNoAdsCreditStopsInterstitialsAndBannersButNotVideos) {
    launchDrawn();
    ads().showBannerIfNoCredits();
    EXPECT_TRUE(showsBanner());
    EXPECT_TRUE(request("Shop"));
    // The interstitial took the banner down, and closing it did not bring the banner back.
    EXPECT_FALSE(showsBanner());

    library->credits().addCredits("noAds");
    ads().showBannerIfNoCredits();
    EXPECT_FALSE(request("Shop"));
    EXPECT_FALSE(showsBanner());

    // The new launch finds the credit already held. Even the calls that do not ask about credits
    // then show nothing, while videos stay on offer.
    launchDrawn();
    ads().showBanner();
    ads().showInterstitial("Shop");
    host.wait(5s);
    EXPECT_THAT(host.texts(), IsEmpty()) << "their networks are not even loaded";
    EXPECT_TRUE(ads().hasIncentivizedOfferAvailable());
}

TEST_F(AdsTest, ABadReplyLeavesNoAdsAndNothingLocked) {
    // Each reply is paired with a text that the log must gain. They run from no answer at all,
    // through bodies that are not a JSON object and fields of the wrong type, to networks whose
    // plug-in is not there.
    const std::pair<support::ServedReply, const char*> cases[]{
        {{.silent = true}, "Download of ads information failed"},
        {{.status = 500, .body = "{}"}, "Download of ads information failed"},
        {{.body = ""}, "Download of ads information failed"},
        {{.body = "<html>Log in</html>"}, "contained invalid json"},
        {{.body = "[1]"}, "contained invalid json"},
        {{.body = R"({"configs": 3, "networks": "all", "types": {"interstitials": true}})"}, "Unknown screen"},
        {{.body =
              R"({"configs": {"interstitial": {"showAfterCalls": "9"}, "moreGames": {"cache": true, "delayCacheFor": []}},
                     "networks": [7, {"name": 7}, {"name": "dummyBanner", "type": "banner", "enabled": true},
                                  {"name": "dummyInterstitial", "type": [1, "interstitial"], "enabled": "yes"}],
                     "types": {"interstitials": {"Other": 1, "Shop": {"prob": "x", "networks": [1, {}]}}}})"},
         "No networks configured for Shop"},
        {{.body = R"({"networks": [)" + entry("leadbolt", "interstitial") + "," + entry("adx-1-2", "banner") + "," +
                  entry("amazon", "incentivizedInterstitial") + "," + entry("applovin", "banner") + "]}"},
         "the plug-in BVNAppLovin is missing"},
    };
    for (const auto& [reply, line] : cases) {
        SCOPED_TRACE(reply.body);
        // A silent server can end only in a timeout, so that case gets a short one.
        host.runtime().http().setDefaultTimeout(reply.silent ? 100ms : 30s);
        // Several cases expect the same text in the same log, so a rise in the count is checked
        // and not mere presence.
        const int before = host.logged(line);
        launch(reply);
        ads().showBanner();
        ads().showInterstitial("Shop");
        ads().showMoreGames();
        playVideo();
        host.wait(3s);
        EXPECT_GT(host.logged(line), before);
        EXPECT_FALSE(ads().hasIncentivizedOfferAvailable());
        // The refused requests must not leave the back key locked or anything on the stage, or the
        // game could not go on.
        EXPECT_FALSE(library->backKey().isLocked());
        EXPECT_EQ(host.stage().numChildren(), 0U);
    }
    // With no ads settings there is no address to download from, which is reported as an error
    // hit.
    config.ads.reset();
    launch("");
    EXPECT_THAT(support::errorHits(host.journal()), ElementsAre("Missing ads url for store 'google'."));
}

TEST_F(AdsTest, InterstitialsSkipTheFirstRequestsEverAndKeepTheirDistance) {
    // Both screens share the rules below, but Always is exempt from the cut-off time.
    constexpr auto kScreens = R"("Shop": {}, "Always": {"ignoreCutOff": true})";
    constexpr auto kRules = R"("interstitial": {"showAfterCalls": 2, "cutOffTimer": 60})";
    launchDrawn(kScreens, kRules);
    EXPECT_FALSE(request("Shop"));
    // The count of requests outlives a launch: the first was refused before it, the second is
    // refused here, and the third exceeds showAfterCalls of 2 and gets its ad.
    launchDrawn(kScreens, kRules);
    EXPECT_FALSE(request("Shop"));
    EXPECT_TRUE(request("Shop"));
    host.wait(30s);
    EXPECT_FALSE(request("Shop"));
    EXPECT_TRUE(request("Always"));
    // Each request adds 3 seconds. Shop's own ad is now 30 + 3 + 3 + 40 + 3 = 79 seconds old, past
    // the limit of 60, but the one for Always is only 43 seconds old. After the next refusal and
    // wait it is 43 + 3 + 20 = 66, and Shop may show again.
    host.wait(40s);
    EXPECT_FALSE(request("Shop")) << "the other screen restarted the clock";
    host.wait(20s);
    EXPECT_TRUE(request("Shop"));
}

TEST_F(AdsTest, AnUnknownTagShowsAnAdThreeTimesInTen) {
    launchDrawn();
    // A tag outside the configuration has nothing loaded until it is first asked for.
    EXPECT_FALSE(ads().hasInterstitialReadyForScreen("Other"));
    ads().showInterstitial("Other");
    // Drops the display that is waiting for its ad. The ad itself still arrives and is ready
    // afterwards.
    ads().ignorePendingInterstitial();
    host.wait(3s);
    EXPECT_EQ(host.logged("Display aborted due to ignore pending"), 1);
    EXPECT_TRUE(ads().hasInterstitialReadyForScreen("Other"));
    int shown = 0;
    for (int i = 0; i < 100; ++i)
        shown += request("Other");
    // A hundred draws at 0.3 average 30 with a standard deviation of about 4.6, so 17 to 43 leaves
    // room for chance.
    EXPECT_NEAR(shown, 30, 13);
}

TEST_F(AdsTest, AnInterstitialShowsWhenItArrivesAndKeepsAVideoOut) {
    // With this priority the ad is not loaded ahead, despite the wait in launchDrawn. The request
    // below answers true first and the ad appears later.
    launchDrawn(R"("Shop": {"initialLoadPriority": -1})");
    hear(kBVWillBlockUI);
    hear(kBVInterstitialClosedEvent);
    EXPECT_TRUE(ads().showInterstitial("Shop"));
    EXPECT_FALSE(showsInterstitial());
    host.wait(3s);
    EXPECT_TRUE(host.showsText("Dummy Interstitial Ad\nShop"));
    // The video is refused while the interstitial is up, and its verdict is false.
    playVideo();
    host.wait(50ms);
    EXPECT_THAT(verdicts, ElementsAre(false));
    // A tap on the ad itself opens its link and also closes it, as the closing event in heard
    // shows.
    host.tap({160, 400});
    EXPECT_THAT(openedUrls(), ElementsAre("https://example.test/"));
    EXPECT_THAT(heard, ElementsAre("kBVWillBlockUI", "closedInterstitial"));
}

TEST_F(AdsTest, DebugModeNeedsBothSwitchesAndShutsOutTheRealNetworks) {
    for (const bool debugBuild : {false, true}) {
        const ScriptedAdPlugin& real = plugIn("BVNAppLovin");
        config.configBV.debug = debugBuild;
        // The served switch is on in both rounds, so the build's switch decides: without it the
        // real plug-in gets the calls, with it the dummy banner shows and the real one is left
        // alone.
        launch(entry("applovin", "banner"), "", R"("debug": true)");
        ads().showBanner();
        EXPECT_EQ(showsBanner(), debugBuild);
        EXPECT_EQ(real.calls.empty(), debugBuild);
        // The banner does not survive a suspension.
        host.runtime().suspend();
        host.runtime().resume();
        EXPECT_FALSE(ads().showingBanner());
    }
}

TEST_F(AdsTest, TheOverlaySellsTheRemovalOfAdsUntilItIsOwned) {
    config.ads->removeAdsProductName = "removal";
    // Buying the product grants one noAds credit, the same credit that stops banners and
    // interstitials.
    config.products = [](auto&) { return BVProductsConfig{{.name = "removal", .purchaseCredits = {{"noAds", 1}}}}; };
    launch("");
    library->scenes().showOverlay(BVAdsOverlay::kPath);
    host.savePicture("ads/overlay");
    host.tapText("Remove Ads");
    host.wait(1s);
    host.dialogs().answer(1);
    host.wait(1s);
    EXPECT_FALSE(library->scenes().hasOverlay());

    // Adds the credit directly, so the second half does not depend on what the purchase granted.
    library->credits().addCredits("noAds");
    library->scenes().showOverlay(BVAdsOverlay::kPath);
    EXPECT_FALSE(host.showsText("Remove Ads"));
    // A tap by position, since the offer is gone. It closes the overlay without a purchase.
    host.tap({302, 462});
    EXPECT_FALSE(library->scenes().hasOverlay());
}

TEST_F(AdsTest, AnHtmlAdOpensOutsideLinksAndReadsOnlyTemporaryFiles) {
    launch("");
    // The first file lies where the ad may read. The link in it climbs out to the second, in
    // Documents, whose text must not appear.
    host.runtime().files().write("more.html", engine::Directory::Temporary, "Second page <a href='../x.html'>Peek</a>");
    host.runtime().files().write("x.html", engine::Directory::Documents, "Private");
    // The markup is untidy on purpose: a run of spaces that must shrink to one, an escaped
    // ampersand that must be decoded in the opened link, and a tag in capitals.
    server.reply("/ad", {.body = R"(<style>p{}</style><p>Buy   hats</p><a href="https://hats.test/?a=1&amp;b=2">Shop</a>
                                    <A href="more.html">More</A>)"});
    BVInterstitialHTML ad(library->core());
    ad.init(
        {{"requestUrl", server.url("/ad")}, {"requestType", "POST"}, {"requestParams", {{"q", "a b&\n"}}}},
        [this] { heard.emplace_back("click"); }, [this] { heard.emplace_back("close"); });
    const auto show = [&] {
        ad.showInterstitial("", [this](bool loaded) { verdicts.push_back(loaded); });
        awaitPage();
    };
    const auto follow = [&](std::string_view link) {
        host.tapText(link);
        awaitPage();
    };
    show();
    // The space becomes a plus, the ampersand %26 and the line feed %0D%0A. An ampersand also
    // follows the last parameter.
    EXPECT_EQ(server.requests().back().body, "q=a+b%26%0D%0A&");
    EXPECT_THAT(host.texts(), Contains("Buy hats"));
    host.savePicture("ads/html");
    follow("Shop");
    show();
    follow("More");
    follow("Peek");
    server.reply("/ad", {.status = 500});
    show();
    EXPECT_THAT(host.texts(), IsEmpty());
    EXPECT_THAT(heard, ElementsAre("click", "close"));
    EXPECT_THAT(openedUrls(), ElementsAre("https://hats.test/?a=1&b=2"));
    EXPECT_THAT(verdicts, ElementsAre(true, true, false));
}

TEST_F(AdsTest, ACachedHtmlAdShowsWithoutARequestUntilCachingFails) {
    launch("");
    server.reply("/ad", {.body = "Buy hats"});
    BVInterstitialHTML ad(library->core());
    // With no requestType the parameters go into the address of a GET, and the number 2 is written
    // as text.
    ad.init({{"requestUrl", server.url("/ad")}, {"requestParams", {{"q", "a b"}, {"size", 2}}}}, {}, {});
    const auto shows = [&] {
        ad.showInterstitial("", {});
        awaitPage();
        const bool shown = host.showsText("Buy hats");
        tapClose();
        return shown;
    };
    ad.cacheScreen("");
    awaitPage();
    EXPECT_EQ(server.requests().back().method + " " + server.requests().back().target, "GET /ad?q=a+b&size=2&");
    // From here the server fails, so a page that shows comes from the cache. Two showings in a row
    // prove that the first does not use it up.
    server.reply("/ad", {.status = 500});
    EXPECT_TRUE(shows());
    EXPECT_TRUE(shows());
    // A failed refresh also discards the page cached before, so the next showing has nothing to
    // fall back on.
    ad.cacheScreen("");
    awaitPage();
    EXPECT_FALSE(shows());
}

TEST_F(AdsTest, TheWebViewAsksBeforeEachPageAndReportsFailures) {
    server.reply("/", {.body = "<a href='/no'>Refused</a> <a href='file:///etc/hostname'>Local</a>"});
    // The view calls this before a page and again when one fails, then with an error code.
    // Returning false refuses the page.
    const auto ask = [this](const engine::WebRequest& request) {
        heard.push_back(request.errorCode ? std::to_string(*request.errorCode) : request.url);
        return !request.url.ends_with("/no");
    };
    auto view = host.runtime().device().get<engine::WebViews>().showWebView({{0, 44, 320, 480}, server.url("/"), ask});
    for (const char* link : {"Refused", "Local"}) {
        awaitPage();
        host.tapText(link);
    }
    awaitPage();
    // The refused page is asked about but not requested, hence the single request below. The local
    // file is allowed by the callback, yet ends in an error.
    EXPECT_THAT(heard, ElementsAre(server.url("/"), server.url("/no"), "file:///etc/hostname", "-1009"));
    EXPECT_THAT(server.requests(), SizeIs(1));
    // Letting go of the view takes its page off the screen.
    view.reset();
    EXPECT_THAT(host.texts(), IsEmpty());
}

using AdsGallery = AdsTest;

// The alias gives the pictures a suite name of their own on the same fixture.
TEST_F(AdsGallery, TheDrawnAds) {
    launchDrawn(R"("PartyUpgradablesScreen": {})");
    ads().setBannerAnchorPoint(BVAds::bottomCenter);
    ads().setBannerPosition({160, 480});
    ads().showBanner();
    // Anchored at its bottom centre on (160, 480), a banner of 320 by 50 starts at 160 - 160 = 0
    // and 480 - 50 = 430.
    EXPECT_EQ(host.stage().children().back()->position(), (Point{0, 430}));
    host.savePicture("ads/banner");
    ads().showInterstitial("PartyUpgradablesScreen");
    host.savePicture("ads/interstitial");
    tapClose();
    playVideo();
    host.wait(2300ms);
    host.savePicture("ads/video");
    // Together with the 2.3 seconds before, this passes the point where the reward is earned.
    host.wait(3s);
    host.savePicture("ads/video-watched");
}

}  // namespace
}  // namespace bvkit
