/// The running powerups. One is active while its wall clock is stored, and its factor is divided out when that ends.
#pragma once

#include <string>
#include <vector>

#include "bvkit/BVEconomy/BVRealWorldClocks.hpp"
#include "game/Configs/PowerupsInfo.hpp"

namespace game {

class IncomeManager;

/// Each stored clock with its powerup's key, ten times a second.
inline constexpr Signal<bvkit::ClockRecord, std::string> kPowerupClocks{"kPowerupClocks"};

struct Powerup {
    PowerupInfo info;
    std::string clockKey;
    /// Its place in the table, from 1.
    int order;
};

class PowerupsManager {
public:
    PowerupsManager(bvkit::BVCore& core, bvkit::BVTableToDisk& store, IncomeManager& party, IncomeManager& tap);

    const std::vector<Powerup>& powerups() const { return powerups_; }
    int getAmountPowerups() const { return static_cast<int>(powerups_.size()); }
    /// Null outside the table.
    const Powerup* getPowerupByIndex(int order) const;
    bvkit::BVRealWorldClocks& clockManager() { return clocks_; }

    bool isActive(const Powerup& powerup) const { return clocks_.getClock(powerup.clockKey).has_value(); }
    /// Applies the factor and starts the clock of a powerup that is not active. The shop takes the price.
    void activate(const Powerup& powerup);

    /// Applies the factors of the clocks that an earlier run left, once. Until then no powerup ends, so that one which
    /// ran out while the game was closed is still there when the absence is paid.
    void restoreFactors();

private:
    IncomeManager& boostedBy(const Powerup& powerup) const;
    void endIfRunOut(const bvkit::ClockRecord& clock, const std::string& key);

    IncomeManager& party_;
    IncomeManager& tap_;
    std::vector<Powerup> powerups_;
    bvkit::BVRealWorldClocks clocks_;
    /// Empty until the factors are restored.
    Subscription ticks_;
};

}  // namespace game
