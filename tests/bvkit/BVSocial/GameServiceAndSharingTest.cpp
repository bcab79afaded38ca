#include <gmock/gmock.h>

#include "../BVShop/ShopRig.hpp"
#include "bvkit/BVNatives/BVMail.hpp"
#include "bvkit/BVPluginWrappers/BVGooglePlus.hpp"
#include "bvkit/BVSocial/BVAchievementsDisplay.hpp"
#include "bvkit/BVSocial/BVAchievementsReporter.hpp"
#include "bvkit/BVSocial/BVFB.hpp"
#include "bvkit/BVSocial/BVGameNetwork.hpp"
#include "bvkit/BVSocial/BVHighScoresManager.hpp"
#include "bvkit/BVSocial/BVShare.hpp"
#include "bvkit/BVSocial/BVTwitter.hpp"
#include "bvkit/BVStyle/BVStyle.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/PlusOne.hpp"
#include "host/StandIns/DialogStandIn.hpp"
#include "host/StandIns/GameServiceStandIn.hpp"
#include "support/JournalLines.hpp"
#include "support/SocialRig.hpp"

namespace bvkit {
namespace {

using host::StandInService;
using support::SocialRig;
using testing::ElementsAre;
using testing::IsEmpty;

BVLibraryConfig buildFor(const BVStore& store, bool debug = false) {
    BVLibraryConfig config = SocialRig::defaultConfig();
    config.configBV.store = store;
    config.configBV.debug = debug;
    return config;
}

// The returned callable keeps the two pointers, not copies of the texts, so the texts must live
// until the rig has run it; the callers pass literals.
auto onPlatform(const char* name, const char* version = "9") {
    return [=](engine::Device& device) {
        device.info.platformName = name;
        device.info.platformVersion = version;
    };
}

// The base builds core and library before the network member uses them, so the service's first
// requests are already in the journal when a test begins.
struct GameServiceRig : SocialRig {
    explicit GameServiceRig(const BVStore& store = {.google = true}, const support::TestOptions& options = {})
        : SocialRig(buildFor(store), options, [](engine::Device& device) {
              device.provide<engine::StoreService>(std::make_shared<ScriptedAppleStore>());
          }) {}

    /// What the service was asked since the last time.
    std::vector<std::string> asked() {
        // Answers and repeated requests arrive over time, so the host runs for a moment before the
        // journal is read. The lines are copied before take() empties it, and the next call
        // therefore sees new requests only.
        host.wait(100ms);
        auto lines = support::journalLines(host.journal(), "gameService", {"request", "id", "value"});
        host.journal().take();
        return lines;
    }
    void setService(StandInService service) {
        // The cast to a reference throws if the device holds another kind of game service, rather
        // than leaving the mode silently unchanged.
        dynamic_cast<host::GameServiceStandIn&>(core.runtime.device().get<engine::GameService>()).setService(service);
    }

