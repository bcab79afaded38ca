/// Sound upgrades, which bring more guests at each tap and add instruments to the music.
#pragma once

#include <optional>
#include <string_view>

#include "game/Managers/IncomeManager.hpp"

namespace bvkit {
class BVSettingsFile;
}

namespace game {

struct TapUpgradableModel : TapModelInfo {
    int quantity;
    /// Guests per tap of one unit.
    double generatedCoins;
};

/// Its multiplier carries the combo as well as the powerups.
class TapUpgradablesManager final : public IncomeManager {
public:
    static constexpr std::string_view defaultSound = TapUpgradablesInfo::defaultSound;

    TapUpgradablesManager(UpgradablesManager& upgradables, Ledger& ledger, bvkit::BVSettingsFile& settings);

    void addTapUpgradable(int model) { addUnit(model); }

    double getCoinsPerTap(bool disregardMultiplier = false) { return currentRate(disregardMultiplier); }
    /// At the player's recent pace.
    double getCoinsPerSecond() { return getCoinsPerTap() * tapFrequency_; }
    void setTapFrequency(double tapsPerSecond) { tapFrequency_ = tapsPerSecond; }

    std::optional<TapUpgradableModel> getTapUpgradablesForModel(int model) const;

    /// The switches live in the settings, and go out with their next save.
    void setEnableInstrument(int model, bool enabled);
    /// Nothing for a switch that was never set, which counts as off.
    std::optional<bool> getEnableInstrument(int model) const;

private:
    double baseRate() const override;
    std::string_view instrumentOf(int model) const { return getTapUpgradablesForModel(model).value().soundName; }

    bvkit::BVSettingsFile& settings_;
    double tapFrequency_ = 0;
};

}  // namespace game
