/// Items whose level follows from the products that the player owns, one product for each level.
#pragma once

#include <optional>
#include <vector>

#include "bvkit/BVEconomy/BVProducts.hpp"

namespace bvkit {

/// `Level` is the game's own record; its member `product` names the catalogue product that unlocks it.
template <typename Level>
struct UpgradableItem {
    std::vector<Level> levels;

    int maxLevel() const { return static_cast<int>(levels.size()); }
};

/// A copy of one level, and its place in the item.
template <typename Level>
struct UpgradableItemLevel : Level {
    const UpgradableItem<Level>* item;
    int currentLevel;
    int maxLevel;
};

/// The highest level whose product is owned; 1 when none is.
template <typename Level>
int getCurrentLevelForItem(BVProducts& products, const UpgradableItem<Level>& item) {
    for (int level = item.maxLevel(); level > 1; --level) {
        if (products.alreadyBoughtProduct(item.levels[level - 1].product)) return level;
    }
    return 1;
}

template <typename Level>
std::optional<UpgradableItemLevel<Level>> getItemLevel(const UpgradableItem<Level>& item, int level) {
    if (level < 1 || level > item.maxLevel()) return std::nullopt;
    return UpgradableItemLevel<Level>{item.levels[level - 1], &item, level, item.maxLevel()};
}

template <typename Level>
std::optional<UpgradableItemLevel<Level>> getItem(BVProducts& products, const UpgradableItem<Level>& item) {
    return getItemLevel(item, getCurrentLevelForItem(products, item));
}

}  // namespace bvkit
