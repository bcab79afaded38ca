/*
 * Computes the guests per tap and keeps the instrument switches as one settings object, keyed by
 * sound name.
 */
#include "game/Managers/TapUpgradablesManager.hpp"

#include "bvkit/BVStorage/BVSettingsFile.hpp"
#include "game/Configs/RelicsInfo.hpp"

namespace game {

TapUpgradablesManager::TapUpgradablesManager(UpgradablesManager& upgradables, Ledger& ledger,
                                             bvkit::BVSettingsFile& settings)
    : IncomeManager(upgradables, ledger, ItemType::TapUpgradable, TapUpgradablesInfo::header), settings_(settings) {}

double TapUpgradablesManager::baseRate() const {
    constexpr double kBareTap = 1;
    // The bare tap keeps the income above zero without upgrades, and the relic scales it too: a
    // yield of 4 and a relic of 1.5 give (1 + 4) * 1.5 = 7.5.
    return (kBareTap + yieldOfAllUnits()) * relicValue(settings_, keys::kCptRelicMultiplier);
}

std::optional<TapUpgradableModel> TapUpgradablesManager::getTapUpgradablesForModel(int model) const {
    if (!hasModel(model)) return std::nullopt;
    return TapUpgradableModel{TapUpgradablesInfo::info()[model - 1], quantity(model), info(model).coinsPerSecond};
}

// The model must be in the table, since instrumentOf throws on an empty optional.
void TapUpgradablesManager::setEnableInstrument(int model, bool enabled) {
    Json switches = settings_.read(keys::kEnabledInstruments);
    // The whole object is read, changed and written back, so the other switches survive; a missing
    // or malformed setting starts as an empty object.
    if (!switches.is_object()) switches = Json::object();
    switches[std::string(instrumentOf(model))] = enabled;
    settings_.write(keys::kEnabledInstruments, std::move(switches), bvkit::Save::Deferred);
}

std::optional<bool> TapUpgradablesManager::getEnableInstrument(int model) const {
    return engine::boolAt(settings_.read(keys::kEnabledInstruments), instrumentOf(model));
}

}  // namespace game