    // In each id pair the first entry is used on the Apple build and the second on the Google
    // build. The multiplier is applied on Google only: 12.5 is posted as 1250 there and as 12.5 on
    // Apple.
    BVGameNetwork network{core,
                          library.settings(),
                          {.achievements = {{"first", {"gc.first", "g.first"}}},
                           .leaderboards = {{"time", {.ids = {"gc.time", "g.time"}, .multiplier = 100}}}}};
};

TEST(GameNetwork, SendsAnUnlockAgainUntilTheServiceConfirmsIt) {
    GameServiceRig rig;
    EXPECT_THAT(rig.asked(), ElementsAre("init|google", "login"));
    int answers = 0;
    rig.setService(StandInService::Failing);
    // The service refuses this unlock, yet it counts as unlocked locally and stays due. The flag
    // true is kept with it, as the repeated request below shows.
    rig.network.unlockAchievement(
        "first", [&] { ++answers; }, true);
    // An id missing from the configuration sends no request, and its state later reads as nullopt
    // rather than false.
    rig.network.unlockAchievement("unknown", [&] { ++answers; });
    rig.network.login();
    EXPECT_THAT(rig.asked(), ElementsAre("unlock|g.first|true", "login"));
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(rig.network.isAchievementUnlocked("first"), true);
    EXPECT_EQ(rig.network.isAchievementUnlocked("unknown"), std::nullopt);

    rig.setService(StandInService::Working);
    // A new init logs in and then sends the unconfirmed unlock again. Once the working service has
    // confirmed it, a further unlock of the same achievement sends nothing.
    rig.network.init();
    EXPECT_THAT(rig.asked(), ElementsAre("init|google", "login", "unlock|g.first|true"));
    rig.network.unlockAchievement("first");
    rig.network.resetAchievements();
    EXPECT_THAT(rig.asked(), IsEmpty());
}

TEST(GameNetwork, SpeaksToTheServiceOfTheBuildsStore) {
    // A reset is requested on the Apple build alone. The Amazon build sends neither unlocks nor
    // scores, and only Apple names the leaderboard to show.
    const std::pair<BVStore, std::vector<std::string>> cases[] = {
        {{.apple = true}, {"unlock|gc.first|false", "score|gc.time|12.5", "leaderboards|gc.time|Week", "reset"}},
        {{.google = true}, {"unlock|g.first|false", "score|g.time|1250", "leaderboards"}},
        {{.amazon = true}, {"leaderboards"}}};
    for (const auto& [store, expected] : cases) {
        GameServiceRig rig(store);
        rig.asked();
        rig.network.unlockAchievement("first");
        rig.network.postHighScore("time", 12.5);
        // A missing score is skipped without a request, while an unconfigured leaderboard throws.
        rig.network.postHighScore("time", std::nullopt);
        EXPECT_THROW(rig.network.postHighScore("other", 1), engine::Error);
        rig.network.showLeaderboard("time");
        rig.network.resetAchievements();
        EXPECT_EQ(rig.asked(), expected);
        // The reset also clears the local state on Apple; on the other two stores the achievement
        // stays unlocked, even on Amazon, where no unlock was sent.
        EXPECT_EQ(rig.network.isAchievementUnlocked("first"), !store.apple);
    }
    // On the simulator profile nothing is sent, and the unknown leaderboard that throws above is
    // ignored.
    GameServiceRig simulator({.google = true}, {.profile = host::Profile::Simulator});
    simulator.network.unlockAchievement("first");
    simulator.network.postHighScore("other", 1);
    EXPECT_THAT(simulator.asked(), IsEmpty());
}

TEST(HighScores, KeepTheLatestAndTheBestAndPostEachOne) {
    GameServiceRig rig;
    rig.asked();
    // A lower time sorts first, so the best race is the shortest one.
    const auto faster = [](const Json& a, const Json& b) { return a["time"] < b["time"]; };
    const BVHighScoresManagerConfig config{
        .filename = "scores.json",
        .categories = {{"points", {.size = 3, .initialScores = {5, 9}}},
                       {"race", {.sort = faster, .leaderboard = {{.id = "time", .key = "time"}}}}}};
    BVHighScoresManager scores(rig.library.settings(), rig.library.tableToDisk(), rig.network, config);
    // With room for three, the latest scores go from 5, 9 to 7, 5, 9 and then to 1, 7, 5, which
    // drops the 9. The best are chosen separately and keep 9, 7, 5. Both race times are posted,
    // multiplied by 100.
    for (const int value : {7, 1}) {
        scores.addScoreToCategory("points", value);
        scores.addScoreToCategory("race", {{"time", value}});
    }
    EXPECT_THAT(rig.asked(), ElementsAre("score|g.time|700", "score|g.time|100"));

    // A second manager over the same table store finds the saved scores and does not start again
    // from the initial ones.
    BVHighScoresManager later(rig.library.settings(), rig.library.tableToDisk(), rig.network, config);
    EXPECT_EQ(later.getScoresForCategory("points"), (ScoreList{1, 7, 5}));
    EXPECT_EQ(later.getHighScoresForCategory("points"), (ScoreList{9, 7, 5}));
    EXPECT_EQ(later.getHighScoresForCategory("race").at(0)["time"], 1);
}

// The reporter is not handed the manager; the two meet through the core. The network it reports to
// belongs to the base and therefore exists before it.
struct AchievementsRig : GameServiceRig {
    // All achievements made here share the id "first", so they lead to one and the same
    // achievement of the service.
    static Achievement forTaps(const char* title, double taps) {
        return {
            .conditions = {{"taps", {.value = taps}}},
            .info = {.title = title, .description = "Tap %{n} times", .descriptionOptions = {.values = {{"n", taps}}}},
            .achievementID = "first",
            .facebookURL = "https://game.test/a"};
    }

