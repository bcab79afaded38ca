/// A started library whose social SDK answers nothing by itself: the test plays the network.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bvkit/BVLibrary.hpp"
#include "bvkit/BVLibraryConfig.hpp"
#include "engine/device/SocialNetwork.hpp"
#include "support/TestHost.hpp"

namespace support {

class ScriptedSocialNetwork final : public engine::SocialNetwork {
public:
    using Event = engine::SocialEvent;
    static constexpr const char* kToken = "s3cret token";

    engine::SocialCallId login(const std::string& appId, Listener listener,
                               const std::vector<std::string>& permissions) override;
    engine::SocialCallId logout() override;
    engine::SocialCallId request(const std::string& path, engine::HttpMethod method,
                                 const engine::SocialParams& params) override;
    engine::SocialCallId showDialog(const std::string& action, const engine::SocialParams& params) override;
    void publishInstall(const std::string& appId) override { installs.push_back(appId); }
    bool isWaitingForPlayer() const override { return dialogOpen; }

    /// The calls since the last time: "login a,b", "logout", "GET path", "POST path" or "dialog name".
    std::vector<std::string> takeCalls() { return std::exchange(calls_, {}); }
    /// The last call, as the start of its answer.
    Event lastCall() const { return last_; }

    // Each answers the last call.
    void session(Event::Phase phase = Event::Phase::Login);
    void reply(std::string text, bool isError = false);
    void replyJson(const engine::Json& record) { reply(engine::toJsonText(record)); }
    /// Opens the session and answers the permissions fetch that follows, in the forms of both graph versions.
    void grant(const std::vector<std::string>& permissions);
    void deliver(const Event& event);

    engine::SocialParams lastParams;
    /// A dialog of the network's own that the player has not closed yet.
    bool dialogOpen = false;
    std::vector<std::string> installs;

private:
    engine::SocialCallId note(Event::Kind kind, std::string call);

    Listener listener_;
    std::vector<std::string> calls_;
    Event last_;
    std::uint64_t count_ = 0;
};

struct SocialRig {
    static constexpr const char* kGraph = "https://graph.test";

    static bvkit::BVLibraryConfig defaultConfig();

    /// `prepare` may change the device before the library starts.
    explicit SocialRig(const bvkit::BVLibraryConfig& config = defaultConfig(), const TestOptions& options = {},
                       const std::function<void(engine::Device&)>& prepare = {});

    /// Lets the HTTP replies arrive, and what they start.
    void awaitHttp();
    /// "title|message" of the topmost alert; empty when none is open.
    std::string alert();

    TestHost host;
    std::shared_ptr<ScriptedSocialNetwork> sdk;
    bvkit::BVLibrary library;
    bvkit::BVCore& core = library.core();
};

}  // namespace support
