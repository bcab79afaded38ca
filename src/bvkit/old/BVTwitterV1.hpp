/// The first version of the microblog client, which logs the player in and posts on their behalf. Their token is kept
/// in a file that only they can read.
#pragma once

#include <optional>

#include "bvkit/old/ExternalLibraries/TwitterV1.hpp"

namespace bvkit {

class BVTableToDisk;

/// An operation that needs the configuration throws when that lacks its key or its secret.
class BVTwitterV1 {
public:
    static constexpr std::string_view kProtectedFile = "bvtwitter-token.protected.json";
    /// In the table store, where a token is no longer left.
    static constexpr std::string_view kPlainRecord = "bvtwitter-token.json";

    struct Event {
        bool isError = false;
        std::string message;
        /// The service refused for a known reason, of which the player has been told.
        bool expected = false;
    };
    using Listener = std::function<void(const Event&)>;

    BVTwitterV1(BVCore& core, BVTableToDisk& store, BVAnalytics& analytics, TwitterV1& service, BVTwitterConfig config);

    bool isLoggedIn() const { return session_.has_value(); }
    std::optional<std::string> getScreenName() const { return session_ ? session_->screenName : std::nullopt; }

    /// Checks the stored token with the service; in the background, without the activity indicator.
    void restoreSavedAccessToken(Listener callback = {}, bool backgroundRequest = false);
    /// By the stored token or, failing that, by the service's sign-in pages.
    void login(Listener callback = {}, bool skipRestore = false);
    void logout(const Listener& callback = {});
    /// Logs in if need be, and asks the player before it posts.
    void tweet(std::string message, Listener callback = {});

private:
    struct Token {
        std::string token;
        std::string secret;
    };
    struct Session {
        Token token;
        std::optional<std::string> screenName;
    };

    void requireConfig() const;
    engine::OAuthCredentials credentials(const Token& token) const;
    void requestAccessToken(Listener callback);
    void post(const std::string& message, const engine::OAuthCredentials& credentials, Listener callback);
    Event judgePost(const TwitterV1::Answer& answer, const engine::OAuthCredentials& credentials);
    void ask(TwitterV1::ApiRequest request, bool blockInterface);

    std::optional<Token> readToken();
    /// Gives whether it was stored.
    bool protect(const std::optional<Token>& token);

    BVCore& core_;
    BVTableToDisk& store_;
    BVAnalytics& analytics_;
    TwitterV1& service_;
    BVTwitterConfig config_;
    std::optional<Session> session_;
    engine::Lifetime lifetime_;
};

}  // namespace bvkit
