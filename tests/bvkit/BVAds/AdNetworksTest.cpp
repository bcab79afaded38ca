/*
 * Runs the ad library against scripted plug-ins and a reply from the loopback server, and checks
 * which plug-in is asked for what, in which order and how often. A test provides its plug-ins,
 * launches with a list of networks, then alternates plug-in reports, requests to the library and
 * waits of the test host. The waits are part of the cases: reports made back to back test
 * something else than reports with time between them. Expected call lists are mostly exact, so an
 * extra request fails a test as surely as an absent one.
 */
#include "AdsFixture.hpp"
#include "bvkit/BVAds/BVNetworkLoader.hpp"
#include "bvkit/BVAds/BVNetworkOrdering.hpp"
#include "bvkit/BVCore/BVNativeInfo.hpp"
#include "bvkit/BVInteraction/BVMoreGames.hpp"
#include "bvkit/BVNatives/BVLeadbolt.hpp"
#include "engine/core/Random.hpp"

namespace bvkit {
namespace {

using namespace testing;

// Holds identifiers for several networks at once, so one text serves them all and each adapter
// picks its own. There is no interstitial identifier for tablets, which the tablet case of mopub
// relies on.
constexpr auto kParams = R"("weight": 1, "networkParams": {"appId": "app", "appSignature": "sig", "devId": "dev",
    "appToken": "token", "appSecret": "secret", "bannerId": "b", "phoneBannerId": "pb", "phoneInterstitialId": "pi",
    "tabletBannerId": "tb"})";
// Without a weight a network is not drawn to go first and serves as a fallback. The text also
// lacks the signature and developer identifiers that some networks need.
constexpr auto kFallbackOnly = R"("networkParams": {"appId": "app"})";

class AdNetworksTest : public AdsFixture {
protected:
    /// Gives the plug-ins that it will hand out.
    std::pair<ScriptedAdPlugin&, ScriptedAdPlugin&> plugInFactory() {
        struct Factory final : engine::AdPluginFactory {
            // Counts before naming, so the first two plug-ins asked for are "made1" and "made2",
            // the names provided below.
            std::string create() override { return "made" + std::to_string(++made); }
            int made = 0;
        };
        host.runtime().device().provide<engine::AdPluginFactory>(std::make_shared<Factory>(), "BVNAdXFactory");
        return {plugIn("made1"), plugIn("made2")};
    }
    void awayFor(Seconds time) {
        // The time passes while the runtime is suspended, and the short wait after resuming gives
        // the library frames in which to notice it.
        host.runtime().suspend();
        host.away(time);
        host.runtime().resume();
        host.wait(100ms);
    }
    void listenToBackKey() {
        subscriptions.push_back(library->backKey().insertBackKeyListener([this] { heard.emplace_back("back"); }));
    }
};

