/// The test social network: one made-up player with friends, from the setting "standIns.social". It asks before a login
/// and before a post, sends nothing anywhere, and remembers the login from run to run.
#pragma once

#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Listeners.hpp"
#include "engine/device/SocialNetwork.hpp"
#include "host/StandIns/StandInData.hpp"
#include "host/StandIns/StandIns.hpp"

namespace host {

class SocialStandIn final : public engine::SocialNetwork {
public:
    static constexpr const char* kToken = "test-session-0000";

    explicit SocialStandIn(const StandInContext& context);

    /// For the calls from now on. The data's "service" sets it at first.
    void setService(StandInService service) { service_ = service; }

    engine::SocialCallId login(const std::string& appId, Listener listener,
                               const std::vector<std::string>& permissions) override;
    engine::SocialCallId logout() override;
    engine::SocialCallId request(const std::string& path, engine::HttpMethod method,
                                 const engine::SocialParams& params) override;
    engine::SocialCallId showDialog(const std::string& action, const engine::SocialParams& params) override;
    void publishInstall(const std::string& appId) override;
    bool isWaitingForPlayer() const override { return openQuestions_ > 0; }

    /// What the network's own application does with a link.
    void showPage(const std::string& url);

private:
    using Event = engine::SocialEvent;

    /// Notes the call and, if the service works, has `serve` complete its answer.
    engine::SocialCallId take(Event::Kind kind, nlohmann::json entry, const std::function<void(Event)>& serve);
    void answer(Event event);
    /// `decide` hears whether the player pressed `yes`, and gives the event that answers the call.
    void ask(const std::string& question, std::string yes, std::function<Event(bool agreed)> decide);
    void askToLogIn(Event event, const std::vector<std::string>& permissions);
    /// Null for a path that the network does not have.
    nlohmann::json read(const std::string& path) const;
    void setGranted(std::set<std::string> granted);

    StandInContext context_;
    nlohmann::json data_;
    StandInService service_;
    /// Empty while logged out.
    std::set<std::string> granted_;
    Listener listener_;
    std::uint64_t calls_ = 0;
    int openQuestions_ = 0;
};

}  // namespace host
