/*
 * Runs the HTTP client against a server on the local machine. A request is sent, its transfer and
 * decoding go on in the background, and its callback runs only when poll() is called on the
 * caller's thread. awaitReplies() waits for the replies without delivering them, which lets the
 * tests look at the state between arrival and delivery. Some tests refuse the client any
 * background thread, and the same work must then happen in the polls. Failures reach the callback
 * as replies marked as errors, except for those thrown while decoding, which go to an error
 * handler.
 */
#include <future>
#include <thread>
#include <utility>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Background.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/Files.hpp"
#include "engine/net/HttpClient.hpp"
#include "support/Folders.hpp"
#include "support/LoopbackServer.hpp"

namespace engine {
namespace {

using testing::FieldsAre;
using testing::HasSubstr;

class HttpClientTest : public testing::Test {
protected:
    HttpResponse fetch(HttpRequest request) {
        std::vector<HttpResponse> replies;
        // The callback refers to a local vector, which is sound because the reply is awaited and
        // polled before this method returns.
        http.send(std::move(request), [&](const HttpResponse& reply) { replies.push_back(reply); });
        http.awaitReplies();
        EXPECT_TRUE(replies.empty()) << "a reply arrives only in a poll";
        http.poll();
        EXPECT_EQ(replies.size(), 1);
        // at() throws if no reply came, so a failure ends the test instead of reading past the
        // end.
        return replies.at(0);
    }

