/// The plug-in `BVNGooglePlus`, which lays a native "+1" button over the game. A device may lack it.
#pragma once

#include <string>

#include "engine/core/Geometry.hpp"

namespace engine {

class PlusOne {
public:
    virtual ~PlusOne() = default;

    virtual void init(const std::string& bundleId) = 0;
    /// `topLeft` is in native points.
    virtual void createPlusOneButton(Point topLeft, int size, int annotationType) = 0;
    virtual void removePlusOneButton() = 0;
};

}  // namespace engine
