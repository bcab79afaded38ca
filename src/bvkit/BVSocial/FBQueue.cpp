#include "bvkit/BVSocial/FBQueue.hpp"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "bvkit/BVAnalytics/BVAnalytics.hpp"
#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVStorage/BVSettingsFile.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/Dialogs.hpp"
#include "engine/net/Secrets.hpp"
#include "engine/net/Url.hpp"

namespace bvkit {
namespace {

using engine::SocialEvent;
using Phase = SocialEvent::Phase;
using Type = FBRequest::Type;

SocialEvent::Kind awaitedBy(Type type) {
    if (type == Type::Request) return SocialEvent::Kind::Request;
    return type == Type::ShowDialog ? SocialEvent::Kind::Dialog : SocialEvent::Kind::Session;
}

std::optional<Json> decoded(const FBEvent& event) {
    return engine::parseJson(event.response.get_ref<const std::string&>());
}

std::string withoutVersion(const std::string& path) {
    const auto slash = path.find('/');
    return path.starts_with('v') && slash != std::string::npos ? path.substr(slash + 1) : path;
}

}  // namespace

std::optional<engine::SocialCallId> handToSdk(BVCore& core, const BVFBConfig& config, const FBRequest& request,
                                              engine::SocialNetwork::Listener listener) {
    auto* sdk = core.runtime.device().find<engine::SocialNetwork>();
    if (!sdk) {
        core.runtime.timers().nextStep([listener = std::move(listener)] { listener({.phase = Phase::LoginFailed}); });
        return std::nullopt;
    }
    switch (request.type) {
        case Type::Login: return sdk->login(config.appId.value_or(""), std::move(listener), request.permissions);
        case Type::Logout: return sdk->logout();
        case Type::Request: return sdk->request(request.path, request.httpMethod, request.params);
        case Type::ShowDialog: return sdk->showDialog(request.path, request.params);
    }
    return std::nullopt;
}

struct FBQueue::Pending : FBRequest {
    Pending(FBRequest request, std::source_location madeAt) : FBRequest(std::move(request)), origin(madeAt) {}