// Launches once per network and device class and compares the first call, the banner's format and
// its top left corner. Each round provides new plug-ins, so the calls read are those of its own
// launch. The adx case provides "made1" a second time, after the factory's pair, and expects the
// calls on that later one.
TEST_F(AdNetworksTest, EachBannerNetworkGetsItsIdentifiersSizeAndPlace) {
    struct Case {
        const char *name, *plugin;
        bool tablet;
        const char *init, *format;
        Size size;
    };
    // A dash stands for an identifier, device class or size name that the adapter leaves unset.
    // The tablet case of mopub expects "banner" as its very first call, so no init may come before
    // it.
    const Case cases[]{
        {"amazon", "BVNAmazonAds", false, "init app", "- phone smallBanner", {320, 50}},
        {"amazon", "BVNAmazonAds", true, "init app", "- tablet smallBanner", {600, 90}},
        {"adx", "made1", true, "init b -", "- - smallBanner", {480, 60}},
        {"inmobi", "BVNInMobi", false, "init app", "- - phone", {320, 50}},
        {"inmobi", "BVNInMobi", true, "init app", "- - smallBanner", {468, 60}},
        {"mmedia", "BVNMMedia", true, "init b -", "- tablet smallBanner", {480, 60}},
        {"mopub", "BVNMoPub", false, "init pi store", "pb phone -", {320, 50}},
        {"mopub", "BVNMoPub", true, "banner", "tb tablet -", {728, 90}},
        {"smaato", "BVNSmaato", true, "init 123456789 tb", "- tablet -", {728, 90}},
        {"startapp", "BVNStartApp", false, "init dev app", "- - smallPortrait", {320, 50}},
        {"startapp", "BVNStartApp", true, "init dev app", "- - largePortrait", {768, 90}},
        {"applovin", "BVNAppLovin", true, "init", "- - -", {320, 50}},
    };
    config.configBV.appstoreID = "store";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plugInFactory();
        const ScriptedAdPlugin& plugin = plugIn(c.plugin);
        // The height decides between tablet and phone: 9 inches must give the tablet fields and 4
        // the phone fields.
        host.runtime().device().info.heightInInches = c.tablet ? 9 : 4;
        launch(entry(c.name, "banner", kParams));
        ads().setBannerAnchorPoint(BVAds::bottomCenter);
        ads().setBannerPosition({160, 480});
        ads().showBanner();

        const BVNativeInfo measures(library->core());
        const Size size = measures.convertLumoraSizeToNative(c.size);
        // The anchor is the middle of the bottom edge, so the corner lies half a width to the left
        // and a full height up. A native size of 320 by 50 would give (0, 430).
        const Point corner{160 - size.width / 2, 480 - size.height};
        EXPECT_EQ(plugin.calls.at(0), c.init);
        EXPECT_EQ(plugin.bannerFormat, c.format);
        // One network expects the corner unconverted, the others in native points. The std::string
        // makes this a comparison of text, not of pointers.
        EXPECT_EQ(plugin.bannerAt,
                  c.name == std::string("amazon") ? corner : measures.convertLumoraPointToNative(corner));
    }
}

// A network whose set-up throws must not stop the ones after it in the list: applovin comes last
// and still gets the banner. The tablet height matters, as it makes inmobi read tabletBannerSize
// with its unknown value.
TEST_F(AdNetworksTest, ANetworkThatCannotStartIsReportedAndLeftOut) {
    host.runtime().device().info.heightInInches = 9;
    plugIn("BVNInMobi");
    const ScriptedAdPlugin& sound = plugIn("BVNAppLovin");
    launch(entry("mmedia", "banner") + "," + entry("startapp", "banner", kFallbackOnly) + "," +
           entry("chartboost", "moreGames", kFallbackOnly) + "," +
           entry("inmobi", "banner", R"("networkParams": {"appId": "a", "tabletBannerSize": "huge"})") + "," +
           entry("applovin", "banner"));
    EXPECT_THAT(host.takeUnhandledErrors(),
                ElementsAre(HasSubstr("BVMMedia requires at least a bannerId or an interstitialId"),
                            HasSubstr("BVChartboost - missing app info"),
                            HasSubstr("unknown bannerSize: huge (tablet: true, info.tabletBannerSize: huge)")));
    EXPECT_EQ(host.logged("Couldn't load module or failed to initialize."), 3);
    // The only entry for more games was chartboost, which failed for want of its app details.
    EXPECT_FALSE(ads().hasMoreGamesNetwork());
    ads().showBanner();
    EXPECT_EQ(sound.count("banner"), 1);
}

// Builds a loader and an ordering of its own, as the launch without networks only supplies the
// core, the back key and the random generator.
TEST_F(AdNetworksTest, TheDrawnNetworkLeadsAndTheFallbacksFollowByPriority) {
    launch("");
    BVNetworkLoader loader({library->core(), library->backKey()});
    const auto ranked = [&](const char* name, NetworkRank rank) {
        loader.getInstance(name)->addConfiguration(AdType::Interstitial, rank);
        return loader.getInstance(name);
    };
    // Numbered names of adx give separate instances, whereas "mopub-2" below must be the same
    // object as "mopub".
    auto *heavy = ranked("adx-1", {3, 0}), *light = ranked("adx-2", {1, 2}), *spare = ranked("mopub", {5, 1});
    // On this screen the weight of 0 replaces the 5, so spare is never drawn to lead and can only
    // follow.
    spare->addExtraConfiguration(AdType::Interstitial, "Shop", {.weight = 0});
    EXPECT_EQ(loader.getInstance("mopub-2"), spare);

    // The network that is listed twice must still appear once in an order.
    BVNetworkOrdering ordering(host.runtime().random(), AdType::Interstitial, "Shop", {light, heavy, spare, spare});
    std::map<NetworkList, int> draws;
    for (int i = 0; i < 1000; ++i)
        ++draws[ordering.generateNewOrderedNetworkList()];
    // Heavy leads with weight 3 of 4 in all, about 750 draws of 1000, and light in the rest.
    // Fallbacks follow from the lower priority number up, spare with 1 before light with 2. Heavy
    // has priority 0 and so never follows light.
    EXPECT_THAT(draws, UnorderedElementsAre(Pair(ElementsAre(heavy, spare, light), AllOf(Gt(700), Lt(800))),
                                            Pair(ElementsAre(light, spare), _)));
}

