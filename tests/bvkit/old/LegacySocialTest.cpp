#include <gmock/gmock.h>

#include "bvkit/old/BVFBV1.hpp"
#include "bvkit/old/BVFBV2.hpp"
#include "bvkit/old/BVTwitterV1.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/WebPopup.hpp"
#include "host/StandIns/DialogStandIn.hpp"
#include "support/JournalLines.hpp"
#include "support/LoopbackServer.hpp"
#include "support/SocialRig.hpp"

namespace bvkit {
namespace {

using engine::Directory;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Phase = engine::SocialEvent::Phase;

// Both services are pointed at the loopback server. The bar in the app token shows whether it is
// escaped in an address, where it must arrive as %7C.
struct WithServer {
    BVLibraryConfig served() const {
        BVLibraryConfig config = support::SocialRig::defaultConfig();
        config.fb.graphUrl = server.url();
        config.fb.appToken = "app|token";
        config.twitter = {
            .apiUrl = server.url(), .key = "appkey", .secret = "app/secret", .webURL = "https://game.test/back"};
        return config;
    }

    support::LoopbackServer server;
};

// WithServer has to stay ahead of SocialRig in the list of bases. Bases are constructed in that
// order, and served() reads the server's address while SocialRig is being constructed.
class LegacySocial : public testing::Test, public WithServer, public support::SocialRig {
protected:
    LegacySocial() : SocialRig(served()) {}

    template <typename Module>
    Module& load(const std::string& name) {
        Module* module = core.loader.require<Module>("bvkit." + name);
        engine::require(module != nullptr, name + " does not load");
        return *module;
    }
    /// Notes the response, or that there was an error.
    FBCallback note(const std::string& name) {
        return [this, name](const FBEvent& event) {
            heard.push_back(name + ' ' + (event.isError ? "failed" : event.response.dump()));
        };
    }

