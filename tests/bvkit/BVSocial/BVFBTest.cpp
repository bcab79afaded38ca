/*
 * Exercises the Facebook client and the service built on it against a scripted SDK, with a
 * loopback server standing in for picture downloads. A test queues requests on the client, answers
 * them one by one through the SDK with grant, reply or session, and compares the calls the SDK
 * received with the answers the callbacks noted. Requests run one at a time, so replies must be
 * given in the order in which the requests reach the SDK. takeCalls hands over the calls noted so
 * far and empties the list, so each check sees only what is new. The service tests add stored data
 * and its announcements on top of the same client.
 */
#include <gmock/gmock.h>

#include "bvkit/BVI18n/BVI18n.hpp"
#include "bvkit/BVSocial/BVFB.hpp"
#include "bvkit/BVSocial/BVFBService.hpp"
#include "engine/device/Device.hpp"
#include "host/StandIns/DialogStandIn.hpp"
#include "support/JournalLines.hpp"
#include "support/LoopbackServer.hpp"
#include "support/SocialRig.hpp"

namespace bvkit {
namespace {

using engine::Directory;
using engine::FileRef;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using Phase = engine::SocialEvent::Phase;

// Caption and description hold placeholders that the client fills in before sending. A post that
// lacks them is refused with an exception.
const FBWallPost kPost{.name = "Game", .caption = "For %{device_name}", .description = "On %{store_name}"};

class SocialClient : public testing::Test, public support::SocialRig {
protected:
    // An explicit login has two steps, and each needs its own grant; the login that a waiting
    // request sets off needs only one. A grant also answers the query for permissions that follows
    // it. The calls are dropped at the end so that tests see only their own.
    void logIn(const FBPermissions& granted = BVFB::basicPermissions()) {
        fb.login({});
        sdk->grant(granted);
        sdk->grant(granted);
        sdk->takeCalls();
    }
    /// Asks for that user, and notes "id=answer" or "id failed".
    void ask(const std::string& id, Callback then = {}) {
        fb.getUserInfo({id, [=, this](const std::optional<Json>& user) {
                            heard.push_back(user ? id + '=' + user->dump() : id + " failed");
                            // Runs after the note is made and still inside the answer, which lets
                            // a test queue a further request from within a callback.
                            engine::call(then);
                        }});
    }
    FBCallback keep() {
        return [this](const FBEvent& event) { events.push_back(event); };
    }
    std::vector<std::string> socialHits() { return support::journalLines(host.journal(), "socialHit", {"action"}); }

