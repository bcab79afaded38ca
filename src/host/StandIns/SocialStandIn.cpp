#include "host/StandIns/SocialStandIn.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "engine/Runtime.hpp"
#include "host/StandIns/DialogStandIn.hpp"
#include "host/StandIns/Journal.hpp"

namespace host {
namespace {

using engine::Json;
using engine::member;
using engine::SocialCallId;

constexpr std::string_view kSessionFile = "TestSocialNetwork.json";
constexpr const char* kTitle = "Test social network";
constexpr const char* kDisclaimer = "Only a test: nothing is sent.";

std::string preview(const engine::SocialParams& params) {
    std::string text;
    for (const char* name : {"name", "caption", "description", "message"}) {
        if (const auto field = params.fields.find(name); field != params.fields.end()) text += field->second + '\n';
    }
    return text;
}

}  // namespace

SocialStandIn::SocialStandIn(const StandInContext& context)
    : context_(context),
      data_(standInData(context.runtime, "social")),
      service_(serviceOf(data_)),
      granted_(recallNames(context.runtime, kSessionFile)) {
    context_.journal.maskSecret(kToken);
}

SocialCallId SocialStandIn::login(const std::string& /*appId*/, Listener listener,
                                  const std::vector<std::string>& permissions) {
    listener_ = std::move(listener);
    return take(Event::Kind::Session, {{"request", "login"}, {"permissions", permissions}}, [&](Event event) {
        const auto isGranted = [this](const std::string& name) { return granted_.contains(name); };
        if (granted_.empty() || !std::ranges::all_of(permissions, isGranted)) return askToLogIn(event, permissions);
        event.token = kToken;
        answer(event);
    });
}

void SocialStandIn::askToLogIn(Event event, const std::vector<std::string>& permissions) {
    const std::string player = engine::textAt(member(data_, "user"), "name").value_or("a test player");
    const bool first = granted_.empty();
    const std::string question =
        first ? fmt::format("Log in as {}?", player) : fmt::format("Allow {}?", fmt::join(permissions, ", "));
    ask(question + '\n', first ? "Log in" : "Allow", [this, event, permissions](bool agreed) mutable {
        if (agreed) {
            std::set<std::string> granted = granted_;
            granted.insert(permissions.begin(), permissions.end());
            setGranted(std::move(granted));
            event.token = kToken;
        } else {
            event.phase = Event::Phase::LoginCancelled;
        }
        return event;
    });
}

void SocialStandIn::ask(const std::string& question, std::string yes, std::function<Event(bool)> decide) {
    ++openQuestions_;
    context_.dialogs.showAlert({kTitle, question + kDisclaimer, {std::move(yes), "Cancel"}},
                               [this, decide = std::move(decide)](int button) {
                                   --openQuestions_;
                                   engine::call(listener_, decide(button == 1));
                               });
}

SocialCallId SocialStandIn::logout() {
    return take(Event::Kind::Session, {{"request", "logout"}}, [this](Event event) {
        setGranted({});
        event.phase = Event::Phase::Logout;
        answer(event);
    });
}

SocialCallId SocialStandIn::request(const std::string& path, engine::HttpMethod method,
                                    const engine::SocialParams& params) {
    const Json entry = {{"request", engine::toText(method)}, {"path", path}, {"fields", params.fields}};
    return take(Event::Kind::Request, entry, [&](Event event) {
        const Json record = method == engine::HttpMethod::Get ? read(path) : Json{{"success", true}};
        event.isError = record.is_null();
        event.response = event.isError ? "The test social network has no such thing." : engine::toJsonText(record);
        answer(event);
    });
}

Json SocialStandIn::read(const std::string& path) const {
    const std::string object = path.substr(0, path.find('?'));
    const auto slash = object.find('/');
    if (slash == std::string::npos) return member(data_, "user");

    const std::string edge = object.substr(slash + 1);
    Json list = member(data_, edge);
    if (edge == "permissions") {
        list = Json::array();
        for (const std::string& name : granted_) {
            list.push_back({{"permission", name}, {"status", "granted"}, {name, 1}});
        }
    }
    return list.is_null() ? Json() : Json{{"data", list}};
}

SocialCallId SocialStandIn::showDialog(const std::string& action, const engine::SocialParams& params) {
    const Json entry = {{"request", "dialog"}, {"path", action}, {"fields", params.fields}};
    return take(Event::Kind::Dialog, entry, [&](Event event) {
        const bool invitation = action == "apprequests";
        ask(preview(params), action == "feed" ? "Post" : "Send", [event, invitation](bool agreed) mutable {
            const char* sent = invitation ? "success?request=1" : "success?post_id=1";
            event.response = agreed ? sent : "cancel?error_code=4201";
            return event;
        });
    });
}

void SocialStandIn::publishInstall(const std::string& appId) {
    context_.journal.add("social", {{"request", "install"}, {"appId", appId}});
}

void SocialStandIn::showPage(const std::string& url) {
    context_.dialogs.showAlert({kTitle, "A phone would now open the page " + url + " in the network's app.", {"OK"}});
}

SocialCallId SocialStandIn::take(Event::Kind kind, Json entry, const std::function<void(Event)>& serve) {
    context_.journal.add("social", std::move(entry));
    const SocialCallId call{++calls_};
    if (service_ == StandInService::Working) serve({.kind = kind, .call = call});
    if (service_ == StandInService::Failing) {
        answer({.kind = kind,
                .call = call,
                .isError = true,
                .response = "The test social network is out of order.",
                .phase = Event::Phase::LoginFailed});
    }
    return call;
}

void SocialStandIn::answer(Event event) {
    context_.runtime.timers().nextStep([this, event = std::move(event)] { engine::call(listener_, event); });
}

void SocialStandIn::setGranted(std::set<std::string> granted) {
    granted_ = std::move(granted);
    rememberNames(context_.runtime, kSessionFile, granted_);
}

}  // namespace host