    std::vector<std::string> heard;
};

TEST_F(LegacySocial, NoLegacyClientLogsInByItself) {
    // The mark of an earlier login is written before any client loads. The first client reports it
    // through didLogin, yet it must not make a client open a session, so the SDK sees no call.
    library.settings().write(kBVFBDidLogin, true);
    EXPECT_TRUE(load<BVFBV1>("BVFB-v1").didLogin());
    EXPECT_FALSE(load<BVFBV2>("BVFB-v2").isLoggedIn());
    EXPECT_FALSE(load<BVTwitter>("BVTwitter").canTraceTweet());
    EXPECT_FALSE(load<BVTwitterV1>("BVTwitter-v1").isLoggedIn());
    EXPECT_THAT(sdk->takeCalls(), IsEmpty());
}

class FirstSocialClient : public LegacySocial {
protected:
    BVFBV1& fb = load<BVFBV1>("BVFB-v1");
};

TEST_F(FirstSocialClient, RunsItsRequestsInOrderAfterALoginAndHandsOnItsBuffer) {
    fb.getUserFriendsWithApp(note("friends"));
    fb.likeObject("9", note("like"));
    fb.getUserInfo(note("user"), "7");
    fb.logout(note("logout"));
    fb.showDialog();
    sdk->session();
    // The friend with id 2 lacks `installed` and is dropped. The `next` address makes the client
    // fetch a second page before the like is sent, and the callback gets both pages as one list.
    sdk->replyJson({{"data", {{{"installed", true}}, {{"id", 2}}}}, {"paging", {{"next", server.url("/v1/more")}}}});
    sdk->reply(R"({"data": [{"id": 3, "installed": true}]})");
    sdk->reply("true");
    sdk->reply(R"({"id": 7})");
    sdk->session(Phase::Logout);
    // One login serves all four requests, and the dialog asked for after the logout leads to no
    // call.
    EXPECT_THAT(sdk->takeCalls(),
                ElementsAre("login basic_info,publish_stream,user_likes,friends_likes,publish_actions",
                            "GET me/friends?fields=name,installed", "GET v1/more", "POST 9/likes", "GET 7", "logout"));
    // The buffer is shared between requests: the like hands on an empty one, and the logout, which
    // brings no data, hands on what the user request left there.
    EXPECT_THAT(heard, ElementsAre(R"(friends [{"installed":true},{"id":3,"installed":true}])", "like []",
                                   R"(user {"id":7})", R"(logout {"id":7})"));
}

TEST_F(FirstSocialClient, AnErrorReachesEveryRequestOnceAndIsNeverAPost) {
    fb.login();
    sdk->session();
    fb.getUserInfo(note("first"));
    fb.postToWall({});
    fb.getUserFriends(note("last"));
    // The error answers "first", but the post and "last" still wait and are dropped with it. The
    // access token is masked in the alert.
    sdk->reply("no s3cret token", true);
    EXPECT_EQ(alert(), "FB-Error|no ***");
    EXPECT_THAT(heard, ElementsAre("first failed", "last failed"));
    host.dialogs().answer(1);

    // Only a reply that parses and has no `error` counts as a post. An empty error object is
    // enough to withhold the message, as is a reply that is not JSON.
    for (const auto& [reply, shown] :
         {std::pair{R"({"error": {}})", ""}, {"<html>", ""}, {R"({"id": 1})", "Share on Facebook|Message posted!"}}) {
        fb.postToWall({{"message", "Hi"}});
        sdk->reply(reply);
        EXPECT_EQ(alert(), shown);
    }
    EXPECT_EQ(heard.size(), 2U);
}

TEST_F(FirstSocialClient, PostsScoresAndAchievementsOnlyForThePlayerWhoIsLoggedIn) {
    int scores = 0;
    // Looking up somebody else must not settle who the player is. The score therefore asks the SDK
    // again, and the "5" of that second reply goes into the path.
    fb.getUserInfo({}, "other");
    sdk->session();
    sdk->reply(R"({"id": "other"})");
    fb.setScore(12, [&] { ++scores; });
    sdk->reply(R"({"id": "5"})");
    awaitHttp();

    // The body decides, not the status alone: a 400 with code 3501 counts as completed, and a 200
    // that carries another error does not.
    const std::pair<support::ServedReply, bool> cases[] = {{{.body = "true"}, true},
                                                           {{400, R"({"error": {"code": 3501}})"}, true},
                                                           {{200, R"({"error": {"code": 1}})"}, false},
                                                           {{502, "Bad gateway"}, false}};
    for (const auto& [reply, expected] : cases) {
        std::optional<bool> completed;
        server.reply("/5/achievements", reply);
        fb.completeAchievement("http://a/?b&c", [&](bool didComplete) { completed = didComplete; });
        awaitHttp();
        EXPECT_EQ(completed, expected) << reply.body;
    }
    EXPECT_EQ(server.requests().at(0).target, "/5/scores?score=12&access_token=app%7Ctoken");
    EXPECT_THAT(server.requests().at(1).target, HasSubstr("?achievement=http%3A%2F%2Fa%2F%3Fb%26c&"));

    fb.logout();
    sdk->session(Phase::Logout);
    fb.setScore(13, [&] { ++scores; });
    sdk->session(Phase::LoginCancelled);
    awaitHttp();
    // The second score ends in a cancelled login: its callback still runs, but nothing is sent.
    // The five requests are one score and four achievements.
    EXPECT_EQ(scores, 2);
    EXPECT_EQ(server.requests().size(), 5U);
}

class SecondSocialClient : public LegacySocial {
protected:
    BVFBV2& fb = load<BVFBV2>("BVFB-v2");
};

TEST_F(SecondSocialClient, LogsInTwiceAndStartsTheNextRequestBeforeItCallsBack) {
    std::vector<std::string> callsAtCallback;
    // The callback takes the SDK's calls at the moment it runs. Finding "dialog feed" among them
    // proves that the waiting post was started before the login was reported.
    fb.login({.callback = [&](const FBEvent& event) {
        EXPECT_EQ(event.response.at(0)["publish_stream"], 1);
        callsAtCallback = sdk->takeCalls();
    }});
    // The first grant covers the basic login and its permission check. The client then logs in
    // again for the publishing permissions, and the post made in between has to wait for the
    // second grant.
    sdk->grant({"basic_info"});
    fb.postToWall({.callback = note("post")});
    sdk->grant({"basic_info", "publish_stream"});
    sdk->reply("nothing");
    EXPECT_THAT(callsAtCallback, ElementsAre("login basic_info", "GET me/permissions",
                                             "login basic_info,user_likes,friends_likes,publish_stream,publish_actions",
                                             "GET me/permissions", "dialog feed"));
    EXPECT_THAT(heard, ElementsAre("post failed"));
    EXPECT_THAT(support::journalLines(host.journal(), "socialHit", {"action"}), ElementsAre("Post to Wall"));
}

TEST_F(SecondSocialClient, ASessionThatEndsUnderARequestFailsItAndThoseThatWait) {
    fb.setScore({.callback = note("sent")});
    sdk->grant({"basic_info", "publish_actions"});
    sdk->grant({"basic_info", "publish_actions"});
    fb.deleteScore({.callback = note("waiting")});
    sdk->deliver({.phase = Phase::Logout});
    // The waiting request is told before the one under way, and each of them once.
    EXPECT_THAT(heard, ElementsAre("waiting failed", "sent failed"));
    EXPECT_FALSE(fb.isLoggedIn());
}

TEST_F(SecondSocialClient, TimesOutAfterFiveMinutesAndForgetsThePlayerAtLogout) {
    fb.getUserFriendsWithApp({.filters = {{"id", 0}}, .callback = [this](const FBFriends& got) {
                                  heard.push_back(got.list.value_or(Json()).dump());
                              }});
    sdk->grant({"basic_info"});
    sdk->grant({"basic_info", "user_friends", "publish_actions"});
    EXPECT_EQ(sdk->takeCalls().back(), "GET me/friends?fields=installed,name&access_token=s3cret%20token&");
    sdk->reply(R"({"data": [{"installed": true}, {"installed": false}]})");

    fb.setScore({.callback = note("slow")});
    fb.deleteScore({.callback = note("next")});
    // The answer is kept while the slow score is still the latest call, because the next request
    // takes that place after the timeout.
    const engine::SocialEvent late = sdk->lastCall();
    // The limit of 300s lies between the two waits: nothing has failed at 299s, and the slow
    // request has at 301s.
    host.wait(299s);
    EXPECT_EQ(heard.size(), 1U);
    host.wait(2s);
    // An answer that comes after its request timed out must not be taken for the answer to "next",
    // which is under way by now. The refusal that follows is what ends "next".
    sdk->deliver(late);
    sdk->reply("refused", true);
    EXPECT_THAT(heard, ElementsAre(R"([{"installed":true}])", "slow failed", "next failed"));

    fb.logout();
    sdk->session(Phase::Logout);
    EXPECT_EQ(fb.userAuth().accessToken, "");
    // Nothing answers this request, so the callback could run only with permissions remembered
    // from before the logout.
    fb.getPermissions({}, [](const auto&) { ADD_FAILURE() << "the former player's permissions"; });
    EXPECT_THAT(support::errorHits(host.journal()), ElementsAre("FB-Error: refused"));
}

class FirstMicroblogClient : public LegacySocial {
protected:
    // Keeps the page instead of showing it, so a test can play the browser by calling
    // onUrlRequest. Cancelling does nothing, which leaves the page readable afterwards.
    struct Popup final : engine::WebPopup {
        void showWebPopup(engine::WebPopupPage shown) override { page = std::move(shown); }
        void cancelWebPopup() override {}
        engine::WebPopupPage page;
    };