    // Styles and positions are overwritten here; other fields, such as displayNotification, keep
    // the caller's value.
    Ref<BVAchievementsDisplay> addDisplay(BVAchievementsDisplayConfig config = {}) {
        config.boxStyle = BoxStyle{.color = Color{0.3, 0.2, 0.6}};
        config.title = {.style = TextStyle{.size = 16}, .y = -10};
        config.description = {.style = TextStyle{.size = 12}, .y = 10};
        return host.stage().add<BVAchievementsDisplay>(library.style(), library.i18n(), manager, config);
    }

    BVAchievementsManager manager{
        core,
        library.tableToDisk(),
        library.settings(),
        library.analytics(),
        {.achievements = {forTaps("One", 1), forTaps("Two", 2), forTaps("Nine", 9)}, .achievementsBufferSize = 3}};
    BVAchievementsReporter reporter{core, network, library.fb()};
};

TEST(AchievementBanners, ShowOneAfterTheOtherInPlaceOfTheServicesOwn) {
    AchievementsRig rig;
    rig.asked();
    rig.addDisplay();
    // A value of 2 meets the conditions for 1 and 2 but not the one for 9, so two banners queue
    // up. The false in the request tells the service to leave the banner to the display.
    rig.manager.postEvent("taps", 2);
    EXPECT_THAT(rig.asked(), testing::Each("unlock|g.first|false"));
    rig.host.wait(1100ms);
    EXPECT_THAT(rig.host.texts(), ElementsAre("One", "Tap 1 times"));
    rig.host.wait(2500ms);
    EXPECT_THAT(rig.host.texts(), ElementsAre("Two", "Tap 2 times"));
    rig.host.wait(1500ms);
    EXPECT_THAT(rig.host.texts(), IsEmpty());
    EXPECT_THAT(rig.sdk->takeCalls(), IsEmpty()) << "the player has never logged in";
}

TEST(AchievementBanners, LeaveTheBannerToTheServiceWhenSwitchedOff) {
    AchievementsRig rig;
    rig.asked();
    const auto display = rig.addDisplay({.displayNotification = false});
    // This flag stands for an earlier login. Without it the reporter makes no Facebook call, as
    // the test above shows.
    rig.library.settings().write(kBVFBDidLogin, true);
    rig.manager.postEvent("taps", 1);
    EXPECT_THAT(rig.asked(), ElementsAre("unlock|g.first|true"));
    EXPECT_FALSE(display->localBounds());

    rig.sdk->grant({"public_profile", "publish_actions"});
    EXPECT_EQ(rig.sdk->takeCalls().back(), "POST me/achievements");
    EXPECT_EQ(rig.sdk->lastParams.fields["achievement"], "https://game.test/a");
}

TEST(Sharing, UsesTheSystemsScreenWhereThereIsOneAndTheSocialNetworkElsewhere) {
    const ShareRequest request{.message = "Play %{game}",
                               .messageOptions = {.values = {{"game", "it"}}},
                               .hashtags = {"a", "b"},
                               .url = "https://game.test",
                               .serviceName = "chat"};
    // Returns the text and service given to the system's screen, or, when share() returns false,
    // the Facebook description followed by the alert. An empty request throws on each platform.
    const auto shared = [&](const char* platform, const char* version) {
        SocialRig rig(SocialRig::defaultConfig(), {}, onPlatform(platform, version));
        BVShare sharing(rig.core, rig.library.i18n(), rig.library.fb());
        EXPECT_THROW(sharing.share({}), engine::Error);
        if (sharing.share(request))
            return support::journalLines(rig.host.journal(), "share", {"message", "service"}).at(0);
        rig.sdk->grant({"public_profile"});
        // A cancelled Facebook dialog is reported to the player as an error, which is the alert
        // expected for version 6.1.
        rig.sdk->reply("cancelled");
        return rig.sdk->lastParams.fields["description"] + '|' + rig.alert();
    };
    EXPECT_EQ(shared("Android", "5"), "Play it #a #b|chat");
    EXPECT_THAT(shared("iPhone OS", "7.1"), testing::StartsWith("Play it #a #b"));
    EXPECT_EQ(shared("iPhone OS", "6.1"), "Play it #a #b|Facebook Share|Error sharing on Facebook");
}

TEST(Microblog, OpensItsWebPageOrOnIosAComposerWhoseOutcomeIsKnown) {
    std::vector<std::pair<bool, bool>> outcomes;
    const auto note = [&](const BVTwitter::Outcome& got) { outcomes.emplace_back(got.isError, got.traceable); };
    SocialRig android;
    BVTwitter web(android.core, android.library.analytics(), {.webHost = "blog.test"});
    // The text is percent-encoded and the hashtags are joined by a comma, itself encoded as %2C.
    // An empty tweet opens the page without a query.
    web.tweet({.message = "a b", .hashtags = {"x", "y"}}, note);
    web.tweet({});
    EXPECT_THAT(
        support::journalLines(android.host.journal(), "openUrl", {"url"}),
        ElementsAre("http://blog.test/intent/tweet?text=a%20b&hashtags=x%2Cy", "http://blog.test/intent/tweet"));

    SocialRig ios(SocialRig::defaultConfig(), {}, onPlatform("iPhone OS"));
    // The BVTwitter object is gone at the end of this statement, before the dialog is answered, so
    // the outcome must reach the callback without it. The web page's outcome is not traceable; the
    // composer's is.
    BVTwitter(ios.core, ios.library.analytics(), {}).tweet({.message = "a"}, note);
    ios.host.dialogs().answer(2);
    ios.host.wait(50ms);
    EXPECT_THAT(outcomes, ElementsAre(std::pair(false, false), std::pair(true, true)));
}

TEST(MailComposer, IsShownOnlyWhereTheDeviceHasOne) {
    SocialRig rig;
    engine::Mail mail{.to = "maker@game.test", .subject = "Hi"};
    BVMail::insertAttachment(mail, {.file = {"log.txt"}});
    EXPECT_TRUE(BVMail(rig.core).create(mail));
    // Providing null takes the composer away from the device. create() then returns false and adds
    // no line to the journal.
    rig.core.runtime.device().provide<engine::MailComposer>(nullptr);
    EXPECT_FALSE(BVMail(rig.core).create(mail));
    EXPECT_THAT(support::journalLines(rig.host.journal(), "mail", {"to", "attachments"}),
                ElementsAre("maker@game.test|1"));
}

TEST(PlusOneButton, IsNativeAPlaceholderOrNothingAsTheBuildAllows) {
    // Records where the native button was asked for; an empty optional means that none is up.
    struct Plugin final : engine::PlusOne {
        void init(const std::string&) override {}
        void createPlusOneButton(Point topLeft, int, int) override { button = topLeft; }
        void removePlusOneButton() override { button.reset(); }
        std::optional<Point> button;
    };
    const auto plugin = std::make_shared<Plugin>();
    SocialRig native(buildFor({.google = true}), {}, [&](engine::Device& device) {
        device.info.dotsPerInch = 320;
        device.provide<engine::PlusOne>(plugin);
    });
    BVGooglePlus(native.core).newPlusOneButton({100, 50}, {.anchor = {0.5, 0.5}});
    // The plugin expects a top-left corner in native coordinates, so the centred anchor takes 38
    // and 24 off the converted point. Nothing may be drawn on the stage as well.
    EXPECT_EQ(plugin->button, BVNativeInfo(native.core).convertLumoraPointToNative({100, 50}) - Point(38, 24));
    EXPECT_FALSE(native.host.stage().localBounds());

    SocialRig drawn;
    BVGooglePlus placeholder(drawn.core);
    placeholder.newPlusOneButton({10, 10});
    // A second button replaces the first: were both on the stage, its left edge would be 10, not
    // 100.
    placeholder.newPlusOneButton({100, 50});
    EXPECT_EQ(drawn.host.stage().localBounds().value_or(Bounds()).xMin, 100);

    SocialRig amazon(buildFor({.amazon = true}));
    EXPECT_FALSE(BVGooglePlus(amazon.core).isVisible());
}

}  // namespace
}  // namespace bvkit
