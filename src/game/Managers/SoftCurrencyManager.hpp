/// Tells the achievements every second how many guests the player has.
#pragma once

#include "bvkit/BVCore/BVGameObject.hpp"

namespace game {

class Ledger;

class SoftCurrencyManager final : public bvkit::BVGameObject {
public:
    SoftCurrencyManager(bvkit::BVCore& core, const Ledger& ledger) : BVGameObject(core), ledger_(ledger) {}

    void init() { gameObject_start(); }
    void post();
    void startAutoUpdate();
    void stopAutoUpdate();

private:
    void onStart() override { startAutoUpdate(); }

    const Ledger& ledger_;
};

}  // namespace game
