#include "bvkit/old/BVTwitterV1.hpp"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "bvkit/BVAnalytics/BVAnalytics.hpp"
#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToDisk.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/Dialogs.hpp"

namespace bvkit {
namespace {

using engine::call;
using engine::Directory;
using engine::member;
using engine::textAt;

constexpr const char* kTitle = "Twitter";

struct KnownRefusal {
    double code;
    const char* text;
};

constexpr KnownRefusal kKnownRefusals[] = {
    {64, "Your Twitter account is suspended and is not permitted to access this feature."},
    {88, "Rate limit exceeded. Try again later."},
    {130, "Twitter is over capacity. Try again later."},
    {187, "You've already recently shared this message."}};

engine::Dialogs& dialogsOf(BVCore& core) {
    return core.runtime.device().get<engine::Dialogs>();
}

bool failed(const TwitterV1::Answer& answer) {
    return answer.isError || !member(answer.record, "errors").empty();
}

}  // namespace

BVTwitterV1::BVTwitterV1(BVCore& core, BVTableToDisk& store, BVAnalytics& analytics, TwitterV1& service,
                         BVTwitterConfig config)
    : core_(core), store_(store), analytics_(analytics), service_(service), config_(std::move(config)) {}

void BVTwitterV1::requireConfig() const {
    engine::require(!config_.key.empty() && !config_.secret.empty(), "ERRROR - Invalid BVTwitterConfig.");
}

engine::OAuthCredentials BVTwitterV1::credentials(const Token& token) const {
    requireConfig();
    return {config_.key, config_.secret, token.token, token.secret};
}

void BVTwitterV1::restoreSavedAccessToken(Listener callback, bool backgroundRequest) {
    const std::optional<Token> token = readToken();
    if (!token) {
        core_.runtime.timers().nextStep(lifetime_.guard([callback] { call(callback, Event{.isError = true}); }));
        return;
    }
    ask({.credentials = credentials(*token),
         .path = "account/verify_credentials.json",
         .values = {{"skip_status", "true"}},
         .callback =
             [this, token, callback = std::move(callback)](const TwitterV1::Answer& answer) {
                 if (!failed(answer)) session_ = Session{*token, textAt(answer.record, "screen_name")};
                 call(callback, Event{.isError = failed(answer)});
             }},
        !backgroundRequest);
}

void BVTwitterV1::login(Listener callback, bool skipRestore) {
    if (skipRestore) return requestAccessToken(std::move(callback));
    restoreSavedAccessToken([this, callback = std::move(callback)](const Event& restored) {
        if (restored.isError) return requestAccessToken(callback);
        call(callback, restored);
    });
}

void BVTwitterV1::requestAccessToken(Listener callback) {
    requireConfig();
    const auto onSuccess = [this, callback](TwitterV1::Fields fields) {
        session_ = Session{{fields["oauth_token"], fields["oauth_token_secret"]}, fields["screen_name"]};
        protect(session_->token);
        call(callback, Event{});
    };
    const auto onError = [this, callback](const std::string& message) {
        analytics_.sendErrorHit("BVTwitter - requestAccessToken onError: " + message);
        call(callback, Event{.isError = true, .message = message});
    };
    const auto onCancel = [callback] { call(callback, Event{.isError = true, .message = "User cancelled login."}); };
    service_.login(config_, {lifetime_.guard(onSuccess), lifetime_.guard(onError), lifetime_.guard(onCancel)});
}

void BVTwitterV1::logout(const Listener& callback) {
    session_.reset();
    protect(std::nullopt);
    store_.write(Json::object(), kPlainRecord);
    call(callback, Event{});
}

void BVTwitterV1::tweet(std::string message, Listener callback) {
    if (!session_) {
        return login([this, message, callback](const Event& event) {
            if (event.isError) return call(callback, event);
            tweet(message, callback);
        });
    }
    const std::string question = fmt::format("The following message will be posted to {}'s timeline:\n{}",
                                             getScreenName().value_or(""), message);
    const auto onAnswer = [this, message, callback, keys = credentials(session_->token)](int button) {
        if (button != 2) return call(callback, Event{.isError = true, .message = "User refused Tweet."});
        post(message, keys, callback);
    };
    dialogsOf(core_).showAlert({kTitle, question, {"Cancel", "Tweet!"}}, lifetime_.guard(onAnswer));
}

void BVTwitterV1::post(const std::string& message, const engine::OAuthCredentials& credentials, Listener callback) {
    analytics_.sendSocialHit(kTitle, "BV-Send Tweet");
    ask({.credentials = credentials,
         .path = "statuses/update.json",
         .method = engine::HttpMethod::Post,
         .values = {{"status", message}},
         .callback = [this, credentials, callback = std::move(callback)](
                         const TwitterV1::Answer& answer) { call(callback, judgePost(answer, credentials)); }},
        true);
}

BVTwitterV1::Event BVTwitterV1::judgePost(const TwitterV1::Answer& answer,
                                          const engine::OAuthCredentials& credentials) {
    for (const Json& error : member(answer.record, "errors")) {
        const double code = engine::numberAt(error, "code").value_or(0);
        const KnownRefusal* known = std::ranges::find(kKnownRefusals, code, &KnownRefusal::code);
        if (known != std::end(kKnownRefusals)) {
            dialogsOf(core_).showAlert({kTitle, std::string("Failed to post message: ") + known->text, {"Ok"}});
            return {.isError = true, .message = known->text, .expected = true};
        }
        analytics_.sendErrorHit(fmt::format("Twitter-Error: {} -- {}", engine::toText(code),
                                            TwitterV1::masked(textAt(error, "message").value_or(""), credentials)));
    }
    return {.isError = failed(answer)};
}

void BVTwitterV1::ask(TwitterV1::ApiRequest request, bool blockInterface) {
    if (blockInterface) dialogsOf(core_).setActivityIndicator(true);
    request.callback =
        lifetime_.guard([this, blockInterface, then = request.callback](const TwitterV1::Answer& answer) {
            if (blockInterface) dialogsOf(core_).setActivityIndicator(false);
            if (answer.isError) analytics_.sendErrorHit("BVTwitter - send_request failed: " + answer.text);
            then(answer);
        });
    service_.send_request(std::move(request));
}

std::optional<BVTwitterV1::Token> BVTwitterV1::readToken() {
    const auto tokenIn = [](const Json& record) -> std::optional<Token> {
        Token token{textAt(record, "token").value_or(""), textAt(record, "secret").value_or("")};
        if (token.token.empty() || token.secret.empty()) return std::nullopt;
        return token;
    };
    const std::string text = core_.runtime.files().read(kProtectedFile, Directory::Documents).value_or("");
    if (auto token = tokenIn(engine::parseJson(text).value_or(Json()))) return token;

    std::optional<Token> plain = tokenIn(store_.readObject(kPlainRecord));
    if (plain && protect(plain)) store_.write(Json::object(), kPlainRecord);
    return plain;
}

bool BVTwitterV1::protect(const std::optional<Token>& token) {
    const Json record = token ? Json{{"token", token->token}, {"secret", token->secret}} : Json::object();
    try {
        core_.runtime.files().write(kProtectedFile, Directory::Documents, engine::toJsonText(record),
                                    engine::FileAccess::OwnerOnly);
        return true;
    } catch (const engine::Error& error) {
        analytics_.sendErrorHit(std::string("BVTwitter - cannot store the token: ") + error.what());
        return false;
    }
}

}  // namespace bvkit
