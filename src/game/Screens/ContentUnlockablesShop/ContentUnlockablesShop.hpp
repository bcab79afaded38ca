/// The shop of party vans, each of which is bought once and adds to the time for which guests are collected.
#pragma once

#include "game/Screens/UpgradablesShop/UpgradablesShop.hpp"

namespace game {

class ContentUnlockablesShop final : public UpgradablesShop {
public:
    ContentUnlockablesShop(bvkit::BVContentStack& stack, GameContext& game, Params params);

private:
    Ref<engine::Node> newRow(int model, Size size) override;
    void onBought(bool /*listGrew*/) override { showCollectionTime(); }
    void showCollectionTime();
};

}  // namespace game
