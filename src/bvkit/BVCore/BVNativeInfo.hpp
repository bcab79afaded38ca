/// The user agent, the advertising identifier and the measures of native views, with or without the device's plug-in.
#pragma once

#include <optional>
#include <string>

#include "bvkit/BVCore/BVCore.hpp"

namespace engine {
class NativeInfo;
}

namespace bvkit {

class BVNativeInfo {
public:
    explicit BVNativeInfo(BVCore& core);

    std::string getUserAgent() const;
    std::optional<std::string> getAdvertisingId() const;

    /// Content units per native unit, across and down.
    Point calculateLumoraToNativeScale() const;
    /// The content size of a view of that native size.
    Size convertLumoraSizeToNative(Size size) const;
    Point convertLumoraPointToNative(Point point) const;

private:
    BVCore& core_;
    const engine::NativeInfo* plugin_;
};

}  // namespace bvkit
