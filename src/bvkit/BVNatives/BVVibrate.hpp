/// Vibrates the device, unless the player has switched that off.
#pragma once

#include "bvkit/BVNatives/SavedSwitch.hpp"

namespace bvkit {

class BVVibrate {
public:
    BVVibrate(BVCore& core, BVSettingsFile& settings) : core_(core), enabled_(settings, "kBVVibrateEnabled") {}

    void vibrate() const;
    bool getEnabled() const { return enabled_.isOn(); }
    /// The same value again is not saved unless forced.
    void setEnabled(bool enabled, bool force = false) { enabled_.set(enabled, force); }

private:
    BVCore& core_;
    SavedSwitch enabled_;
};

}  // namespace bvkit
