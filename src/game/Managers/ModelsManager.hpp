/// What the managers of party stuff, sound upgrades and party vans share: the units that the player owns of each model.
/// Models count from 1.
#pragma once

#include <vector>

#include "game/Configs/UpgradableConfig.hpp"
#include "game/Configs/UpgradablesInfo.hpp"

namespace game {

class UpgradablesManager;

struct BestPurchasedModel {
    /// The last model before the first that is not owned; 0 when that is the first.
    int model = 0;
    bool ownsAll = false;

    friend bool operator==(BestPurchasedModel, BestPurchasedModel) = default;
};

class ModelsManager {
public:
    ModelsManager(const ModelsManager&) = delete;
    ModelsManager& operator=(const ModelsManager&) = delete;
    virtual ~ModelsManager() = default;

    /// Counts the units anew from the saved purchases: at start-up and after time travel.
    virtual void init();
    /// Counts one more unit, whose purchase has been made.
    void addUnit(int model);
    /// Pays for one unit and counts it, if the player can afford it. The caller announces the purchase.
    std::optional<BoughtItemInfo> buy(int model, Currency currency);

    ItemType type() const { return type_; }
    const ShopHeader& header() const { return header_; }
    int getNumModels() const { return static_cast<int>(models_.size()); }
    bool hasModel(int model) const { return model >= 1 && model <= getNumModels(); }
    BestPurchasedModel getBestPurchasedModel() const;
    /// The units of all models together.
    int getPurchasedUpgradesCount() const;

    // These throw for a model that the table lacks.
    int quantity(int model) const { return models_.at(model - 1).quantity; }
    const UpgradableInfo& info(int model) const { return models_.at(model - 1).info; }
    Upgradable& upgradable(int model, Currency currency) const;
    /// Of the next unit; infinite when no more are sold.
    double price(int model, Currency currency) const;

protected:
    ModelsManager(UpgradablesManager& upgradables, ItemType type, const ShopHeader& header);

    virtual void onUnitsChanged() {}

private:
    struct Model {
        UpgradableInfo info;
        Upgradable* soft;
        Upgradable* hard;
        int quantity = 0;
    };

    ItemType type_;
    ShopHeader header_;
    std::vector<Model> models_;
};

}  // namespace game
