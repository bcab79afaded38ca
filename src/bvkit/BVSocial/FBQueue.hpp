/// The core of the social-network client: the session, and the queue through which one request at a time reaches the
/// SDK, behind whatever logins it needs. Every request ends once: by its answer, with the session, or by its time-out.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <source_location>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bvkit/BVSocial/BVFBConfig.hpp"
#include "bvkit/BVSocial/FBGraph.hpp"
#include "engine/core/Lifetime.hpp"
#include "engine/core/Timers.hpp"
#include "engine/device/SocialNetwork.hpp"

namespace bvkit {

class BVAnalytics;
class BVCore;
class BVSettingsFile;

using FBPermissions = std::vector<std::string>;

struct FBEvent {
    struct Error {
        std::optional<std::string> code;
        std::string message;
    };

    /// Also after a login that failed or was cancelled.
    bool isError = false;
    /// The answer's text, or the record that the operation decodes from it.
    engine::Json response;
    /// Of a session event.
    std::optional<engine::SocialEvent::Phase> phase;
    /// Why an invitation failed.
    std::optional<Error> error;
};

using FBCallback = std::function<void(const FBEvent&)>;

struct FBRequest {
    enum class Type { Login = 1, Logout, Request, ShowDialog };
    /// Reworks an answer that is no error, and says whether the request is finished. If not, it is sent again.
    using Rework = std::function<bool(FBEvent&, FBRequest&)>;

    Type type = Type::Request;
    /// What a login asks for, and what any other request needs.
    FBPermissions permissions;
    /// A graph request's path, or a dialog's name.
    std::string path;
    engine::HttpMethod httpMethod = engine::HttpMethod::Get;
    engine::SocialParams params;
    Rework processResponse;
    /// The client's own bookkeeping. It hears the last event before anything else moves on.
    FBCallback settle;
    FBCallback callback;
    /// If it has to wait, it is the next to run.
    bool queuePush = false;
    /// Shows the activity indicator while it is in flight.
    bool blockInterface = false;
    /// Its name in hits.
    std::optional<std::string> analytics;
};

/// Makes the SDK's call for `request`. On a device without the SDK, `listener` hears of a failed login instead.
std::optional<engine::SocialCallId> handToSdk(BVCore& core, const BVFBConfig& config, const FBRequest& request,
                                              engine::SocialNetwork::Listener listener);

struct FBServices {
    BVCore& core;
    BVSettingsFile& settings;
    BVAnalytics& analytics;
};

class FBQueue {
public:
    struct UserAuth {
        std::string accessToken;
        double expirationDate = 0;
    };

    FBQueue(const FBQueue&) = delete;
    FBQueue& operator=(const FBQueue&) = delete;
    virtual ~FBQueue() = default;

    const BVFBConfig& config() const { return config_; }
    bool isLoggedIn() const { return loggedIn_; }
    /// Whether the player was left logged in, in this run or an earlier one.
    bool didLogin() const;
    /// Of the last session that opened.
    const UserAuth& userAuth() const { return userAuth_; }

    /// The callback gets the session event, or an error.
    void logout(FBCallback callback = {});

protected:
    /// Where the versions of the client differ.
    struct Rules {
        FBPermissions basicPermissions;
        engine::Milliseconds defaultTimeout;
        /// The next request is already under way when a callback runs.
        bool callsBackLast = false;
        /// Otherwise only a debug build prints the error that leaves a callback.
        bool alwaysPrintsFailures = false;
        /// A link to a next page may begin with the graph's version, which a path must not.
        bool stripsVersion = false;
        /// The end of the session counts under a graph request or a dialog too, and fails it.
        bool alwaysHearsSessionEnd = false;
    };

    struct PermissionsParams {
        std::string userId = kFBMe;
        bool invalidateCache = false;
        bool queuePush = false;
    };

    FBQueue(const FBServices& services, BVFBConfig config, Rules rules);

    void makeRequest(FBRequest request, std::source_location origin = std::source_location::current());
    /// A login that succeeds calls back with the event of the permissions fetch that follows it.
    void requestLogin(FBPermissions permissions, FBCallback callback, bool blockInterface = false);
    /// A cached event comes inside the call.
    void fetchPermissions(const PermissionsParams& params, FBCallback callback);

    bool holds(const FBPermissions& permissions) const;
    /// Calls `then` with the query that carries the token, after a login if the session lacks `permissions`; with
    /// nothing when that does not help.
    void checkSession(const FBPermissions& permissions, std::function<void(std::optional<std::string>)> then);
    /// Forgets the player's token and permissions.
    void forgetPlayer();

    // Reworks.
    static bool decodeJson(FBEvent& event, FBRequest& request);
    /// Gathers the "data" of all pages.
    FBRequest::Rework collectPages(engine::Json filters = {}) const;

    /// The names that the "data" of a permissions answer grants.
    virtual std::set<std::string> grantedIn(const engine::Json& data) const = 0;
    /// A request could not be sent for want of a login.
    virtual void onLoginFailure(const FBRequest& /*request*/) {}
    virtual void onSessionEnd(engine::SocialEvent::Phase phase) = 0;
    /// `answer` holds no token.
    virtual void onErrorAnswer(const FBRequest& request, const std::string& answer) = 0;

    BVCore& core_;
    BVSettingsFile& settings_;
    BVAnalytics& analytics_;
    engine::Lifetime lifetime_;

private:
    struct Pending;
    using PendingRef = std::shared_ptr<Pending>;

    void start(const PendingRef& request);
    FBRequest loginFor(const PendingRef& request, FBPermissions permissions);
    void send(const PendingRef& request);
    void armTimeout(const PendingRef& request);
    void setBlocking(bool blocking);

    void fbListener(const engine::SocialEvent& event);
    void onSessionEvent(const engine::SocialEvent& event);
    void openSession(const engine::SocialEvent& event);
    void closeSession(engine::SocialEvent::Phase phase);
    void onAnswer(const engine::SocialEvent& answer);

    void failRequest(Pending& request);
    void finishCurrentRequest(const FBEvent& event);
    void startNext();
    void callBack(Pending& request, const FBEvent& event);

    BVFBConfig config_;
    Rules rules_;
    bool loggedIn_ = false;
    bool blocking_ = false;
    UserAuth userAuth_;
    std::set<std::string> granted_;
    std::map<std::string, FBEvent> permissionsCache_;
    PendingRef current_;
    /// The front runs next.
    std::deque<PendingRef> waiting_;
};

}  // namespace bvkit