    static constexpr const char* kApproved = "https://game.test/back?oauth_token=REQ1&oauth_verifier=VER1";

    FirstMicroblogClient() {
        // The constructor's body runs after the members are initialised, so the client is already
        // loaded here. It has to find the popup when it logs in, not when it loads.
        core.runtime.device().provide<engine::WebPopup>(popup);
        server.reply("/oauth/request_token", {.body = "oauth_token=REQ1&oauth_token_secret=REQ2"});
        server.reply("/oauth/access_token", {.body = "oauth_token=ACC1&oauth_token_secret=ACC2&screen_name=pat"});
        server.reply("/1.1/account/verify_credentials.json", {.body = R"({"screen_name": "pat"})"});
    }

    /// Logs in through the popup, which comes to `address`, and gives the outcome's message.
    std::string signIn(const std::string& address = kApproved) {
        outcome.reset();
        twitter.login(keep, true);
        awaitHttp();
        // A login that failed at the request token has already set the outcome. The popup may then
        // still hold the page of an earlier login, so it is left alone.
        if (!outcome) popup->page.onUrlRequest(address);
        awaitHttp();
        return outcome ? outcome->message : "still open";
    }
    /// Whether the request, as it arrived, bears the signature that these credentials give its fields.
    bool isSigned(const support::ServedRequest& request, const char* token, const char* secret) const {
        // Signs the request afresh and compares the whole body. The nonce is read from the body
        // and the time from the clock, so call this before the clock reaches another second.
        // Dropping all fields but the first assumes that each request has one field of its own,
        // and has it in front.
        engine::FormFields fields = engine::decodeForm(request.body);
        const engine::OAuthStamp stamp{engine::formValue(fields, "oauth_nonce").value_or(""), core.epochSeconds()};
        fields.resize(1);
        return signedRequest(engine::HttpMethod::Post, server.url(request.path), fields,
                             {"appkey", "app/secret", token, secret}, stamp)
                   .body == request.body;
    }