// The first network carries a weight and leads, the second is its fallback. Numeric identifiers
// are accepted too: 2 arrives as the text "2".
TEST_F(AdNetworksTest, ASlowNetworkIsJoinedByTheNextAndAnAdThatNeverClosesIsForgotten) {
    auto [slow, second] = plugInFactory();
    launch(entry("adx-1", "interstitial", R"("weight": 1, "networkParams": {"interstitialId": "one"})") + "," +
               entry("adx-2", "interstitial", R"("networkParams": {"interstitialId": 2})"),
           R"("Shop": {})");
    hear(kBVInterstitialClosedEvent);
    // After 4 seconds the fallback has been initialised but not yet asked for an ad. It joins
    // during the next 2 seconds.
    host.wait(4s);
    EXPECT_THAT(second.calls, ElementsAre("init - 2"));
    host.wait(2s);
    second.loaded(true, "");
    slow.loaded(true, "");
    host.wait(1s);

    // The fallback answered first, yet the leading network's ad is shown: order decides, not
    // speed.
    EXPECT_TRUE(ads().showInterstitial("Shop"));
    EXPECT_THAT(slow.calls, ElementsAre("init - one", "cache", "show"));
    // The ad on screen has reported no close, so a second one is refused. After 15 seconds it no
    // longer counts and the other network's ad may show.
    EXPECT_FALSE(ads().showInterstitial("Shop"));
    host.wait(15100ms);
    EXPECT_TRUE(ads().showInterstitial("Shop"));
    EXPECT_EQ(second.count("show"), 1);
    awayFor(45s);
    // Two ads were shown and neither plug-in reported a close, yet exactly one closed event is
    // heard.
    EXPECT_THAT(heard, SizeIs(1));

    slow.loaded(true, "");
    host.wait(1s);
    // A loaded ad is still offered after 7 hours away, and no longer after 9 more.
    awayFor(7h);
    EXPECT_TRUE(ads().hasInterstitialReadyForScreen("Shop"));
    awayFor(9h);
    EXPECT_FALSE(ads().hasInterstitialReadyForScreen("Shop"));
    EXPECT_EQ(slow.count("cache"), 3);
}

// Van is requested before Shop although it is listed second, because it has a load priority and
// Shop has none. The screen with probability 0 is never requested. One network is sent the names
// as written, the other in lower case.
TEST_F(AdNetworksTest, ScreensAreCachedInTurnUnderTheNetworksOwnSpelling) {
    for (const auto& [name, pluginName, van, shop] : {std::tuple{"chartboost", "BVNChartboost", "Van", "Shop"},
                                                      std::tuple{"playhaven", "BVNPlayhaven", "van", "shop"}}) {
        ScriptedAdPlugin& plugin = plugIn(pluginName);
        launch(entry(name, "interstitial", kParams),
               R"("Shop": {}, "Van": {"initialLoadPriority": 5}, "No": {"prob": 0})");
        // Long enough for the unanswered request for Van to lapse and the one for Shop to follow.
        host.wait(16s);
        // Too late for its own screen, and no answer for the next.
        plugin.loaded(true, van);
        EXPECT_FALSE(ads().hasInterstitialReadyForScreen("Shop"));
        plugin.loaded(true, shop);
        EXPECT_TRUE(ads().hasInterstitialReadyForScreen("Shop"));
        EXPECT_TRUE(ads().showInterstitial("Van"));
        const std::string cache = "cache", show = "show";
        EXPECT_THAT(plugin.calls, ElementsAre(StartsWith("init "), cache + van, cache + shop, show + van));
    }
}

