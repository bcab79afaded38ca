/*
 * Stands in for a social network that the test answers by hand. Each login, logout, request and
 * dialog is noted as text and given a fresh id, and nothing comes back until the test sends an
 * event, which goes to the listener of the latest login. A login must therefore come before the
 * first answer.
 */
#include "support/SocialRig.hpp"

#include <fmt/format.h>

#include "engine/device/Device.hpp"
#include "host/StandIns/DialogStandIn.hpp"

namespace support {
namespace {

// Called between the construction of the host and that of the library, so the library finds this
// SDK on its device. `prepare` runs last and has the final say over the device.
std::shared_ptr<ScriptedSocialNetwork> provideSdk(engine::Device& device,
                                                  const std::function<void(engine::Device&)>& prepare) {
    auto sdk = std::make_shared<ScriptedSocialNetwork>();
    device.provide<engine::SocialNetwork>(sdk);
    engine::call(prepare, device);
    return sdk;
}

}  // namespace

using engine::SocialCallId;

SocialCallId ScriptedSocialNetwork::login(const std::string& /*appId*/, Listener listener,
                                          const std::vector<std::string>& permissions) {
    listener_ = std::move(listener);
    return note(Event::Kind::Session, fmt::format("login {}", fmt::join(permissions, ",")));
}

SocialCallId ScriptedSocialNetwork::logout() {
    return note(Event::Kind::Session, "logout");
}

SocialCallId ScriptedSocialNetwork::request(const std::string& path, engine::HttpMethod method,
                                            const engine::SocialParams& params) {
    lastParams = params;
    return note(Event::Kind::Request, fmt::format("{} {}", engine::toText(method), path));
}

SocialCallId ScriptedSocialNetwork::showDialog(const std::string& action, const engine::SocialParams& params) {
    lastParams = params;
    return note(Event::Kind::Dialog, "dialog " + action);
}

void ScriptedSocialNetwork::session(Event::Phase phase) {
    // The event is complete before the listener runs, so calls that the listener makes may replace
    // `last_`.
    deliver({.call = last_.call, .phase = phase, .token = phase == Event::Phase::Login ? kToken : ""});
}

void ScriptedSocialNetwork::reply(std::string text, bool isError) {
    deliver({.kind = last_.kind, .call = last_.call, .isError = isError, .response = std::move(text)});
}

void ScriptedSocialNetwork::grant(const std::vector<std::string>& permissions) {
    // The listener has to request the permissions during this call: the reply below goes to
    // whatever call is last by then.
    session();
    // Granting "likes" gives a first record with email declined, `email` false and `likes` 1, and
    // a second with likes granted, so either form can be read.
    engine::Json data = engine::Json::array({{{"permission", "email"}, {"status", "declined"}, {"email", false}}});
    for (const std::string& name : permissions) {
        data.push_back({{"permission", name}, {"status", "granted"}});
        data[0][name] = 1;
    }
    replyJson({{"data", data}});
}

void ScriptedSocialNetwork::deliver(const Event& event) {
    engine::call(listener_, event);
}

SocialCallId ScriptedSocialNetwork::note(Event::Kind kind, std::string call) {
    calls_.push_back(std::move(call));
    // Ids count from 1. An earlier call can then be answered only through `deliver`, with an event
    // kept from `lastCall`.
    last_ = {.kind = kind, .call = SocialCallId{++count_}};
    return *last_.call;
}

bvkit::BVLibraryConfig SocialRig::defaultConfig() {
    bvkit::BVLibraryConfig config;
    config.analytics = bvkit::BVAnalyticsConfig{.propertyId = bvkit::PerStore<std::string>{"A", "G", "Z"}};
    config.fb = {.appId = "77", .graphUrl = kGraph, .pageId = "88", .pageUrl = "https://social.test/maker"};
    return config;
}

SocialRig::SocialRig(const bvkit::BVLibraryConfig& config, const TestOptions& options,
                     const std::function<void(engine::Device&)>& prepare)
    : host(options), sdk(provideSdk(host.runtime().device(), prepare)), library(host.runtime(), config) {
    // Drops what starting up wrote, so that a test reads only its own entries.
    host.journal().take();
}

void SocialRig::awaitHttp() {
    // A reply may start another request during the wait, hence the check afterwards; even with
    // nothing pending, one wait is made.
    do {
        host.runtime().http().awaitReplies();
        host.wait(50ms);
    } while (!host.runtime().http().idle());
}

std::string SocialRig::alert() {
    const engine::Alert* open = host.dialogs().topmost();
    return open ? open->title + '|' + open->message : "";
}

}  // namespace support
