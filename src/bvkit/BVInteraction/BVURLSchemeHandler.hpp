/// App links, "scheme://belvokgames/data;" and an escaped JSON record: builds them, and reads the one by which another
/// application opens this one.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "bvkit/BVCore/Signal.hpp"
#include "engine/core/Json.hpp"
#include "engine/core/Subscription.hpp"

namespace bvkit {

class BVCore;

/// The record as it came. Anyone can send one, so confirm it with `BVDataAuth` before acting on it.
inline constexpr Signal<engine::Json> kApplicationOpenedFromURL{"kApplicationOpenedFromURL"};

class BVURLSchemeHandler {
public:
    /// Hears the application's openings for as long as it lives.
    explicit BVURLSchemeHandler(BVCore& core);
    BVURLSchemeHandler(const BVURLSchemeHandler&) = delete;
    BVURLSchemeHandler& operator=(const BVURLSchemeHandler&) = delete;

    static std::string buildURL(std::string_view scheme, const engine::Json& params = engine::Json::object());

    /// The record of the last link: null before the first, and empty when it could not be decoded.
    const engine::Json& params() const { return params_; }

private:
    void onOpen(const std::string& url);

    BVCore& core_;
    engine::Json params_;
    engine::Subscription openings_;
};

}  // namespace bvkit