/// How many numbers the game's generator has drawn since it was `earlier`.
int drawsSince(engine::Random earlier, const engine::Random& now) {
    // Steps its own copy of the old generator until it produces the same numbers as the current
    // one. After three draws the third step matches, and the result is 3.
    for (int draws = 0; draws < 100'000; ++draws, earlier.uniform()) {
        // Both are copied so that comparing draws nothing from either. Two numbers in a row must
        // agree, so that one chance match does not end the search.
        engine::Random ahead = earlier, current = now;
        if (ahead.uniform() == current.uniform() && ahead.uniform() == current.uniform()) return draws;
    }
    // No match within 100,000 draws. The caller has to rule out -1 itself, since it would pass an
    // upper limit.
    return -1;
}

// Each screen that is set up draws its networks' order, so the draws count the screens set up.
TEST_F(AdNetworksTest, AReplyOfManyScreensSetsUpOnlyThoseInUseAndQueuesThemByPriority) {
    ScriptedAdPlugin& plugin = plugIn("BVNChartboost");
    std::string screens = R"("Bar": {"initialLoadPriority": 2}, "Van": {"initialLoadPriority": 1},
                             "Rare": {"initialLoadPriority": -1, "networks": []})";
    // A negative load priority keeps these screens out of the initial queue, so they may be set up
    // only when used.
    for (int index = 0; index < 20'000; ++index)
        screens += fmt::format(R"(, "s{}": {{"initialLoadPriority": -1, "prob": 0}})", index);
    const engine::Random before = host.runtime().random();
    launch(entry("chartboost", "interstitial", kParams), screens);
    // Setting up all of them would take at least 20,000 draws, which the search can still count,
    // so the limit of 10 would catch it.
    EXPECT_THAT(drawsSince(before, host.runtime().random()), AllOf(Ge(0), Lt(10)));
    // Among the given priorities the lower number goes first: Van with 1, then Bar with 2 once Van
    // has its answer.
    EXPECT_THAT(plugin.calls, ElementsAre(StartsWith("init "), "cacheVan"));

    plugin.loaded(true, "Van");
    host.wait(50ms);
    EXPECT_TRUE(ads().hasInterstitialReadyForScreen("Van"));
    EXPECT_FALSE(ads().hasInterstitialReadyForScreen("s19999"));
    EXPECT_THAT(plugin.calls, ElementsAre(StartsWith("init "), "cacheVan", "cacheBar"));
    // Both calls succeed without any ad, and the plug-in's list below shows that neither screen
    // reached it.
    EXPECT_TRUE(ads().showInterstitial("Rare"));
    EXPECT_TRUE(ads().showInterstitial("s19999"));
    plugin.loaded(true, "Bar");
    host.wait(100ms);
    EXPECT_EQ(host.logged("No networks configured for Rare"), 1) << "defined as the reply says";
    EXPECT_THAT(plugin.calls, ElementsAre(StartsWith("init "), "cacheVan", "cacheBar"))
        << "a screen of probability 0 is never cached";
}

// The first network fails, so the fallback supplies the video. It then reports the close twice,
// and the reward and the end of the silence must still come once each.
TEST_F(AdNetworksTest, AVideoPaysOnceAndEndsTheSilenceWhateverThePluginReports) {
    ScriptedAdPlugin &failing = plugIn("BVNChartboost"), &plugin = plugIn("BVNAppLovin");
    launch(entry("chartboost", "incentivizedInterstitial", kParams) + "," +
           entry("applovin", "incentivizedInterstitial", kFallbackOnly));
    hear(kBVAdsDidStopVideo);
    failing.videoLoaded(false);
    host.wait(50ms);
    plugin.videoLoaded(true);
    playVideo();
    plugin.videoStarted();
    plugin.videoClosed(true);
    plugin.videoClosed(true);
    EXPECT_THAT(plugin.calls, ElementsAre("init", "cacheVideo", "showVideo"));
    EXPECT_THAT(verdicts, ElementsAre(true));
    EXPECT_THAT(heard, SizeIs(1));
}