    std::source_location origin;
    /// It has had its one login for missing permissions.
    bool requestedPermissions = false;
    std::optional<engine::SocialCallId> call;
    engine::Timer timeout;
};

FBQueue::FBQueue(const FBServices& services, BVFBConfig config, Rules rules)
    : core_(services.core),
      settings_(services.settings),
      analytics_(services.analytics),
      config_(std::move(config)),
      rules_(std::move(rules)) {}

bool FBQueue::didLogin() const {
    return settings_.readBool(kBVFBDidLogin, false);
}

void FBQueue::logout(FBCallback callback) {
    makeRequest({.type = Type::Logout, .callback = std::move(callback)});
}

void FBQueue::makeRequest(FBRequest request, std::source_location origin) {
    start(std::make_shared<Pending>(std::move(request), origin));
}

void FBQueue::requestLogin(FBPermissions permissions, FBCallback callback, bool blockInterface) {
    makeRequest({.type = Type::Login,
                 .permissions = std::move(permissions),
                 .callback = std::move(callback),
                 .blockInterface = blockInterface});
}

void FBQueue::fetchPermissions(const PermissionsParams& params, FBCallback callback) {
    if (params.invalidateCache) permissionsCache_.erase(params.userId);
    if (const auto cached = permissionsCache_.find(params.userId); cached != permissionsCache_.end()) {
        return engine::call(callback, FBEvent(cached->second));
    }
    makeRequest({.path = FBGraph::path(params.userId, "/permissions"),
                 .processResponse = collectPages(),
                 .settle =
                     [this, userId = params.userId](const FBEvent& event) {
                         if (!event.isError) permissionsCache_[userId] = event;
                     },
                 .callback = std::move(callback),
                 .queuePush = params.queuePush});
}

bool FBQueue::holds(const FBPermissions& permissions) const {
    return std::ranges::all_of(permissions, [this](const std::string& name) { return granted_.contains(name); });
}

void FBQueue::checkSession(const FBPermissions& permissions, std::function<void(std::optional<std::string>)> then) {
    const auto tokenQuery = [this, permissions]() -> std::optional<std::string> {
        if (!loggedIn_ || !holds(permissions) || userAuth_.accessToken.empty()) return std::nullopt;
        return "access_token=" + engine::urlEscape(userAuth_.accessToken) + '&';
    };
    if (const auto query = tokenQuery()) return then(query);
    requestLogin(permissions, [tokenQuery, then = std::move(then)](const FBEvent& event) {
        then(event.isError ? std::nullopt : tokenQuery());
    });
}

void FBQueue::forgetPlayer() {
    userAuth_ = {};
    granted_.clear();
    permissionsCache_.erase(kFBMe);
}

bool FBQueue::decodeJson(FBEvent& event, FBRequest& /*request*/) {
    event.response = decoded(event).value_or(Json());
    return true;
}

FBRequest::Rework FBQueue::collectPages(Json filters) const {
    return [this, filters = std::move(filters), buffer = Json::array()](FBEvent& event, FBRequest& request) mutable {
        Json page = decoded(event).value_or(Json());
        FBGraph::collect(buffer, page, filters);
        if (const auto next = FBGraph::nextPath(page, config_.graphUrl)) {
            request.path = (rules_.stripsVersion ? withoutVersion(*next) : *next) + '&';
            return false;
        }
        event.response = page.is_object() ? std::move(page) : Json::object();
        event.response["data"] = buffer;
        return true;
    };
}

void FBQueue::start(const PendingRef& request) {
    request->timeout.cancel();
    if (current_) return request->queuePush ? waiting_.push_front(request) : waiting_.push_back(request);

    if (!loggedIn_) {
        send(std::make_shared<Pending>(loginFor(request, rules_.basicPermissions), request->origin));
        // On the request and not on its login, so that one time-out covers the permissions fetch too.
        armTimeout(request);
    } else if (request->type == Type::Login || request->requestedPermissions || holds(request->permissions)) {
        send(request);
        armTimeout(request);
    } else {
        request->requestedPermissions = true;
        makeRequest(loginFor(request, request->permissions), request->origin);
    }
}

/// A login that runs `request` right after itself, or fails it.
FBRequest FBQueue::loginFor(const PendingRef& request, FBPermissions permissions) {
    return {.type = Type::Login,
            .permissions = std::move(permissions),
            // The request's time-out must not end the one that runs next.
            .settle = [request](const FBEvent&) { request->timeout.cancel(); },
            .callback =
                [this, request](const FBEvent& event) {
                    if (event.isError || event.phase.value_or(Phase::Login) != Phase::Login) {
                        return failRequest(*request);
                    }
                    request->queuePush = true;
                    start(request);
                }};
}

void FBQueue::send(const PendingRef& request) {
    current_ = request;
    if (request->blockInterface) setBlocking(true);
    request->call =
        handToSdk(core_, config_, *request, lifetime_.guard([this](const SocialEvent& event) { fbListener(event); }));
}

void FBQueue::armTimeout(const PendingRef& request) {
    const auto timeOut = [this, weak = std::weak_ptr(request)] {
        const auto* sdk = core_.runtime.device().find<engine::SocialNetwork>();
        setBlocking(false);
        // A player who is still reading the SDK's dialog is no silent network: the request waits on for the answer,
        // but the spinner, which would only say that the game is busy, goes.
        if (const auto waiting = weak.lock(); waiting && sdk && sdk->isWaitingForPlayer()) return armTimeout(waiting);
        if (current_) finishCurrentRequest({.isError = true});
    };
    request->timeout =
        core_.runtime.timers().after(config_.timeoutTime.value_or(rules_.defaultTimeout), lifetime_.guard(timeOut));
}

void FBQueue::setBlocking(bool blocking) {
    if (std::exchange(blocking_, blocking) == blocking) return;
    core_.runtime.device().get<engine::Dialogs>().setActivityIndicator(blocking);
}

void FBQueue::fbListener(const SocialEvent& event) {
    // The late answer to a request that timed out is nothing to the one that is in flight now.
    if (!current_ || (event.call && event.call != current_->call)) return;
    setBlocking(false);
    const bool ofSession = event.kind == SocialEvent::Kind::Session;
    if (event.kind == awaitedBy(current_->type)) return ofSession ? onSessionEvent(event) : onAnswer(event);
    if (ofSession && event.phase != Phase::Login && rules_.alwaysHearsSessionEnd) {
        closeSession(event.phase);
        finishCurrentRequest({.isError = true, .phase = event.phase});
    }
}

void FBQueue::onSessionEvent(const SocialEvent& event) {
    const Phase phase = event.isError && event.phase == Phase::Login ? Phase::LoginFailed : event.phase;
    if (phase != Phase::Login) {
        closeSession(phase);
    } else if (current_->type == Type::Login) {
        openSession(event);
    }
    const bool failed = event.isError || phase == Phase::LoginFailed || phase == Phase::LoginCancelled;
    finishCurrentRequest({.isError = failed, .response = event.response, .phase = phase});
}

void FBQueue::openSession(const SocialEvent& event) {
    loggedIn_ = true;
    userAuth_ = {event.token, event.expiration};
    settings_.write(kBVFBDidLogin, true);

    // The login is not over until its permissions are known, so their fetch takes over its callbacks.
    fetchPermissions({.invalidateCache = true, .queuePush = true}, std::exchange(current_->callback, {}));
    Pending& fetch = *waiting_.front();
    fetch.settle = [this, cache = std::move(fetch.settle),
                    settleLogin = std::exchange(current_->settle, {})](const FBEvent& answer) {
        cache(answer);
        granted_ = grantedIn(engine::member(answer.response, "data"));
        engine::call(settleLogin, answer);
    };
}

void FBQueue::closeSession(Phase phase) {
    loggedIn_ = false;
    settings_.write(kBVFBDidLogin, false);
    onSessionEnd(phase);
    // What the callbacks ask for now joins a new queue.
    for (auto failing = std::exchange(waiting_, {}); !failing.empty(); failing.pop_back()) {
        failRequest(*failing.back());
    }
}

void FBQueue::onAnswer(const SocialEvent& answer) {
    const PendingRef request = current_;
    FBEvent event{.isError = answer.isError, .response = answer.response};
    if (event.isError) {
        onErrorAnswer(*request, engine::masked(answer.response, userAuth_.accessToken));
        if (core_.config.debug) {
            core_.print(fmt::format("Request failed. Requested started at: {}", request->origin.function_name()));
        }
        return finishCurrentRequest(event);
    }

    const bool finished = !request->processResponse || request->processResponse(event, *request);
    if (request->analytics && !event.isError) analytics_.sendSocialHit(kFBNetwork, *request->analytics);
    if (finished) return finishCurrentRequest(event);
    current_.reset();
    start(request);
}

void FBQueue::failRequest(Pending& request) {
    request.timeout.cancel();
    onLoginFailure(request);
    engine::call(request.settle, FBEvent{.isError = true});
    callBack(request, {.isError = true});
}

void FBQueue::finishCurrentRequest(const FBEvent& event) {
    const PendingRef request = current_;
    request->timeout.cancel();
    engine::call(request->settle, event);
    if (rules_.callsBackLast) {
        startNext();
        callBack(*request, event);
    } else {
        const Lifetime::Watch alive = lifetime_.watch();
        callBack(*request, event);
        if (!alive.expired()) startNext();
    }
}

void FBQueue::startNext() {
    current_.reset();
    if (waiting_.empty()) return;
    const PendingRef next = std::move(waiting_.front());
    waiting_.pop_front();
    start(next);
}

void FBQueue::callBack(Pending& request, const FBEvent& event) {
    try {
        engine::call(std::exchange(request.callback, {}), event);
    } catch (const std::exception& error) {
        if (!core_.config.debug && !rules_.alwaysPrintsFailures) return;
        core_.print(fmt::format("Failed on request callback: {}", error.what()));
        core_.print(fmt::format("Requested started at: {}", request.origin.function_name()));
    }
}

}  // namespace bvkit
