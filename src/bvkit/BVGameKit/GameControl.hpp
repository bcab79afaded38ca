/// A way to steer: input of the device becomes a position. A game can swap one control for another.
#pragma once

#include <optional>

#include "engine/core/Geometry.hpp"

namespace bvkit {

/// It is made inactive, and already initialised and calibrated.
class GameControl {
public:
    GameControl() = default;
    GameControl(const GameControl&) = delete;
    GameControl& operator=(const GameControl&) = delete;
    virtual ~GameControl() = default;

    /// Sets the starting position.
    virtual void initialize() = 0;
    /// Takes the device's pose as the neutral one.
    virtual void calibrate() = 0;
    virtual void activate() = 0;
    virtual void deactivate() = 0;

    /// Nothing while the control has had no input to place it.
    virtual std::optional<engine::Point> position() const = 0;
};

}  // namespace bvkit