    support::LoopbackServer server;
    support::TemporaryDirectory folder;
    // It must be declared before the client that refers to it, so that it is destroyed after it.
    Background background;
    HttpClient http{background};
};

TEST_F(HttpClientTest, SendsEachMethodWithItsHeadersAndBody) {
    server.replyWith("/echo", [](const support::ServedRequest& request) {
        return support::ServedReply{.body = request.method + request.header("X-Test") + request.body};
    });
    // The explicit length keeps the zero byte, so the test shows that bodies are sent by length
    // and not up to a terminator.
    const std::string binary("a=\0b", 4);
    for (const HttpMethod method : {HttpMethod::Get, HttpMethod::Post, HttpMethod::Put}) {
        const std::string body = method == HttpMethod::Get ? "" : binary;
        const HttpResponse reply = fetch({method, server.url("/echo?q=1"), {{"X-Test", "!"}}, body});
        // The fields are the error flag, the error text, the status and the body.
        EXPECT_THAT(reply, FieldsAre(false, "", 200, std::string(toText(method)) + "!" + body));
    }
    EXPECT_EQ(server.requests().at(1).target, "/echo?q=1");
    // The second request is the POST. It named no content type, so the client filled in the one
    // for forms.
    EXPECT_EQ(server.requests().at(1).header("Content-Type"), "application/x-www-form-urlencoded");
}

TEST_F(HttpClientTest, ARefusalIsAReplyButSilenceAndExcessAreErrors) {
    server.reply("/refusal", {.status = 500, .body = "sorry"});
    server.reply("/silence", {.silent = true});
    server.reply("/long", {.body = std::string(1001, 'x')});
    // A status of 500 is still a complete answer: no error, and its body is kept.
    EXPECT_THAT(fetch({.url = server.url("/refusal")}), FieldsAre(false, "", 500, "sorry"));
    EXPECT_THAT(fetch({.url = server.url("/silence"), .timeout = 50ms}), FieldsAre(true, HasSubstr("Timeout"), 0, ""));
    // The body is one byte over the limit. The status had already come, so it is reported, but the
    // partial body is dropped; a body of exactly the limit passes below.
    EXPECT_THAT(fetch({.url = server.url("/long"), .sizeLimit = 1000}), FieldsAre(true, HasSubstr("longer"), 200, ""));
    EXPECT_TRUE(fetch({.url = server.url("/long"), .sizeLimit = 1001}).ok());
}

TEST_F(HttpClientTest, FollowsRedirectsButNeitherInACircleNorToAFile) {
    const auto secret = folder.path() / "secret";
    replaceFile(secret, "secret");
    const auto redirect = [&](const std::string& location) {
        // Replaces the reply for the same path, so each call tries another target. Sending /from
        // to itself makes the circle.
        server.reply("/from", {.status = 302, .headers = {{"Location", location}}});
        return fetch({.url = server.url("/from")});
    };
    server.reply("/to", {.body = "arrived"});
    EXPECT_EQ(redirect("/to").body, "arrived");
    EXPECT_TRUE(redirect("/from").isError);
    // The file exists and could be read, so the error shows that the redirect itself was refused.
    EXPECT_TRUE(redirect("file://" + secret.string()).isError);
}

TEST_F(HttpClientTest, UnsafeRequestsFailWithoutTouchingTheNetwork) {
    // A line break in an address or a header could add header lines of its own to the request, so
    // it is refused before anything is sent.
    for (const std::string& url : {std::string(), std::string("file:///etc/passwd"), server.url("/a\r\nX: y")}) {
        EXPECT_TRUE(fetch({.url = url}).isError) << url;
    }
    EXPECT_TRUE(fetch({.url = server.url(), .headers = {{"A", "b\r\nX: y"}}}).isError);
    EXPECT_THAT(server.requests(), testing::IsEmpty());
}

TEST_F(HttpClientTest, OnlyAWholeSuccessfulDownloadReplacesTheFile) {
    const auto file = folder.path() / "picture";
    replaceFile(file, "old");
    server.reply("/new", {.body = "new"});
    // An unsuccessful answer counts as an error when the body is meant for a file, unlike in a
    // plain request, where it is handed over as a reply.
    EXPECT_TRUE(fetch({.url = server.url("/none"), .downloadTo = file}).isError);
    // The body has three bytes and the limit is two. The old content must survive this, so data
    // may not go into the target file while the download can still fail.
    EXPECT_TRUE(fetch({.url = server.url("/new"), .downloadTo = file, .sizeLimit = 2}).isError);
    EXPECT_TRUE(fetch({.url = server.url("/new"), .downloadTo = folder.path() / "none" / "picture"}).isError);
    EXPECT_EQ(readFile(file), "old");
    EXPECT_TRUE(fetch({.url = server.url("/new"), .downloadTo = file}).ok());
    EXPECT_EQ(readFile(file), "new");
}

TEST_F(HttpClientTest, ACallbackMayCancelAnotherAndWhatItSendsWaitsForTheNextPoll) {
    std::string calls;
    // Captured by reference because the id is known only after the first request is sent. That is
    // early enough, since no callback runs before the poll.
    HttpRequestId second{};
    http.get(server.url(), [&](const HttpResponse&) {
        calls += "first ";
        // Both replies have arrived by now, and the cancelled one must be dropped all the same.
        http.cancel(second);
        // The empty address fails without any transfer, yet even this error waits for a later poll
        // instead of calling back from within get().
        http.get("", [&](const HttpResponse&) { calls += "third "; });
    });
    second = http.get(server.url(), [&](const HttpResponse&) { calls += "second "; });
    http.awaitReplies();
    http.poll();
    EXPECT_EQ(calls, "first ");
    http.waitUntilIdle();
    EXPECT_EQ(calls, "first third ");
}

// A long reply decoded on the frame's thread would hold up a whole step.
TEST_F(HttpClientTest, RepliesAreDecodedOffTheFramesThreadAndDeliveredInAPoll) {
    server.reply("/config", {.body = "42"});
    replaceFile(folder.path() / "local", "7");
    const std::thread::id frame = std::this_thread::get_id();
    std::vector<std::string> delivered;
    const auto decode = [&](const HttpResponse& reply) {
        if (reply.body == "throw") throw Error("undecodable");
        // Returns the thread along with the body, so that the callback can tell where the decoding
        // ran.
        return std::pair{reply.body, std::this_thread::get_id()};
    };
    const auto collect = [&](const HttpResponse& reply, std::pair<std::string, std::thread::id>& decoded) {
        EXPECT_EQ(std::this_thread::get_id(), frame);
        // A file of the build's own comes in the next poll, always.
        EXPECT_EQ(decoded.second == frame, reply.body == "7") << reply.body;
        delivered.push_back(decoded.first);
    };
    using Decoded = std::pair<std::string, std::thread::id>;
    http.send<Decoded>({.url = server.url("/config")}, decode, collect);
    http.getConfigured<Decoded>("local", folder.path(), decode, collect);
    const HttpRequestId cancelled = http.send<Decoded>({.url = server.url("/config")}, decode, collect);
    // Its reply is the same "42" as the first, so a failure to cancel would show as a second "42"
    // below.
    http.cancel(cancelled);
    http.awaitReplies();
    EXPECT_THAT(delivered, testing::IsEmpty());
    http.poll();
    // The order between a transfer and a local file is not fixed.
    EXPECT_THAT(delivered, testing::UnorderedElementsAre("42", "7"));

    // When no thread can be had, the decoding runs in the poll.
    background.refuseThreads(true);
    std::vector<std::string> errors;
    // An exception from the decoder ends up here, and the collecting callback is not called for
    // that reply.
    http.setErrorHandler([&](const std::exception& error) { errors.emplace_back(error.what()); });
    server.reply("/throw", {.body = "throw"});
    http.send<Decoded>({.url = server.url("/throw")}, decode, collect);
    http.waitUntilIdle();
    EXPECT_THAT(errors, testing::ElementsAre("undecodable"));
}

// Receiving a long reply in the frame's polls would hold up steps as decoding it there would.
TEST_F(HttpClientTest, RepliesAreReceivedAndDecodedWithoutAPoll) {
    // Four mebibytes.
    constexpr std::size_t kLong = std::size_t{4} << 20;
    server.reply("/long", {.body = std::string(kLong, 'x')});
    // A promise can be set only once, so decoding a reply twice would throw.
    std::promise<std::thread::id> decoding;
    std::size_t delivered = 0;
    http.send<std::size_t>(
        {.url = server.url("/long")},
        [&](const HttpResponse& reply) {
            decoding.set_value(std::this_thread::get_id());
            return reply.body.size();
        },
        [&](const HttpResponse&, std::size_t& size) { delivered = size; });
    // The frame's thread only waits, and the whole reply arrives all the same.
    std::future<std::thread::id> decoded = decoding.get_future();
    // No poll happens up to this point, so only a background thread can have received the reply.
    // The time limit turns a hang into a failure.
    ASSERT_EQ(decoded.wait_for(30s), std::future_status::ready) << "nothing received the reply";
    EXPECT_NE(decoded.get(), std::this_thread::get_id());
    // Decoding is finished, but the result is handed over in the poll below.
    EXPECT_EQ(delivered, 0);
    http.awaitReplies();
    http.poll();
    EXPECT_EQ(delivered, kLong);
}

TEST_F(HttpClientTest, WithoutAThreadThePollsMoveTheTransfersOn) {
    background.refuseThreads(true);
    server.reply("/a", {.body = "a"});
    const auto file = folder.path() / "a";
    const std::thread::id frame = std::this_thread::get_id();
    std::vector<std::string> delivered;
    http.send<std::thread::id>(
        {.url = server.url("/a")}, [](const HttpResponse&) { return std::this_thread::get_id(); },
        [&](const HttpResponse& reply, std::thread::id& decoder) {
            EXPECT_EQ(decoder, frame);
            delivered.push_back(reply.body);
        });
    // Cancelled at once, before any poll could have moved it on.
    http.cancel(http.get(server.url("/a"), [&](const HttpResponse&) { delivered.emplace_back("cancelled"); }));
    // With no thread to do the work, this wait has to drive the transfer itself, and it still may
    // not deliver anything.
    http.awaitReplies();
    EXPECT_THAT(delivered, testing::IsEmpty());
    http.poll();
    EXPECT_THAT(delivered, testing::ElementsAre("a"));
    EXPECT_TRUE(fetch({.url = server.url("/a"), .downloadTo = file}).ok());
    EXPECT_EQ(readFile(file), "a");
}

TEST_F(HttpClientTest, NeitherCancellingNorEndingWaitsForATransferAndNoCallbackRuns) {
    server.reply("/silence", {.silent = true});
    server.reply("/a", {.body = "a"});
    // Both promises are declared outside the client's block because the decoder may still use them
    // while the client is being destroyed.
    std::promise<void> decoding;
    std::promise<void> release;
    bool called = false;
    {
        // A client of its own, so that its end falls inside the test and can be checked.
        HttpClient client{background};
        // Were the end to wait for it, the test would not end.
        client.setDefaultTimeout(std::chrono::hours(1));
        client.get(server.url("/silence"), [&](const HttpResponse&) { called = true; });
        const HttpRequestId decoded = client.send<int>(
            {.url = server.url("/a")},
            [&, released = release.get_future().share()](const HttpResponse&) {
                decoding.set_value();
                released.wait();
                return 0;
            },
            [&](const HttpResponse&, int&) { called = true; });
        ASSERT_EQ(decoding.get_future().wait_for(30s), std::future_status::ready);
        // The decoder is still blocked here. Were cancelling to wait for it, the release on the
        // next line would not be reached.
        client.cancel(decoded);
        release.set_value();
        // The result of the cancelled request may be ready by now, and this poll must not deliver
        // it.
        client.poll();
    }
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, AServerWithAnUntrustedCertificateIsToldNothing) {
    support::LoopbackServer impostor(support::LoopbackServer::Security::SelfSigned);
    // The connection fails while it is being secured, before the request is written, so there is
    // no status and the server has seen no request.
    EXPECT_THAT(fetch({.url = impostor.url("/login")}), FieldsAre(true, HasSubstr("certificate"), 0, ""));
    EXPECT_THAT(impostor.requests(), testing::IsEmpty());
}

}  // namespace
}  // namespace engine
