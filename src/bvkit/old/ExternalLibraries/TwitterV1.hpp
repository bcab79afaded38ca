/// The microblog's own protocol: the OAuth 1.0 login in a web popup, and signed requests to its API. No message that it
/// hands on holds a token.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "bvkit/BVSocial/BVTwitter.hpp"
#include "engine/core/Json.hpp"
#include "engine/core/Lifetime.hpp"
#include "engine/core/Listeners.hpp"
#include "engine/net/OAuth.hpp"

namespace bvkit {

class TwitterV1 {
public:
    /// The name=value pairs of an answer, not decoded.
    using Fields = std::map<std::string, std::string>;

    /// Exactly one of them runs.
    struct LoginCallbacks {
        /// The fields hold "oauth_token" and "oauth_token_secret".
        std::function<void(const Fields&)> onSuccess;
        std::function<void(const std::string& message)> onError;
        engine::Callback onCancel;
    };

    struct Answer {
        /// Empty with `isError`.
        engine::Json record = engine::Json::object();
        /// No answer could be read. A refusal that lists its "errors" can.
        bool isError = false;
        /// With `isError`.
        std::string text;
    };

    struct ApiRequest {
        engine::OAuthCredentials credentials;
        /// Below the API's version.
        std::string path;
        engine::HttpMethod method = engine::HttpMethod::Get;
        engine::FormFields values;
        std::function<void(const Answer&)> callback;
    };

    /// `apiUrl` is the service's scheme and host.
    TwitterV1(BVCore& core, std::string apiUrl) : core_(core), apiUrl_(std::move(apiUrl)) {}

    void login(const BVTwitterConfig& config, LoginCallbacks callbacks);
    void send_request(ApiRequest request);

    /// `text` without the secrets of `credentials`, and without any other token that it names.
    static std::string masked(std::string text, const engine::OAuthCredentials& credentials);

private:
    struct Login;
    using LoginRef = std::shared_ptr<Login>;

    void onRequestToken(const LoginRef& login, const engine::HttpResponse& reply);
    /// Gives whether the popup may load the address.
    bool onAddress(const LoginRef& login, const std::string& address);
    static void onAccessToken(const Login& login, const engine::HttpResponse& reply);
    void send(engine::HttpMethod method, const std::string& path, engine::FormFields fields,
              const engine::OAuthCredentials& credentials, engine::HttpClient::Callback callback);

    BVCore& core_;
    std::string apiUrl_;
    engine::Lifetime lifetime_;
};

}  // namespace bvkit
