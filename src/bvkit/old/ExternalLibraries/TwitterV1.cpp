/*
 * Carries a sign-in through its steps and sends signed API requests. `login` asks for a request
 * token, `onRequestToken` opens the sign-in page with it, `onAddress` watches where the popup
 * goes, and `onAccessToken` hands on the final token pair. One shared `Login` travels through the
 * callbacks of these steps and holds the credentials, which gain the request token on the way. The
 * sign-in posts and `send_request` all go out through `send`, and error texts pass through
 * `masked` before a callback sees them.
 */
#include "bvkit/old/ExternalLibraries/TwitterV1.hpp"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "bvkit/BVCore/BVCore.hpp"
#include "engine/core/Random.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/Dialogs.hpp"
#include "engine/device/WebPopup.hpp"
#include "engine/net/Digest.hpp"
#include "engine/net/Secrets.hpp"

namespace bvkit {
namespace {

using engine::HttpMethod;
using engine::HttpResponse;

constexpr const char* kToken = "oauth_token";
constexpr const char* kTokenSecret = "oauth_token_secret";
constexpr const char* kVerifier = "oauth_verifier";

// Each pass takes one pair and cuts it off the front: "a=1&b=2" gives a=1 and leaves "b=2". The
// last pair has no '&', so both `min` calls stop at the end of the text. A name that comes twice
// keeps its later value.
TwitterV1::Fields fieldsOf(std::string_view text) {
    TwitterV1::Fields fields;
    for (auto equals = text.find('='); equals != std::string_view::npos; equals = text.find('=')) {
        const auto end = std::min(text.find('&', equals), text.size());
        fields[std::string(text.substr(0, equals))] = text.substr(equals + 1, end - equals - 1);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return fields;
}

std::string networkError(std::string_view token, const HttpResponse& reply) {
    return fmt::format("Network error getting {} Token. Status: {}, Content: {}", token, reply.status,
                       reply.body.empty() ? "nil" : reply.body);
}

bool isSignInPage(const engine::Url& page, const engine::Url& api) {
    return page.scheme == api.scheme && page.authority == api.authority && page.path.starts_with(api.path + "/oauth");
}

}  // namespace

struct TwitterV1::Login {
    void fail(std::string message) const { engine::call(callbacks.onError, masked(std::move(message), credentials)); }

