/*
 * Sends the analytics hit, then takes one of two routes by platform. On iOS the composer's closing
 * decides the outcome, which reaches the callback later through `onClose`. Elsewhere the web page
 * is opened and the callback runs at once with an untraceable outcome.
 */
#include "bvkit/BVSocial/BVTwitter.hpp"

#include <utility>

#include <fmt/format.h>

#include "bvkit/BVAnalytics/BVAnalytics.hpp"
#include "bvkit/BVCore/BVCore.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/Sharing.hpp"
#include "engine/device/System.hpp"
#include "engine/net/Url.hpp"

namespace bvkit {
namespace {

// Absent fields are left out of the query, and without any field the question mark goes too. The
// tags a and b share one field, "a,b", before encoding.
std::string intentUrl(const std::string& host, const BVTwitter::Tweet& tweet) {
    engine::FormFields query;
    if (tweet.message) query.emplace_back("text", *tweet.message);
    if (tweet.url) query.emplace_back("url", *tweet.url);
    if (!tweet.hashtags.empty()) query.emplace_back("hashtags", fmt::format("{}", fmt::join(tweet.hashtags, ",")));
    return fmt::format("http://{}/intent/tweet{}{}", host, query.empty() ? "" : "?", engine::encodeForm(query));
}

}  // namespace

bool BVTwitter::canTraceTweet() const {
    return core_.platform.ios;
}

std::optional<bool> BVTwitter::tweet(const Tweet& requestParams, std::function<void(const Outcome&)> callback) {
    analytics_.sendSocialHit("Twitter", "BV-Post Tweet");
    const engine::Device& device = core_.runtime.device();
    if (!canTraceTweet()) {
        // Without a host no page is opened, but the callback below still runs.
        if (!webHost_.empty()) device.get<engine::System>().openUrl(intentUrl(webHost_, requestParams));
        engine::call(callback, Outcome{.traceable = false});
        return std::nullopt;
    }

    auto* popup = device.find<engine::SocialPopup>();
    // Without a composer the result is false and the callback is never called, so a caller has to
    // look at both.
    return popup && popup->show({.service = "twitter",
                                 .items = {.message = requestParams.message, .url = requestParams.url.value_or("")},
                                 .hashtags = requestParams.hashtags,
                                 .onClose = [callback = std::move(callback)](bool sent) {
                                     engine::call(callback, Outcome{.isError = !sent, .traceable = true});
                                 }});
}

}  // namespace bvkit