TEST_F(AdNetworksTest, SilentVideoNetworksAreJoinedAfterTwoMinutesAndGivenUpAfterFour) {
    ScriptedAdPlugin &first = plugIn("BVNChartboost"), &second = plugIn("BVNAppLovin");
    launch(entry("chartboost", "incentivizedInterstitial", kParams) + "," +
           entry("applovin", "incentivizedInterstitial", kFallbackOnly));
    // Asks whether a video is available, gives the library a moment, then returns how often each
    // network has been asked to cache one.
    const auto requestsAfter = [&](Seconds time) {
        host.wait(time);
        EXPECT_FALSE(ads().hasIncentivizedOfferAvailable());
        host.wait(50ms);
        return std::pair(first.count("cacheVideo"), second.count("cacheVideo"));
    };
    // The counts are read at about 119, 121, 359 and 361 seconds. The second network joins after
    // 120, and the first is asked anew only after 360, which is 240 from then.
    EXPECT_THAT(requestsAfter(119s), testing::Pair(1, 0));
    EXPECT_THAT(requestsAfter(2s), testing::Pair(1, 1));
    EXPECT_THAT(requestsAfter(238s), testing::Pair(1, 1));
    EXPECT_THAT(requestsAfter(2s), testing::Pair(2, 1));

    first.videoLoaded(true);
    // Offers are requested at 0, 59 and 61 seconds without any close, and a single false verdict
    // comes of the three.
    playVideo();
    host.wait(59s);
    playVideo();
    host.wait(2s);
    playVideo();
    host.wait(50ms);
    EXPECT_THAT(verdicts, ElementsAre(false)) << "a video that never closes is in the way for a minute only";
}

// This network makes no loaded report here: the library learns of a video by asking
// hasInterstitialReady, which answers with the ready flag. No cache call is expected either.
TEST_F(AdNetworksTest, OneVideoServesWhicheverPlacementComesFirst) {
    ScriptedAdPlugin& plugin = plugIn("BVNVungle");
    plugin.ready = true;
    launch(entry("vungle", "interstitial", kParams) + "," + entry("vungle", "incentivizedInterstitial", kParams),
           R"("Shop": {})");
    host.wait(100ms);
    // The video was already noted in the wait before, so Shop still counts as ready. Playing it
    // for the offer then takes it from Shop as well.
    plugin.ready = false;
    EXPECT_TRUE(ads().hasInterstitialReadyForScreen("Shop"));
    playVideo();
    EXPECT_FALSE(ads().hasInterstitialReadyForScreen("Shop"));
    host.wait(100ms);
    plugin.ready = true;
    plugin.videoClosed(true);
    host.wait(100ms);
    EXPECT_TRUE(ads().showInterstitial("Shop"));
    plugin.closed();
    // No frames have run since the interstitial used up the video, so this offer gets false
    // although the flag is still true.
    playVideo();
    host.wait(50ms);
    EXPECT_THAT(plugin.calls, ElementsAre("init app", "showVideo", "showShop"));
    EXPECT_THAT(verdicts, ElementsAre(true, false));
}

// Of three presses of the back key, the game's listener hears one. The first goes to the network's
// open screen, and the second follows the interstitial's close with no wait between.
TEST_F(AdNetworksTest, TheBackKeyBelongsToTheNetworkWhileItsScreenIsUp) {
    ScriptedAdPlugin &games = plugIn("BVNChartboost"), &core = plugIn("BVNMobileCore");
    launch(entry("chartboost", "moreGames", kParams) + "," + entry("mobilecore", "interstitial"), R"("Shop": {})",
           R"("moreGames": {"cache": true})");
    listenToBackKey();
    hear(kMoreGamesClosedNotification);
    library->moreGames().open();
    EXPECT_FALSE(host.showsText("More Games")) << "the network takes the place of the page";
    host.back();
    games.moreGamesClosed();
    EXPECT_THAT(games.calls, ElementsAre("init app sig", "cacheMoreGames", "moreGames", "back"));

    core.loaded(true, "");
    ads().showInterstitial("Shop");
    core.closed();
    host.back();
    host.wait(50ms);
    host.back();
    EXPECT_THAT(heard, ElementsAre("kMoreGamesClosedNotification", "back"));
}