    std::shared_ptr<Popup> popup = std::make_shared<Popup>();
    BVTwitterV1& twitter = load<BVTwitterV1>("BVTwitter-v1");
    std::optional<BVTwitterV1::Event> outcome;
    BVTwitterV1::Listener keep = [this](const BVTwitterV1::Event& event) { outcome = event; };
};

TEST_F(FirstMicroblogClient, SignsInPostsAndKeepsItsTokenFromOtherUsers) {
    server.reply("/1.1/statuses/update.json", {.body = "{}"});
    // Nobody is logged in yet, so the tweet first goes through the login, and the text is kept
    // until the player confirms it.
    twitter.tweet("Party & more!", keep);
    host.wait(50ms);
    awaitHttp();
    EXPECT_EQ(popup->page.url, server.url("/oauth/authenticate?oauth_token=REQ1"));
    // True lets the popup stay open on the service's own page; false closes it once the callback
    // address is reached.
    EXPECT_TRUE(popup->page.onUrlRequest(popup->page.url));
    EXPECT_FALSE(popup->page.onUrlRequest(kApproved));
    awaitHttp();
    EXPECT_EQ(alert(), "Twitter|The following message will be posted to pat's timeline:\nParty & more!");
    host.dialogs().answer(2);
    awaitHttp();
    EXPECT_FALSE(outcome.value().isError);
    EXPECT_FALSE(host.dialogs().isActivityIndicatorShown());

    const auto requests = server.requests();
    // There is no request for the credentials, since the reply with the access token already names
    // the user. The assertion also guards the indexing below.
    ASSERT_EQ(requests.size(), 3U);
    EXPECT_TRUE(isSigned(requests[0], "", ""));
    EXPECT_TRUE(isSigned(requests[1], "REQ1", "REQ2"));
    EXPECT_TRUE(isSigned(requests[2], "ACC1", "ACC2"));
    EXPECT_THAT(requests[2].body, HasSubstr("status=Party%20%26%20more%21"));

    using std::filesystem::perms;
    const auto file = core.runtime.files().path(BVTwitterV1::kProtectedFile, Directory::Documents);
    EXPECT_EQ(std::filesystem::status(file).permissions(), perms::owner_read | perms::owner_write);
    twitter.logout();
    // The logout must remove the saved token as well, so restoring it reports an error.
    twitter.restoreSavedAccessToken(keep);
    awaitHttp();
    EXPECT_TRUE(outcome->isError);
    EXPECT_FALSE(twitter.isLoggedIn());
}

TEST_F(FirstMicroblogClient, TrustsOnlyItsOwnCallbackAndTheServicesOwnPages) {
    // The address has to begin with the callback and bear the token of this login. Carrying an
    // accepted address further along, as the third and fourth do, is not enough, and a page of the
    // service outside /oauth ends the login too.
    for (const std::string& address :
         {std::string("https://game.test/back?denied=1"), std::string("https://game.test/back?oauth_token=OTHER"),
          "https://evil.test/?" + std::string(kApproved), "https://evil.test/" + server.url("/oauth"),
          server.url("/home")}) {
        EXPECT_EQ(signIn(address), "User cancelled login.") << address;
    }
    EXPECT_EQ(signIn(server.url("/oauth/authorize")), "still open");
}

TEST_F(FirstMicroblogClient, TellsOfAFailedLoginWithoutItsTokens) {
    // The secret arrives under an unexpected name. The message keeps the field names and masks the
    // values, whatever the fields are called.
    server.reply("/oauth/access_token", {.body = "oauth_token=ACC1&for=REQ2"});
    EXPECT_EQ(signIn(), "Request -> Access Token conversion response in unexpect format: oauth_token=***&for=***");
    server.reply("/oauth/request_token", {.body = "oauth_token_secret=REQ2"});
    EXPECT_EQ(signIn(), "Missing request token in oAuth request. Got: oauth_token_secret=***");
    server.reply("/oauth/request_token", {.status = 503});
    EXPECT_EQ(signIn(), "Network error getting Request Token. Status: 503, Content: nil");
    EXPECT_EQ(support::errorHits(host.journal()).size(), 3U);
    EXPECT_FALSE(twitter.isLoggedIn());

    // This rig has no Twitter keys in its configuration, so login throws at once instead of
    // reporting through a listener.
    support::SocialRig bare;
    EXPECT_THROW(bare.core.loader.require<BVTwitterV1>("bvkit.BVTwitter-v1")->login({}, true), engine::Error);
}

TEST_F(FirstMicroblogClient, MovesAPlainTokenAndTellsOfRefusedPosts) {
    // A token in the plain record is moved at the next login: the protected file gets it and the
    // plain record is left as an empty object.
    library.tableToDisk().write({{"token", "OLD1"}, {"secret", "OLD2"}}, BVTwitterV1::kPlainRecord);
    twitter.login(keep);
    awaitHttp();
    EXPECT_EQ(twitter.getScreenName(), "pat");
    EXPECT_EQ(library.tableToDisk().readObject(BVTwitterV1::kPlainRecord), Json::object());
    EXPECT_THAT(core.runtime.files().read(BVTwitterV1::kProtectedFile, Directory::Documents).value_or(""),
                HasSubstr("OLD2"));

    const auto post = [this](const support::ServedReply& reply) {
        server.reply("/1.1/statuses/update.json", reply);
        twitter.tweet("Hi", keep);
        host.dialogs().answer(2);
        awaitHttp();
        return std::pair(outcome->isError, outcome->expected);
    };
    EXPECT_EQ(post({500, "{}"}), std::pair(true, false));
    // One reply carries two errors that are handled apart. Code 88 becomes the player's message
    // and marks the outcome as expected, while the unknown 999 goes to the journal with the token
    // in its text masked.
    EXPECT_EQ(post({403, R"({"errors": [{"code": 999, "message": "OLD1?"}, {"code": 88}]})"}), std::pair(true, true));
    EXPECT_EQ(alert(), "Twitter|Failed to post message: Rate limit exceeded. Try again later.");
    EXPECT_THAT(support::errorHits(host.journal()),
                ElementsAre("BVTwitter - send_request failed: {}", "Twitter-Error: 999 -- ***?"));
    EXPECT_THAT(Json(host.journal().take()).dump(), testing::Not(HasSubstr("OLD")));
}

}  // namespace
}  // namespace bvkit
