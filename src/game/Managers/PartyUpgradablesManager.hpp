/// Party stuff, which brings guests every second.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "game/Managers/IncomeManager.hpp"

namespace bvkit {
class BVSettingsFile;
}

namespace game {

struct PartyUpgradableModel : PartyModelInfo {
    int quantity;
    /// Guests per second of one unit, before the relics.
    double generatedCoins;
};

class PartyUpgradablesManager final : public IncomeManager {
public:
    PartyUpgradablesManager(UpgradablesManager& upgradables, Ledger& ledger, const bvkit::BVSettingsFile& settings,
                            bvkit::BVProducts& products);

    static std::span<const int> defaultGuests() { return PartyUpgradablesInfo::defaultGuests(); }

    void addPartyUpgradable(int model) { addUnit(model); }

    /// With the relics and double income, and with the running powerups unless they are disregarded.
    double getCoinsPerSecond(bool disregardMultiplier = false) { return currentRate(disregardMultiplier); }
    /// With the model's own relic.
    double getGeneratedMoneyForModel(int model) const override;

    std::optional<PartyUpgradableModel> getUpgradableByIndex(int model) const;
    /// Those with at least one unit, in order.
    std::vector<PartyUpgradableModel> getPurchasedModels() const;
    bool boughtUpgradable(std::string_view name) const;

private:
    double baseRate() const override;

    const bvkit::BVSettingsFile& settings_;
    bvkit::BVProducts& products_;
};

}  // namespace game
