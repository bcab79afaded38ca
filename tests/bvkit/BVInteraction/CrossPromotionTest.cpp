#include "EngagementFixture.hpp"
#include "bvkit/BVAds/Drawn/AdViews.hpp"
#include "bvkit/BVInteraction/BVInterAppCommunication.hpp"
#include "bvkit/BVInteraction/BVMoreGames.hpp"
#include "bvkit/BVInteraction/BVPromo.hpp"
#include "bvkit/BVInteraction/BVURLSchemeHandler.hpp"
#include "engine/device/WebView.hpp"
#include "engine/net/HttpClient.hpp"
#include "host/SceneReport.hpp"
#include "host/StandIns/SystemStandIn.hpp"
#include "support/LoopbackServer.hpp"

namespace bvkit {
namespace {

using engine::SystemEvent;
using engine::WebRequest;
using testing::ElementsAre;
using testing::IsEmpty;

/// Holds the page that is open; the test makes its requests.
struct ScriptedWebViews final : engine::WebViews {
    // The page is held for as long as the returned subscription lives. An empty `page` therefore
    // means that the panel has let go of its web view.
    Subscription showWebView(engine::WebViewPage shown) override {
        page = std::move(shown);
        return Subscription([this] { page.reset(); });
    }

    std::optional<engine::WebViewPage> page;
};

// The web view is provided and the configuration set in the constructor, before a test launches
// the library.
class MoreGames : public EngagementFixture {
protected:
    MoreGames() {
        device().provide<engine::WebViews>(web);
        config.moreGames = {"https://games.test/", "apple.test", "play.test"};
    }

    // The result tells whether the page may load the address. `value()` throws when no page is
    // open, so a request made after closing fails the test instead of passing unnoticed.
    bool request(const WebRequest& request) { return web->page.value().onUrlRequest(request); }

    const std::shared_ptr<ScriptedWebViews> web = std::make_shared<ScriptedWebViews>();
};

TEST_F(MoreGames, StoreLinksLeaveThePageForTheStore) {
    // The host must match as a whole, so apple.test.example loads like an ordinary page. A
    // play.test link needs a query to count as a store link, and whatever follows a second
    // question mark is cut off: "id=a.b&hl=en?x" becomes "id=a.b&hl=en".
    const struct {
        std::string link;
        bool loads;
        Lines opens;
    } cases[] = {
        {"https://games.test/next", true, {}},
        {"lumora:close", false, {}},
        {"https://apple.test/app/1", false, {"itms-apps://apple.test/app/1"}},
        {"https://apple.test.example/app/1", true, {}},
        {"http://play.test/apps?id=a.b&hl=en?x", false, {"market://details?id=a.b&hl=en"}},
        {"market://details?id=a.b", false, {"market://details?id=a.b"}},
        {"https://play.test/apps", true, {}},
    };
    for (const auto& [link, loads, opens] : cases) {
        SCOPED_TRACE(link);
        launch().moreGames().open();
        EXPECT_EQ(request({link}), loads);
        // The request is answered at once, and the wait gives the store address time to open and
        // the panel time to close.
        host.wait(50ms);
        EXPECT_EQ(openedUrls(), opens);
        EXPECT_EQ(web->page.has_value(), loads);
        EXPECT_EQ(host.showsText("More Games"), loads);
    }
}

TEST_F(MoreGames, AnErrorClosesItsOwnPanelAndNoLaterOne) {
    BVMoreGames& games = launch().moreGames();
    int closings = 0;
    const auto listener = core().notification.registerListener(kMoreGamesClosedNotification, [&] { ++closings; });
    games.open();
    // A cancelled request is ignored even though its address is the one that closes the panel, so
    // the panel is still open two seconds later.
    request({"lumora:close", WebRequest::kCancelled});
    host.wait(2s);
    // A bad response closes the panel after a delay and without a dialog. At 900 ms the closing is
    // still to come.
    request({.errorCode = WebRequest::kBadResponse});
    host.wait(900ms);
    EXPECT_EQ(closings, 0);
    EXPECT_EQ(host.dialogs().topmost(), nullptr);

    // The new panel opens while the first one's closing is pending. After two seconds exactly one
    // closing has been counted, and the next request still finds an open page, so the delayed
    // closing did not reach the second panel.
    games.open();
    host.wait(2s);
    EXPECT_EQ(closings, 1);
    // A lost connection shows its message in a dialog at once, and the panel follows about a
    // second later.
    request({"", WebRequest::kNoConnection, "Offline"});
    EXPECT_EQ(host.dialogs().topmost()->message, "Offline");
    host.wait(1100ms);
    EXPECT_EQ(closings, 2);
}

TEST_F(MoreGames, NamesTheAmazonStoreInTheQueryAndClosesByItsButton) {
    config.configBV.store = {.amazon = true};
    launch().moreGames().open();
    EXPECT_EQ(web->page->url, "https://games.test/?store=amz");
    // The store parameter joins an existing query with "&" and otherwise starts one with "?".
    library->moreGames().open("https://games.test/?from=a");
    EXPECT_EQ(web->page->url, "https://games.test/?from=a&store=amz");
    host.tap({core().screen.screenRight - 22, core().screen.screenTop + 22});
    EXPECT_FALSE(web->page);
}

TEST_F(MoreGames, TitlesItsBarWithAShadowAboveAndDimsItsCloseButtonWhileHeld) {
    launch().moreGames().open();
    const BVScreenDimensions& screen = core().screen;
    const auto title = host.findText("More Games");
    // The title is drawn twice, with the shadow first and therefore underneath. The assertion
    // stops the test here if either is absent, because both are read by index below.
    ASSERT_EQ(title.size(), 2U);
    const engine::Bounds& shadow = title[0].bounds;
    EXPECT_DOUBLE_EQ(title[1].bounds.center().x, screen.centerX);
    EXPECT_DOUBLE_EQ(title[1].bounds.center().y, screen.screenTop + 22);
    EXPECT_EQ(shadow.center(), title[1].bounds.center() - (Point{0, 1}));

    const Point close{screen.screenRight - 22, screen.screenTop + 22};
    // Collects the opacity of every visible close image, so one list shows both how many there are
    // and how dim they are. An empty list means the button has gone with its panel.
    const auto closeImage = [&] {
        std::vector<double> alphas;
        for (const host::VisibleNode& node : host::visibleNodes(host.runtime())) {
            if (node.image == closeImageFile(core())) alphas.push_back(node.alpha);
        }
        return alphas;
    };
    host.down(close);
    // Pressing only dims the button. The panel closes on release.
    EXPECT_THAT(closeImage(), ElementsAre(0.6));
    host.up(close);
    EXPECT_FALSE(web->page);
    EXPECT_THAT(closeImage(), IsEmpty());
}

class AppLinks : public EngagementFixture {
protected:
    AppLinks() {
        config.signingKey = "shared";
        launch();
    }