    BVFB& fb = library.fb();
    std::vector<std::string> heard;
    std::vector<FBEvent> events;
};

TEST_F(SocialClient, LogsInOnDemandAndThenRunsTheRequestsInTheirOrder) {
    ask("a/b");
    ask("2");
    ask("3");
    sdk->grant({"public_profile"});
    // With queuePush this goes to the head of those waiting: after "a/b", which is already next in
    // line, but before 2 and 3. The "{}" among the answers below belongs to it.
    fb.getPermissions({.userId = "9", .queuePush = true}, {});
    for (const char* answer : {"1", "{}", "2", "3"}) {
        sdk->reply(answer);
    }
    EXPECT_THAT(sdk->takeCalls(), ElementsAre("login public_profile", "GET me/permissions", "GET a%2Fb",
                                              "GET 9/permissions", "GET 2", "GET 3"));
    EXPECT_THAT(heard, ElementsAre("a/b=1", "2=2", "3=3"));
    EXPECT_TRUE(fb.didLogin());
    EXPECT_THAT(sdk->installs, ElementsAre("77"));

    // No answer is scripted for this, and the event has to be there as soon as the call returns.
    fb.getPermissions({}, keep());
    ASSERT_EQ(events.size(), 1U) << "from the cache";
    EXPECT_EQ(events[0].response["data"][1]["permission"], "public_profile");
}

TEST_F(SocialClient, AsksOnceForAMissingPermissionAndThenSendsAllTheSame) {
    logIn();
    fb.showMessageDialog({.callback = keep()});
    // Grants less than was asked for. The dialog is sent even so, rather than asking for
    // publish_actions again.
    sdk->grant({"public_profile"});
    sdk->reply("success?post_id=4");
    EXPECT_THAT(sdk->takeCalls(),
                ElementsAre("login public_profile,publish_actions", "GET me/permissions", "dialog send"));
    EXPECT_THAT(socialHits(), ElementsAre("BV-Send Message"));
}

TEST_F(SocialClient, ALostSessionFailsWhatWaitsAndKeepsWhatTheirCallbacksAskFor) {
    fb.postToWall({.requestParams = kPost, .callback = keep()});
    ask("1");
    // This callback queues "again" while the failed requests are being cleared, and that request
    // must not be swept away with them.
    ask("2", [this] { ask("again"); });
    sdk->session(Phase::LoginCancelled);
    // Waiting requests fail from the newest to the oldest.
    EXPECT_THAT(heard, ElementsAre("2 failed", "1 failed"));
    ASSERT_EQ(events.size(), 1U);
    EXPECT_TRUE(events[0].isError);
    EXPECT_FALSE(fb.didLogin());
    EXPECT_THAT(support::errorHits(host.journal()),
                ElementsAre("FB-Error (Login): loginCancelled", "FB-Request Failed (Login Failure): BV-Post to Wall"));

    sdk->grant({"public_profile"});
    sdk->reply("5");
    // Goes past the time-out of about 30 seconds, so a timer left over from a failed request would
    // show as another entry.
    host.wait(31s);
    EXPECT_THAT(heard, ElementsAre("2 failed", "1 failed", "again=5"));
}

TEST_F(SocialClient, SurvivesTimeOutsLateAnswersAndCallbacksThatThrowOrEnqueue) {
    logIn();
    // The exception must not stop the queue: the requests behind this one still get their turn.
    fb.postToWall({.requestParams = kPost, .callback = [](const FBEvent&) { throw engine::Error("broken"); }});
    ask("slow", [this] { ask("last"); });
    ask("next");
    host.wait(29s);
    EXPECT_TRUE(host.dialogs().isActivityIndicatorShown());
    host.wait(2s);
    EXPECT_FALSE(host.dialogs().isActivityIndicatorShown());

    // By now the wall post has timed out and "slow" is the call in flight. Its answer is kept back
    // until "slow" has timed out too.
    engine::SocialEvent late = sdk->lastCall();
    late.response = "\"late\"";
    host.wait(30s);
    // Comes while "next" is running and must not be taken for the answer to it. The logout after
    // it was not asked for, and leaves the client logged in.
    sdk->deliver(late);
    sdk->deliver({.phase = Phase::Logout});
    sdk->reply("1");
    sdk->reply("2");
    // Nothing waits for this third answer, so it has no effect.
    sdk->reply("3");
    EXPECT_THAT(heard, ElementsAre("slow failed", "next=1", "last=2"));
    EXPECT_TRUE(fb.isLoggedIn());
}

TEST_F(SocialClient, APlayerWhoReadsTheNetworksDialogHoldsTheTimeOutButNotTheSpinner) {
    logIn();
    for (const bool answered : {true, false}) {
        fb.postToWall({.requestParams = kPost, .callback = keep()});
        sdk->dialogOpen = true;
        host.wait(29s);
        EXPECT_TRUE(host.dialogs().isActivityIndicatorShown());
        host.wait(2s);
        EXPECT_FALSE(host.dialogs().isActivityIndicatorShown());
        // Far beyond the time-out, yet no event comes while the dialog is open.
        host.wait(10min);
        EXPECT_THAT(events, IsEmpty());

        sdk->dialogOpen = false;
        if (answered) sdk->reply("success?post_id=4");
        // If the player answered, this shows that no second event follows. If not, the time-out
        // runs now that the dialog is closed and reports the error.
        host.wait(30s);
        ASSERT_EQ(events.size(), 1U);
        EXPECT_EQ(events[0].isError, !answered);
        EXPECT_FALSE(host.dialogs().isActivityIndicatorShown());
        events.clear();
    }
}

TEST_F(SocialClient, OneTimeOutCoversTheAutomaticLoginAndItsPermissions) {
    ask("me");
    host.wait(20s);
    sdk->session();
    // 20 + 11 seconds pass the limit of about 30 counted from the request itself, so a session
    // arriving in between does not start the clock anew.
    host.wait(11s);
    EXPECT_THAT(heard, ElementsAre("me failed"));
    host.wait(60s);
    EXPECT_EQ(heard.size(), 1U);
}

TEST_F(SocialClient, WithoutTheSdkEveryRequestFails) {
    host.runtime().device().provide<engine::SocialNetwork>(nullptr);
    ask("me");
    // The failure does not come from within the call, so the host has to run for a moment first.
    host.wait(50ms);
    EXPECT_THAT(heard, ElementsAre("me failed"));
}

TEST_F(SocialClient, GathersThePagesOfAListButFollowsNoLinkToAnotherHost) {
    logIn({"public_profile", "user_friends"});
    FBFriends friends;
    fb.getUserFriends(
        {.fields = {"id", "a&b"}, .filters = {{"on", true}}, .callback = [&](const FBFriends& got) { friends = got; }});
    // The filter drops id 2. The next page is on the network's own host, so it is fetched as
    // "7/friends?p=2", without the host and the version in the path.
    sdk->reply(
        R"({"data": [{"id": 1, "on": true}, {"id": 2}], "paging": {"next": "https://graph.test/v2.1/7/friends?p=2"}})");
    // This host only begins like the right one, so a comparison by prefix would accept it. The
    // list ends here and the entries gathered so far are still delivered.
    sdk->reply(R"({"data": [{"id": 3, "on": true}], "paging": {"next": "https://graph.test.evil/me"}})");
    EXPECT_THAT(sdk->takeCalls(),
                ElementsAre("GET me/friends?fields=a%26b,id&access_token=s3cret%20token&", "GET 7/friends?p=2&"));
    EXPECT_EQ(friends.list.value_or(Json()).dump(), R"([{"id":1,"on":true},{"id":3,"on":true}])");
}

TEST_F(SocialClient, NeitherReportsATokenNorSendsTheFormerPlayers) {
    logIn({"public_profile", "publish_actions"});
    fb.setScore({.score = 12.5});
    // Holds the token both plain and escaped, since an error text may quote either form; each is
    // masked in the log.
    sdk->reply("bad s3cret token, s3cret%20token", true);
    EXPECT_THAT(support::errorHits(host.journal()), ElementsAre("FB-Error (Unk): bad ***, ***"));
    fb.logout();
    sdk->session(Phase::Logout);
    // After the logout this needs a new login, and when that fails the request fails with it. No
    // call goes out with the earlier token.
    fb.deleteScore({.callback = keep()});
    sdk->session(Phase::LoginFailed);
    EXPECT_THAT(sdk->takeCalls(), ElementsAre("POST me/scores?score=12.5&access_token=s3cret%20token&", "logout",
                                              "login public_profile"));
    EXPECT_TRUE(events.at(0).isError);
}

TEST_F(SocialClient, AWallPostCountsOnlyWhenTheAnswerConfirmsIt) {
    logIn();
    EXPECT_THROW(fb.postToWall({.requestParams = {.name = "Game"}}), engine::Error);
    // The first answer says success but has no post_id, so it is treated as cancelled and not
    // counted. Only the second makes a hit.
    for (const char* answer : {"success", "x://success?post_id=1"}) {
        fb.postToWall({.requestParams = kPost, .callback = keep()});
        sdk->reply(answer);
    }
    EXPECT_EQ(sdk->lastParams.fields["caption"], "For " + library.i18n().t("BVFB Device Default"));
    EXPECT_EQ(sdk->lastParams.fields["description"], "On " + library.i18n().t("BVFB Store Default"));
    EXPECT_TRUE(events.at(0).isError);
    EXPECT_EQ(events[0].response, "User cancelled");
    EXPECT_FALSE(events.at(1).isError);
    EXPECT_THAT(socialHits(), ElementsAre("BV-Post to Wall"));
}

TEST_F(SocialClient, JudgesTheAnswerOfAnInvitation) {
    logIn();
    // The expected text is the code, a space and the message. An empty error_code is passed over
    // for the next one, which gives 17, and an empty answer has no code, hence the leading space.
    // The last case is no error at all.
    const std::pair<const char*, const char*> cases[] = {
        {"success?error_code=4201", "4201 User cancelled the Dialog flow"},
        {"error_code=&error_code=17&", "17 See error code"},
        {"", " Unknown error"},
        {"success?request=1", ""}};
    for (const auto& [answer, expected] : cases) {
        fb.showInviteFriendsWithoutAppDialog({}, keep());
        sdk->reply(answer);
        const FBEvent& event = events.back();
        EXPECT_EQ(event.isError ? event.error->code.value_or("") + ' ' + event.error->message : "", expected);
    }
    EXPECT_THAT(sdk->lastParams.fields,
                ElementsAre(testing::Pair("app_id", "77"), testing::Pair("filters", "app_non_users")));
}

TEST_F(SocialClient, ScoreSyncFollowsThePermissionToPublishUntilItIsSet) {
    logIn();
    // Score sync is off without the permission to publish, so the score is dropped: no call is
    // made, and the callback is not run even by the end of the test.
    fb.setScore({.callback = keep()});
    EXPECT_THAT(sdk->takeCalls(), IsEmpty());

    std::vector<bool> answers;
    const auto note = [&](bool on) { answers.push_back(on); };
    fb.setEnableScoreSync(true, note);
    sdk->grant({"public_profile", "publish_actions"});
    fb.setEnableScoreSync(false, note);
    // Switching off is answered a moment later and not from within the call, so only the first
    // answer is here yet.
    EXPECT_THAT(answers, ElementsAre(true));
    host.wait(50ms);
    EXPECT_THAT(answers, ElementsAre(true, false));
    EXPECT_FALSE(fb.getEnableScoreSync());
    // Null removes the player's own choice. The setting then follows the permission, which has
    // been granted by now, and reads true.
    fb.setEnableScoreSync(std::nullopt, note);
    EXPECT_TRUE(fb.getEnableScoreSync());
    host.wait(50ms);
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(SocialClient, CachesPicturesUnderSafeNamesAndForgetsThePlayersAtLogout) {
    support::LoopbackServer server;
    server.reply("/p/me.jpg", {.body = "mine"});
    server.reply("/p/../x", {.body = "theirs"});
    logIn();
    std::vector<FBUserPicture> pictures;
    fb.getUserListPictures({.userList = {{{"id", "me"}}, {{"id", 2}}, {{"id", 3}}},
                            .requestParams = {.width = 40, .height = 20},
                            .callback = [&](const auto& all) { pictures = all; }});
    // The first address gives the file name "me.jpg" without its query. The second decodes to a
    // name with a path in it, so a name of 40 hex digits is used instead. The third download
    // fails, but its user still gets an entry, without a picture.
    for (const char* path : {"/p/me.jpg?v=1", "/p/..%2Fx", "/missing.jpg"}) {
        sdk->replyJson({{"data", {{"url", server.url(path)}}}});
        awaitHttp();
    }
    // Twice the size is requested: 40 by 20 becomes 80 by 40.
    EXPECT_THAT(sdk->takeCalls(), Contains("GET 2/picture?redirect=false&width=80&height=40&"));
    ASSERT_EQ(pictures.size(), 3U);
    EXPECT_EQ(pictures[0].picture, (FileRef{"me.jpg", Directory::Temporary}));
    EXPECT_THAT(pictures[1].picture.value_or(FileRef()).filename, testing::MatchesRegex("[0-9a-f]{40}"));
    EXPECT_FALSE(pictures[2].picture);

    int given = 0;
    // Names no user, which means the logged-in one: it finds the picture fetched above for "me".
    const BVFB::PictureParams mine{.requestParams = {.width = 40, .height = 20},
                                   .callback = [&](const auto& file) { given += file ? 1 : 0; }};
    fb.getPicture(mine);
    EXPECT_EQ(given, 1);
    // The file is gone but its address is still known, so the picture is downloaded again without
    // another call to the SDK.
    host.runtime().files().remove("me.jpg", Directory::Temporary);
    fb.getPicture(mine);
    awaitHttp();
    EXPECT_EQ(host.runtime().files().read("me.jpg", Directory::Temporary), "mine");
    EXPECT_THAT(sdk->takeCalls(), IsEmpty());

    fb.logout();
    sdk->session(Phase::Logout);
    fb.getPicture(mine);
    // Still 2: after the logout the cached picture is not handed out any more.
    EXPECT_EQ(given, 2);
}

TEST(SocialClientAtStart, ReconnectsUnlessItIsToldNotTo) {
    for (const bool dontReconnect : {false, true}) {
        BVLibraryConfig config = support::SocialRig::defaultConfig();
        config.fb.dontReconnectOnStart = dontReconnect;
        support::SocialRig rig(config);
        // Has to be written before the first call of fb(), which is when the client decides
        // whether to reconnect.
        rig.library.settings().write(kBVFBDidLogin, true);
        rig.library.fb();
        EXPECT_EQ(rig.sdk->takeCalls().empty(), dontReconnect);
    }
}

class SocialData : public SocialClient {
protected:
    // The body runs after all members are built, so the listener is already registered when the
    // service starts and hears its first announcements. Tests that compare the whole list clear it
    // first.
    SocialData() { service.start(); }

    const Json& stored(std::string_view key) { return service.asyncData().getLocalData(key); }

    BVFBService service{core, library.tableToDisk(), library.analytics(), fb};
    Subscription listening = core.notification.registerListener(
        kFacebookService,
        [this](const Json& value, const std::string& key) { heard.push_back(key + '=' + value.dump()); });
};

TEST_F(SocialData, KeepsTheUserUntilALogoutEvenOneThatTimesOut) {
    heard.clear();
    service.connect();
    sdk->grant({"public_profile"});
    sdk->grant({"public_profile"});
    sdk->reply(R"({"id":"5"})");
    EXPECT_THAT(heard, ElementsAre("loggedIn=true", R"(userInfo={"id":"5"})"));

    // A stopped service ignores the disconnect, so the user is still stored when it starts again.
    service.stop();
    service.disconnect();
    EXPECT_THAT(sdk->takeCalls(), testing::Not(Contains("logout")));
    service.start();
    EXPECT_EQ(stored("userInfo")["id"], "5");

    service.disconnect();
    // The network never confirms this logout. Once the time-out has passed, the service treats it
    // as done and empties its file.
    host.wait(31s);
    EXPECT_EQ(heard.back(), "loggedIn=false");
    EXPECT_EQ(library.tableToDisk().readObject("bvfbservice.json"), Json::object());
    EXPECT_THAT(support::eventHits(host.journal()),
                ElementsAre("BV-FacebookService|Just Connected", "BV-FacebookService|Just Disconnected"));
}

TEST_F(SocialData, ALoginThatIsCancelledAtItsSecondStepIsNoLogin) {
    service.connect();
    sdk->grant({"public_profile"});
    // The first grant settles only half of the login, so cancelling here must leave the service
    // logged out.
    sdk->session(Phase::LoginCancelled);
    EXPECT_EQ(heard.back(), "loggedIn=false");
}

TEST_F(SocialData, StoresFailedFetchesAsFalseAndAnEmptyListOfFriends) {
    logIn({"public_profile", "user_friends"});
    service.fetchUserInfo();
    sdk->reply("down", true);
    // False marks a fetch that failed, as distinct from an empty result, which is stored as an
    // empty array.
    EXPECT_EQ(stored("userInfo"), false);
    service.fetchUserFriendsList();
    sdk->reply(R"({"data": []})");
    EXPECT_EQ(stored("friendsList"), Json::array());
}

TEST_F(SocialData, DeletesRequestsThatAreEmptyOrRepeatAnEarlierOne) {
    logIn();
    const auto request = [](const char* id, const char* from, const Json& data) {
        return Json{{"id", id}, {"from", {{"id", from}}}, {"data", data}};
    };
    service.fetchInboundRequests(true);
    // The data are strings of JSON and are compared by content: 1 and 2 differ only by a space and
    // share a sender, so 2 is a repeat. Request 3 has the same data from another sender and stays.
    // Request 4 has none and is deleted.
    sdk->replyJson({{"data",
                     {request("1", "ann", R"({"gift": 1})"), request("2", "ann", R"({"gift":1})"),
                      request("3", "bob", R"({"gift":1})"), request("4", "bob", nullptr)}}});
    sdk->reply("true");
    sdk->reply("true");
    EXPECT_THAT(sdk->takeCalls(), ElementsAre("GET me/apprequests", "POST 2?method=delete&access_token=s3cret%20token&",
                                              testing::StartsWith("POST 4?")));
    service.fetchInboundRequests();
    sdk->reply(R"({"data": []})");
    // The empty answer does not clear what is stored: 1 and 3 are still there.
    ASSERT_EQ(stored("inboundRequests").size(), 2U);

    service.deleteRequest(stored("inboundRequests")[0]);
    // The entry is gone from the stored list at once, before the network has answered the
    // deletion.
    EXPECT_EQ(stored("inboundRequests").at(0)["id"], "3");
    service.deleteAllInboundRequests();
    EXPECT_EQ(stored("inboundRequests"), Json::array());
}

TEST_F(SocialData, AnnouncesOnlyThePicturesWhoseFilesRemain) {
    support::LoopbackServer server;
    logIn();
    for (const auto& [userId, file] : {std::pair{std::optional<std::string>(), "/a.png"}, {"7", "/b.png"}}) {
        server.reply(file, {.body = "picture"});
        service.fetchPicture({.userId = userId});
        sdk->replyJson({{"data", {{"url", server.url(file)}}}});
        awaitHttp();
    }
    // Takes the file away without telling the service, which has to notice when it next announces
    // its state. The picture that remains is stored under an empty key because it was fetched
    // without a user id.
    host.runtime().files().remove("b.png", Directory::Temporary);
    heard.clear();
    service.broadcastCurrentState();
    EXPECT_EQ(
        stored("pictures"),
        Json::parse(R"({"": {"filename": "a.png", "directory": "TemporaryDirectory", "width": 40, "height": 40}})"));
    EXPECT_EQ(heard.size(), 5U);
}

}  // namespace
}  // namespace bvkit
