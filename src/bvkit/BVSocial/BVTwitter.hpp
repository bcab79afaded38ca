/// Posts to the microblog: through the system's composer on iOS, and through the microblog's web page elsewhere.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bvkit {

class BVAnalytics;
class BVCore;

struct BVTwitterConfig {
    /// The host of the microblog's web site.
    std::string webHost;

    // For the first version of the client, which talks to the service itself.
    /// Scheme and host of the service's API, without a final slash.
    std::string apiUrl;
    /// The application's own credentials.
    std::string key;
    std::string secret;
    /// Where the sign-in pages send the player at the end.
    std::string webURL;
};

class BVTwitter {
public:
    struct Tweet {
        std::optional<std::string> message;
        std::optional<std::string> url;
        std::vector<std::string> hashtags;
    };
    struct Outcome {
        bool isError = false;
        /// Otherwise nobody knows whether the post was sent.
        bool traceable = false;
    };

    BVTwitter(BVCore& core, BVAnalytics& analytics, const BVTwitterConfig& config)
        : core_(core), analytics_(analytics), webHost_(config.webHost) {}

    bool canTraceTweet() const;
    /// With a traceable post, gives whether the composer was shown; with any other, calls back inside the call.
    std::optional<bool> tweet(const Tweet& requestParams, std::function<void(const Outcome&)> callback = {});

private:
    BVCore& core_;
    BVAnalytics& analytics_;
    std::string webHost_;
};

}  // namespace bvkit
