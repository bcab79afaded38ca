/// The social network's SDK, and its plug-ins. A device may lack any of them.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FileRef.hpp"
#include "engine/net/HttpClient.hpp"

namespace engine {

/// Names a call of the SDK in the event that answers it.
enum class SocialCallId : std::uint64_t {};

struct SocialEvent {
    enum class Kind { Session, Request, Dialog };
    enum class Phase { Login, LoginFailed, LoginCancelled, Logout };

    Kind kind = Kind::Session;
    /// Absent in an event that nobody asked for.
    std::optional<SocialCallId> call;
    bool isError = false;
    /// The answer of a request or dialog, or the text of an error.
    std::string response;
    // Of a session.
    Phase phase = Phase::Login;
    std::string token;
    double expiration = 0;
};

struct SocialParams {
    std::map<std::string, std::string> fields;
    /// A picture to upload.
    std::optional<FileRef> source;
};

/// Every event goes to the listener of the last login, in a later step.
class SocialNetwork {
public:
    using Listener = std::function<void(const SocialEvent&)>;

    virtual ~SocialNetwork() = default;

    virtual SocialCallId login(const std::string& appId, Listener listener,
                               const std::vector<std::string>& permissions) = 0;
    virtual SocialCallId logout() = 0;
    /// `path` is relative to the graph endpoint and may hold a query.
    virtual SocialCallId request(const std::string& path, HttpMethod method, const SocialParams& params) = 0;
    virtual SocialCallId showDialog(const std::string& action, const SocialParams& params) = 0;
    virtual void publishInstall(const std::string& appId) = 0;
    /// Whether a dialog of its own is open while the application runs on. A phone suspends the application instead.
    virtual bool isWaitingForPlayer() const { return false; }
};

/// The plug-in `BVNFacebook`.
class InstallReporter {
public:
    virtual ~InstallReporter() = default;

    virtual void registerInstall(const std::optional<std::string>& appId) = 0;
};

}  // namespace engine
