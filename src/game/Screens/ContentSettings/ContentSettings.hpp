/// The player's switches, the login to the social network, and the restoring of purchases.
#pragma once

#include <functional>

#include "game/BVConfig/BVAudioConfig.hpp"
#include "game/Screens/MenuFrame/MenuScreen.hpp"

namespace game {

class ContentSettings final : public MenuScreen {
public:
    ContentSettings(bvkit::BVContentStack& stack, GameContext& game, Params params);

private:
    struct Switch {
        std::string_view icon;
        /// Empty for a short one.
        std::string_view label;
        bool isOn;
        std::function<void(bool on)> onChange;
    };

    Switch soundSwitch(std::string_view icon, const sounds::SoundSwitch& sound, Callback onUnmuted = {}) const;
    Switch notificationsSwitch() const;
    Switch settingSwitch(std::string_view icon, std::string_view label, std::string_view key, bool byDefault,
                         Callback onChanged = {}) const;

    /// The icon stands at `left`, and the checkbox at `right`.
    void addSwitch(const Switch& option, double left, double right, double y);
    void addAccountButtons(Point middle);
};

}  // namespace game
