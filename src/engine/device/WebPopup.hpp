/// The device's one web page in a frame over the game.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Files.hpp"
#include "engine/core/Geometry.hpp"

namespace engine {

struct WebPopupPage {
    /// In content coordinates.
    Bounds bounds;
    /// An address or, with `baseDirectory`, the name of a file there.
    std::string url;
    std::optional<Directory> baseDirectory;
    bool hasBackground = true;
    /// Gets each address that the popup is about to load, in a later step, and answers whether it stays open.
    std::function<bool(const std::string& url)> onUrlRequest;
};

class WebPopup {
public:
    virtual ~WebPopup() = default;

    /// Replaces the page that is showing.
    virtual void showWebPopup(WebPopupPage page) = 0;
    virtual void cancelWebPopup() = 0;
};

}  // namespace engine
