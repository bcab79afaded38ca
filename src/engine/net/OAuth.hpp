/// Requests signed by OAuth 1.0 with HMAC-SHA1 (RFC 5849).
#pragma once

#include <string>

#include "engine/net/HttpClient.hpp"
#include "engine/net/Url.hpp"

namespace engine {

struct OAuthCredentials {
    std::string consumerKey;
    std::string consumerSecret;
    /// Both are empty in the request for the first token.
    std::string token;
    std::string tokenSecret;
};

/// What makes a request unique.
struct OAuthStamp {
    std::string nonce;
    double epochSeconds = 0;
};

/// The fields and the protocol's own go into the query of a GET, and into the form of anything else.
HttpRequest signedRequest(HttpMethod method, const std::string& url, FormFields fields,
                          const OAuthCredentials& credentials, const OAuthStamp& stamp);

}  // namespace engine