    // Sends the event that the system sends when an address opens the application, so a link can
    // be received without leaving the test.
    void openBy(const std::string& url) { host.runtime().loop().dispatch(SystemEvent{SystemEvent::Type::Open, url}); }
};

TEST_F(AppLinks, HaveAFixedFormatAndGiveAnEmptyRecordWhenDamaged) {
    // The data is JSON with its punctuation percent-encoded in lower-case hex, the hyphen
    // included, while letters, digits and the underscore stay. The é becomes its two UTF-8 bytes,
    // c3 and a9.
    const std::string link = BVURLSchemeHandler::buildURL("otherapp", {{"a_1", "-é;"}});
    EXPECT_EQ(link, "otherapp://belvokgames/data;%7b%22a_1%22%3a%22%2d%c3%a9%3b%22%7d");

    const BVURLSchemeHandler handler(core());
    Lines records;
    const auto listener = core().notification.registerListener(
        kApplicationOpenedFromURL, [&](const Json& record) { records.push_back(record.dump()); });
    // Five openings give only three records. Damaged data is reported as an empty record, so
    // listeners always get an object. The intact link comes last, and its record is the one the
    // handler keeps.
    for (const char* url : {"", "no address", "app://belvokgames/data", "app://belvokgames/data;%7b", link.c_str()}) {
        openBy(url);
    }
    EXPECT_THAT(records, ElementsAre("{}", "{}", R"({"a_1":"-é;"})"));
    EXPECT_EQ(handler.params().dump(), records.back());
}

TEST_F(AppLinks, CarrySignedDataToAnInstalledApplicationAndOtherwiseOpenItsStorePage) {
    const BVURLSchemeHandler handler(core());
    const BVInterAppCommunication links({core(), library->analytics(), library->dataAuth(), library->buildSettings()},
                                        {{"sequel", {"sequel", {.bundleID = "test.sequel"}}}});
    const auto storePages = [&] { return support::journalLines(host.journal(), "storePage", {"package"}); };
    // An unknown name does nothing at all, while a known application that is not installed leads
    // to its store page.
    links.redirectTo("unknown", 1);
    EXPECT_THAT(host.journal().take(), IsEmpty());
    links.redirectTo("sequel", 1);
    EXPECT_THAT(storePages(), ElementsAre("test.sequel"));

    auto& system = dynamic_cast<host::SystemStandIn&>(device().get<engine::System>());
    // The installed application throws when it is opened. The error must not leave redirectTo, or
    // the test would end here.
    system.installApplication("sequel", [](const std::string&) { throw engine::Error("busy"); });
    links.redirectTo("sequel", 1);
    system.installApplication("sequel", [&](const std::string& url) { openBy(url); });
    links.redirectTo("sequel", {{"gift", 5}});
    // Sender and receiver are the same process here and so share the signing key. The payload sits
    // one level down, under "data", inside the signed record.
    const AuthenticatedData received = library->dataAuth().authenticateData(handler.params());
    EXPECT_TRUE(received.authentic);
    EXPECT_EQ(received.data["data"]["gift"], 5);
    EXPECT_EQ(storePages().size(), 1U);
    EXPECT_THAT(hits(), ElementsAre("BV-Cross Promotion|Will open app : Fiestora",
                                    "BV-Cross Promotion|Opened app via : Fiestora"));
}

class Promotions : public EngagementFixture {
protected:
    Promotions() {
        config.credits = {{"coins", 10}};
        config.products = [](BVTagsManager&) { return BVProductsConfig{{.name = "hat"}}; };
    }