    /// Its token is the request token.
    engine::OAuthCredentials credentials;
    std::string webURL;
    LoginCallbacks callbacks;
    // Set once `onAddress` has settled how the popup ends. Later address requests are then
    // refused, so no second outcome is reported.
    bool popupClosed = false;
};

void TwitterV1::login(const BVTwitterConfig& config, LoginCallbacks callbacks) {
    const auto login = std::make_shared<Login>(Login{{config.key, config.secret}, config.webURL, std::move(callbacks)});
    // Comes before the activity indicator is turned on, since it is `onRequestToken` that turns it
    // off.
    if (config.key.empty() || config.secret.empty()) return login->fail("Missing API keys");
    core_.runtime.device().get<engine::Dialogs>().setActivityIndicator(true);
    send(HttpMethod::Post, "oauth/request_token", {{"oauth_callback", config.webURL}}, login->credentials,
         [this, login](const HttpResponse& reply) { onRequestToken(login, reply); });
}

void TwitterV1::onRequestToken(const LoginRef& login, const HttpResponse& reply) {
    core_.runtime.device().get<engine::Dialogs>().setActivityIndicator(false);
    if (!reply.ok()) return login->fail(networkError("Request", reply));
    Fields fields = fieldsOf(reply.body);
    // `operator[]` gives an empty string for a missing name, so a missing token and an empty one
    // end alike here.
    if (fields[kToken].empty()) return login->fail("Missing request token in oAuth request. Got: " + reply.body);
    login->credentials.token = fields[kToken];
    login->credentials.tokenSecret = fields[kTokenSecret];

    auto* popup = core_.runtime.device().find<engine::WebPopup>();
    if (!popup) return login->fail("This device cannot show the sign-in page");
    popup->showWebPopup({.bounds = core_.screen.bounds(),
                         .url = engine::withQuery(apiUrl_ + "/oauth/authenticate", {{kToken, fields[kToken]}}),
                         .onUrlRequest = [this, login, alive = lifetime_.watch()](const std::string& address) {
                             // `alive` is tested first, because `onAddress` needs `this` and the
                             // popup may outlast it.
                             return !alive.expired() && !login->popupClosed && onAddress(login, address);
                         }});
}

bool TwitterV1::onAddress(const LoginRef& login, const std::string& address) {
    const engine::Url page = engine::parseUrl(address);
    // An empty `webURL` must not count as the return address, because every address starts with
    // the empty string.
    const bool cameBack = !login->webURL.empty() && address.starts_with(login->webURL);
    if (!cameBack && isSignInPage(page, engine::parseUrl(apiUrl_))) return true;

    // Reached by the return address and by any page outside the sign-in. A return without a token
    // gives an empty field, which cannot equal the stored token, as `onRequestToken` refuses an
    // empty one; it ends as a cancel.
    login->popupClosed = true;
    Fields fields = fieldsOf(page.query);
    if (cameBack && fields[kToken] == login->credentials.token) {
        send(HttpMethod::Post, "oauth/access_token", {{kVerifier, fields[kVerifier]}}, login->credentials,
             [login](const HttpResponse& reply) { onAccessToken(*login, reply); });
    } else {
        engine::call(login->callbacks.onCancel);
    }
    return false;
}

void TwitterV1::onAccessToken(const Login& login, const HttpResponse& reply) {
    if (!reply.ok()) return login.fail(networkError("Access", reply));
    Fields fields = fieldsOf(reply.body);
    if (fields[kToken].empty() || fields[kTokenSecret].empty()) {
        return login.fail("Request -> Access Token conversion response in unexpect format: " + reply.body);
    }
    engine::call(login.callbacks.onSuccess, fields);
}

void TwitterV1::send_request(ApiRequest request) {
    send(request.method, "1.1/" + request.path, request.values, request.credentials,
         [request](const HttpResponse& reply) {
             // A refusal can still be an answer: status 403 with a filled "errors" list is handed
             // on as `record`, while status 500 with a page of HTML does not parse and becomes
             // `isError`.
             const std::optional<Json> record = reply.isError ? std::nullopt : engine::parseJson(reply.body);
             if (record && (reply.ok() || !engine::member(*record, "errors").empty())) {
                 return engine::call(request.callback, Answer{.record = *record});
             }
             const std::string& text = reply.body.empty() ? reply.error : reply.body;
             engine::call(request.callback, Answer{.isError = true, .text = masked(text, request.credentials)});
         });
}

std::string TwitterV1::masked(std::string text, const engine::OAuthCredentials& credentials) {
    std::vector<std::string> secrets{credentials.consumerSecret, credentials.token, credentials.tokenSecret};
    // `name` has to be a string: with a plain `const char*`, adding '=' would move the pointer
    // instead of extending the text. The '=' also keeps "oauth_token" from matching
    // "oauth_token_secret=".
    for (const std::string name : {kToken, kTokenSecret, kVerifier}) {
        for (auto at = text.find(name + '='); at != std::string::npos; at = text.find(name + '=', at + 1)) {
            // In "oauth_token=ab&x" the match is at 0, `from` is 12 and the value ends before 14.
            // When no end mark follows, `substr` runs to the end of the text.
            const auto from = at + name.size() + 1;
            secrets.push_back(text.substr(from, text.find_first_of("& \n\"", from) - from));
        }
    }
    // The longest first, since one may begin with another.
    std::ranges::sort(secrets, std::greater<>(), &std::string::size);
    for (const std::string& secret : secrets) {
        text = engine::masked(std::move(text), secret);
    }
    return text;
}

void TwitterV1::send(HttpMethod method, const std::string& path, engine::FormFields fields,
                     const engine::OAuthCredentials& credentials, engine::HttpClient::Callback callback) {
    const double now = core_.epochSeconds();
    // The random part makes the digest differ between two requests sent at the same `now`.
    const engine::OAuthStamp stamp{engine::sha1Hex(fmt::format("{} {}", now, core_.runtime.random().uniform())), now};
    engine::HttpRequest request = signedRequest(method, apiUrl_ + '/' + path, std::move(fields), credentials, stamp);
    if (apiUrl_.empty()) request.url.clear();
    core_.runtime.http().send(std::move(request), lifetime_.guard(std::move(callback)));
}

}  // namespace bvkit
