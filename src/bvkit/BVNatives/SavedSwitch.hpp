/// Something that is on until the player switches it off, remembered in the settings.
#pragma once

#include <string_view>

#include "bvkit/BVStorage/BVSettingsFile.hpp"

namespace bvkit {

class SavedSwitch {
public:
    SavedSwitch(BVSettingsFile& settings, std::string_view key) : settings_(settings), key_(key) { read(); }

    bool isOn() const { return on_; }
    /// Takes the stored value again, and gives it.
    bool read() { return on_ = settings_.readBool(key_, true); }
    /// Saves a change or, with `force`, the same value. Gives whether it saved.
    bool set(bool on, bool force) {
        if (on == on_ && !force) return false;
        on_ = on;
        settings_.write(key_, on);
        return true;
    }

private:
    BVSettingsFile& settings_;
    std::string_view key_;
    bool on_ = true;
};

}  // namespace bvkit
