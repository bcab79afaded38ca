/// The device's vibration motor. A device may lack it.
#pragma once

namespace engine {

class Vibrator {
public:
    virtual ~Vibrator() = default;

    /// One short pulse.
    virtual void vibrate() = 0;
};

}  // namespace engine
