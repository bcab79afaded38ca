/// An optional plug-in that knows more about the device than its description does.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Geometry.hpp"

namespace engine {

class NativeInfo {
public:
    virtual ~NativeInfo() = default;

    /// Empty when the device has none.
    virtual std::string userAgent() const = 0;
    // Not every plug-in offers these.
    virtual std::optional<std::string> advertisingId() const { return std::nullopt; }
    virtual std::optional<Point> contentToNative(Point /*content*/) const { return std::nullopt; }
};

}  // namespace engine
