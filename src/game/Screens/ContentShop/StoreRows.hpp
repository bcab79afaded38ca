/// The rows of the store: a product at the store's price, and the free offer.
#pragma once

#include <string_view>

#include "bvkit/BVEconomy/Product.hpp"
#include "game/Screens/MenuFrame/MenuRow.hpp"

namespace game {

struct StoreEntry {
    std::string_view productName;
    /// In both, "%d" stands for the diamonds that the product grants.
    std::string_view title;
    std::string_view description;
    std::string_view iconName;
};

class StoreRow : public MenuRow {
protected:
    StoreRow(GameContext& game, Size size, const StoreEntry& entry, const RowColors& colors);

    const bvkit::Product& product() const { return product_; }
    bool isForSale() const;

    /// Null once the product is owned.
    Ref<bvkit::WidgetButton> button_;

private:
    const bvkit::Product& product_;
};

class CellProduct final : public StoreRow {
public:
    CellProduct(GameContext& game, Size size, const StoreEntry& entry);

private:
    void onStart() override;
    void update();
    void buy();
    void onBought(const bvkit::Product& bought);
};

class CellFreeOffer final : public StoreRow {
public:
    CellFreeOffer(GameContext& game, Size size, const StoreEntry& entry);

private:
    void offerToShare();
    void update();
};

}  // namespace game