    // The old promo is dropped first because it was built from the services of the earlier launch.
    // The reply is in place before the new promo is made, and the wait lets its download finish.
    void launchWith(const support::ServedReply& reply) {
        promo.reset();
        server.reply("/promo", reply);
        launch();
        promo.emplace(BVPromo::Services{core(), library->tableToDisk(), library->products(), library->shop()},
                      BVPromoConfig{server.url("/promo")});
        host.runtime().http().waitUntilIdle();
    }
    /// How many of three requests show it.
    int showings(std::string_view tag) {
        // Emptying the journal first makes the count cover these three requests alone.
        host.journal().take();
        for (int request = 0; request < 3; ++request)
            promo->displayPromo(tag);
        return static_cast<int>(host.journal().entries("alert").size());
    }

    support::LoopbackServer server;
    std::optional<BVPromo> promo;
};

TEST_F(Promotions, SellAProductOfTheirOwnAfterEachDownload) {
    launchWith({.body = R"({"InitPromotion": {"id": 7, "limit": -1, "alertText": "Gems!", "acceptButton": "Mine",
        "product": {"name": "gems", "consumable": true, "purchaseCredits": [{"name": "gems", "quantity": 3}],
                    "chargeCredits": [{"name": "coins", "quantity": 4}]}}})"});
    // The promotion appears after the download without being asked for. Its reply names no title
    // or refusing button, so the defaults fill in.
    EXPECT_THAT(*host.dialogs().topmost(),
                testing::FieldsAre("Special Offer", "Gems!", ElementsAre("No, thanks.", "Mine")));
    // Answer 1 refuses. Leaving and returning downloads the reply again and brings the offer back,
    // and answer 2 accepts it. Credits change only once: 3 gems are gained and 10 - 4 = 6 coins
    // remain.
    answer(1);
    leaveAndReturn();
    host.runtime().http().waitUntilIdle();
    answer(2);
    EXPECT_EQ(library->credits().getCredits("gems"), 3);
    EXPECT_EQ(library->credits().getCredits("coins"), 6);
}

TEST_F(Promotions, KeepTheirLimitsOverRestartsAndSkipWhatIsDamaged) {
    const support::ServedReply reply{.body = R"({"twice": {"id": "a", "product": "hat", "limit": 2},
        "always": {"id": "b", "product": "hat", "limit": -1}, "mistyped": {"id": "c", "product": "hat", "limit": "9"},
        "noId": {"product": "hat"}, "unknown": {"id": "d", "product": "cap"}, "noRecord": 4})"};
    launchWith(reply);
    // A limit of -1 never runs out, and a limit of the wrong type counts as 1. Entries without an
    // id, with an unknown product or that are not records are skipped without harming the others.
    const std::pair<const char*, int> cases[] = {{"twice", 2}, {"always", 3},  {"mistyped", 1},
                                                 {"noId", 0},  {"unknown", 0}, {"noRecord", 0}};
    for (const auto& [tag, times] : cases) {
        EXPECT_EQ(showings(tag), times) << tag;
    }
    launchWith(reply);
    // The two showings before the restart were stored under the promotion's id, so nothing is left
    // of its limit.
    EXPECT_EQ(showings("twice"), 0);

    // A failed status, text that is not JSON, a JSON array and an empty body must each leave the
    // earlier promotions in use, so the unlimited one still shows three times.
    for (const support::ServedReply& bad :
         {support::ServedReply{500, "{}"}, {200, "<html>"}, {200, "[1]"}, {200, ""}}) {
        server.reply("/promo", bad);
        leaveAndReturn();
        host.runtime().http().waitUntilIdle();
        EXPECT_EQ(showings("always"), 3) << bad.body;
    }
}

}  // namespace
}  // namespace bvkit
