/// Web pages in frames over the game, whose requests the application may refuse.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Geometry.hpp"
#include "engine/core/Subscription.hpp"

namespace engine {

/// An address that a web view is about to load or, with an error code, has failed to load.
struct WebRequest {
    static constexpr int kNoConnection = -1009;
    static constexpr int kCancelled = -999;
    static constexpr int kBadResponse = -1011;

    std::string url;
    std::optional<int> errorCode;
    std::string errorMessage;
};

struct WebViewPage {
    /// In content coordinates.
    Bounds bounds;
    std::string url;
    /// Hears each request, the first one too, in a later step, and answers whether to load it. It may remove the view.
    std::function<bool(const WebRequest&)> onUrlRequest;
};

class WebViews {
public:
    virtual ~WebViews() = default;

    /// The view shows for as long as the subscription is held.
    virtual Subscription showWebView(WebViewPage page) = 0;
};

}  // namespace engine
