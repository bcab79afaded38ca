/*
 * Runs social-network calls one at a time: makeRequest hands a request to the SDK or queues it,
 * fbListener sorts the events that come back, and finishCurrentRequest calls back and starts the
 * next. Answers travel to the callbacks through buffer_, which stays as it was between requests
 * unless a request clears or replaces it. A request made before login waits at the front of the
 * queue while a login runs. Scores and achievements are posted over HTTP and use the queue only to
 * learn the player's id.
 */
#include "bvkit/old/BVFBV1.hpp"

#include <utility>

#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVStorage/BVSettingsFile.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/Dialogs.hpp"
#include "engine/net/Secrets.hpp"
#include "engine/net/Url.hpp"

namespace bvkit {
namespace {

using engine::HttpMethod;
using engine::member;
using engine::SocialEvent;
using Type = FBRequest::Type;

constexpr double kAlreadyAchieved = 3501;

void showAlert(BVCore& core, engine::Alert alert) {
    core.runtime.device().get<engine::Dialogs>().showAlert(std::move(alert));
}

bool isRefusal(const Json& reply) {
    return engine::boolAt(reply, "isError").value_or(false) || !member(reply, "error").is_null();
}

}  // namespace

BVFBV1::BVFBV1(BVCore& core, BVSettingsFile& settings, BVFBConfig config)
    : core_(core), settings_(settings), config_(std::move(config)) {}

bool BVFBV1::didLogin() const {
    return settings_.readBool(kBVFBDidLogin, false);
}

void BVFBV1::login(FBCallback callback, FBPermissions permissions) {
    makeRequest({{.type = Type::Login, .permissions = std::move(permissions), .callback = std::move(callback)}});
}

void BVFBV1::logout(FBCallback callback) {
    makeRequest({{.type = Type::Logout, .callback = std::move(callback)}});
}

void BVFBV1::postToWall(Fields info, FBCallback callback, const std::string& userId) {
    if (!callback) {
        callback = [this](const FBEvent& event) {
            // The queue reports a reply as a success as soon as it can be parsed, so a refusal
            // inside the reply has to be looked for here.
            if (event.isError || isRefusal(event.response)) return;
            showAlert(core_, {"Share on Facebook", "Message posted!", {"Ok"}});
        };
    }
    makeRequest({{.path = FBGraph::path(userId, "/feed"),
                  .httpMethod = HttpMethod::Post,
                  .params = {.fields = std::move(info)},
                  .processResponse = keepReply(),
                  .callback = std::move(callback)}});
}

void BVFBV1::postPhotoToUserAlbum(const std::string& description, engine::FileRef picture, FBCallback callback) {
    engine::SocialParams params{.source = std::move(picture)};
    if (!description.empty()) params.fields["message"] = description;
    makeRequest({{.path = "me/photos",
                  .httpMethod = HttpMethod::Post,
                  .params = std::move(params),
                  .processResponse = keepReply(),
                  .callback = std::move(callback)}});
}

void BVFBV1::showDialog() {
    makeRequest({{.type = Type::ShowDialog, .path = "stream.publish"}});
}

// Without a processResponse, fbListener finishes the request without reading the answer. The
// callback therefore gets the buffer just as cleanbuffer left it, an empty array.
void BVFBV1::likeObject(const std::string& objectId, FBCallback callback) {
    makeRequest({.call = {.path = FBGraph::path(objectId, "/likes"),
                          .httpMethod = HttpMethod::Post,
                          .callback = std::move(callback)},
                 .cleanbuffer = true});
}

void BVFBV1::getPlatformInfo() {
    makeRequest({.call = {.path = "platform"}, .cleanbuffer = true});
}

void BVFBV1::getUserInfo(FBCallback callback, const std::string& userId) {
    makeRequest(userRequest(std::move(callback), userId));
}

BVFBV1::Request BVFBV1::userRequest(FBCallback callback, const std::string& userId) {
    auto noteId = [this, isPlayer = userId == kFBMe, callback = std::move(callback)](const FBEvent& event) {
        // The id is stored before the callback runs, because postToGraph posts from that callback
        // and needs it. Asking for another user leaves the stored id alone.
        if (isPlayer && !event.isError) userId_ = FBGraph::idOf(event.response);
        engine::call(callback, event);
    };
    return {.call = {.path = FBGraph::path(userId), .processResponse = keepReply(), .callback = std::move(noteId)},
            .cleanbuffer = true};
}

void BVFBV1::getUserFriends(FBCallback callback, const std::string& userId) {
    listFriends(FBGraph::path(userId, "/friends"), {}, std::move(callback));
}

void BVFBV1::getUserFriendsWithApp(FBCallback callback, const std::string& userId) {
    listFriends(FBGraph::path(userId, "/friends?fields=name,installed"), {{"installed", true}}, std::move(callback));
}

void BVFBV1::listFriends(std::string path, Json filters, FBCallback callback) {
    // Returning false makes onGraphAnswer issue the request again with the path of the next page.
    // For a list of three pages the callback runs once, after the third, with the matches of all
    // three in the buffer.
    const auto collect = [this, filters = std::move(filters)](FBEvent& page, FBRequest& request) {
        FBGraph::collect(buffer_, page.response, filters);
        const std::optional<std::string> next = FBGraph::nextPath(page.response, config_.graphUrl);
        if (next) request.path = *next;
        return !next;
    };
    makeRequest({.call = {.path = std::move(path), .processResponse = collect, .callback = std::move(callback)},
                 .cleanbuffer = true});
}

FBRequest::Rework BVFBV1::keepReply() {
    // The reply replaces the whole buffer instead of being added to it, and true ends the request
    // after this one answer.
    return [this](FBEvent& reply, FBRequest&) {
        buffer_ = reply.response;
        return true;
    };
}

void BVFBV1::setScore(double score, Callback callback) {
    postToGraph("/scores", {"score", engine::toText(score)},
                [callback = std::move(callback)](const engine::HttpResponse&) { engine::call(callback); });
}

void BVFBV1::completeAchievement(const std::string& achievementURL, std::function<void(bool)> callback) {
    postToGraph("/achievements", {"achievement", achievementURL},
                [callback = std::move(callback)](const engine::HttpResponse& reply) {
                    const Json answer = engine::parseJson(reply.body).value_or(Json());
                    const bool hadIt = engine::numberAt(member(answer, "error"), "code") == kAlreadyAchieved;
                    // The code 3501 counts as completed even when the status is not ok. Any other
                    // answer needs an ok status and a body without a refusal; reply.isError rules
                    // out both.
                    engine::call(callback, !reply.isError && (hadIt || (reply.ok() && !isRefusal(answer))));
                });
}

// Posts at once when the player's id is known, or when there is no application token, as the id
// would not help then. Otherwise it asks for the id first and posts whatever the outcome; if the
// id is still absent, the request goes out without an address, so that the callback still runs.
void BVFBV1::postToGraph(std::string edge, std::pair<std::string, std::string> field,
                         engine::HttpClient::Callback callback) {
    const auto post = [this, edge = std::move(edge), field = std::move(field), callback = std::move(callback)] {
        // The request without an address fails, in a later step and without touching the network.
        engine::HttpRequest request{.method = HttpMethod::Post};
        if (userId_ && config_.appToken && !config_.graphUrl.empty()) {
            request.url = engine::withQuery(config_.graphUrl + '/' + FBGraph::path(*userId_, edge),
                                            {field, {"access_token", *config_.appToken}});
        }
        core_.runtime.http().send(std::move(request), lifetime_.guard(callback));
    };
    if (userId_ || !config_.appToken) return post();
    Request whoAmI = userRequest([post](const FBEvent&) { post(); }, kFBMe);
    // When a session ends, the waiting requests are dropped. Without this flag the post that hangs
    // on this one would never run, and neither would its callback.
    whoAmI.mustCallBack = true;
    makeRequest(std::move(whoAmI));
}

void BVFBV1::makeRequest(Request request) {
    if (current_) return waiting_.push_back(std::move(request));
    if (!loggedIn_ && request.call.type != Type::Login) {
        // The front of the queue makes this the first request to run once the login is done. The
        // nested call from login() has the type Login and so passes this check.
        waiting_.push_front(std::move(request));
        return login();
    }
    // The flag is cleared as it is read, so a request issued again for its next page keeps the
    // entries gathered so far.
    if (std::exchange(request.cleanbuffer, false)) buffer_ = Json::array();
    // This must come before the hand-over, which reads current_->call and whose events are matched
    // with current_.
    current_ = std::move(request);
    handToSdk(core_, config_, current_->call, lifetime_.guard([this](const SocialEvent& event) { fbListener(event); }));
}

// Errors and session events are handled even when no request is running; other events are then
// ignored. What remains finishes the request with the buffer as it stands, unless it is a graph
// answer that needs processing.
void BVFBV1::fbListener(const SocialEvent& event) {
    if (event.isError) return onError(event);
    if (event.kind == SocialEvent::Kind::Session) return onSessionEvent(event);
    if (!current_) return;
    if (event.kind == SocialEvent::Kind::Request && current_->call.processResponse) return onGraphAnswer(event);
    finishCurrentRequest();
}

void BVFBV1::onError(const SocialEvent& event) {
    const std::string text = engine::masked(event.response, token_);
    showAlert(core_, {"FB-Error", text, {"OK"}});
    std::deque<Request> failed = std::exchange(waiting_, {});
    // One error fails the running request and all waiting ones. The running one is copied, not
    // moved, so current_ stays set and requests made by the callbacks only join the emptied queue
    // until startNext.
    if (current_) failed.push_front(*current_);
    for (const Request& request : failed) {
        callBack(request, {.isError = true, .response = text});
    }
    if (!failed.empty()) startNext();
}

void BVFBV1::onSessionEvent(const SocialEvent& event) {
    // Every phase other than Login counts as logged out.
    loggedIn_ = event.phase == SocialEvent::Phase::Login;
    token_ = event.token;
    settings_.write(kBVFBDidLogin, loggedIn_);
    if (!loggedIn_) {
        userId_.reset();
        // The queue is swapped out before the callbacks run, so requests they make are not dropped
        // with the old ones.
        for (const Request& dropped : std::exchange(waiting_, {})) {
            if (dropped.mustCallBack) callBack(dropped, {.isError = true});
        }
    }
    // To any other request, the buffer would look like its answer.
    if (current_) finishCurrentRequest(current_->call.type != Type::Login && current_->call.type != Type::Logout);
}

void BVFBV1::onGraphAnswer(const SocialEvent& answer) {
    const std::optional<Json> reply = engine::parseJson(answer.response);
    // An answer that is not JSON ends the request as an error with a null response.
    if (!reply) return finishCurrentRequest(true);
    FBEvent event{.response = *reply};
    if (current_->call.processResponse(event, current_->call)) return finishCurrentRequest();
    // current_ has to be empty before this call, otherwise the request would queue up behind
    // itself.
    makeRequest(*std::exchange(current_, std::nullopt));
}

void BVFBV1::callBack(const Request& request, const FBEvent& event) {
    core_.safeCall([&] { engine::call(request.call.callback, event); });
}

void BVFBV1::finishCurrentRequest(bool isError) {
    // The callback runs while current_ is still set, so a request it makes is queued and cannot
    // overtake those already waiting.
    callBack(*current_, {.isError = isError, .response = isError ? Json() : buffer_});
    startNext();
}

void BVFBV1::startNext() {
    current_.reset();
    if (waiting_.empty()) return;
    Request next = std::move(waiting_.front());
    // The request leaves the queue before makeRequest, which may put it back at the front to log
    // in first.
    waiting_.pop_front();
    makeRequest(std::move(next));
}

}  // namespace bvkit