TEST_F(AdNetworksTest, BannersFallBackOnceEachAndCycleDespiteLateAnswers) {
    ScriptedAdPlugin &drawn = plugIn("BVNAppLovin"), &spare = plugIn("BVNInMobi");
    launch(entry("applovin-2", "banner") + "," + entry("inmobi", "banner", kFallbackOnly));
    ads().showBanner();
    // The last failure comes from a network already given up, and must not start another round.
    for (ScriptedAdPlugin* plugin : {&drawn, &spare, &drawn}) {
        plugin->bannerLoaded(false);
        host.wait(50ms);
    }
    host.wait(60s);
    EXPECT_THAT(drawn.calls, ElementsAre("init", "banner", "hide", "banner", "hide"));
    EXPECT_THAT(spare.calls, ElementsAre("init app", "banner", "hide"));

    ads().setBannerPosition({});
    // With no answer from the first network, 16 seconds are enough for the fallback to be asked.
    // The late failure after its success must not disturb it.
    host.wait(16s);
    spare.bannerLoaded(true);
    drawn.bannerLoaded(false);
    // A loaded banner stays for about 30 seconds: it is still there after 29 and replaced by 31.
    host.wait(29s);
    EXPECT_EQ(spare.calls.back(), "banner");
    host.wait(2s);
    EXPECT_EQ(drawn.count("banner"), 4);

    ads().setBannerPosition({});
    EXPECT_EQ(drawn.count("banner"), 4) << "it waits for the load in flight";
    // One report is for the load in flight, the other for the load that the new position was
    // waiting to start, the fifth.
    drawn.bannerLoaded(true);
    drawn.bannerLoaded(true);
    drawn.block();
    host.wait(60s);
    EXPECT_EQ(drawn.count("banner"), 5) << "an opened banner is not cycled";
}

TEST_F(AdNetworksTest, ABannerThatIsHiddenJustAsItsLoadFailsGetsNoFallback) {
    ScriptedAdPlugin &drawn = plugIn("BVNAppLovin"), &spare = plugIn("BVNInMobi");
    launch(entry("applovin", "banner") + "," + entry("inmobi", "banner", kFallbackOnly));
    ads().showBanner();
    // No wait separates the failure from the hiding, so the fallback has not been asked yet and
    // must be dropped.
    drawn.bannerLoaded(false);
    ads().hideBanner();
    host.wait(1s);
    EXPECT_EQ(spare.count("banner"), 0);

    ads().showBanner();
    EXPECT_EQ(drawn.count("banner"), 2) << "no lock is left";
}

TEST_F(AdNetworksTest, TheOlderNetworkStartsOnceAndReportsOnlyInterstitials) {
    struct Plugin final : engine::LegacyAdPlugin {
        void init(const std::string& appId) override { calls += appId; }
        void registerAdsLoadedCallback(std::function<void(bool, const std::string&)> given) override { report = given; }
        void registerFakeSuspend(Callback) override {}
        // Recorded so that the exact text expected below also proves that it was not called.
        void interstitialEnabled(bool) override { calls += " enable"; }
        void cacheInterstitial() override { calls += " cache"; }
        void showInterstitial() override { calls += " show"; }
        std::string calls;
        std::function<void(bool, const std::string&)> report;
    };
    const auto plugin = std::make_shared<Plugin>();
    host.runtime().device().provide<engine::LegacyAdPlugin>(plugin, "BVNLeadbolt");
    launch("");
    BVLeadbolt network(library->core());
    for (const char* appId : {"first", "second"})
        network.init({{"appId", appId}}, {}, {});
    network.cacheScreen("");
    network.showInterstitial("", [this](bool loaded) { verdicts.push_back(loaded); });
    // Must be ignored: if it counted, a false verdict would stand before the true one. The
    // callback is there to call only because init has registered it.
    plugin->report(false, "banner");
    plugin->report(true, "interstitial");
    EXPECT_EQ(plugin->calls, "first cache show");
    EXPECT_THAT(verdicts, ElementsAre(true));
}

}  // namespace
}  // namespace bvkit
