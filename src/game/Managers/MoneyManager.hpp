/// The play field's till: it pays the passive income and each tap, lets the house grow with the purchases, and notes
/// when the player leaves.
#pragma once

#include "bvkit/BVCore/BVGameObject.hpp"
#include "game/Signals.hpp"

namespace game {

class Economy;

/// What the money manager needs of the guest spawner.
class GuestSource {
public:
    virtual ~GuestSource() = default;

    /// Starts the stream of guests anew, at the rate of the best party model.
    virtual void startGuests() = 0;
    virtual void spawnGuest() = 0;
};

class MoneyManager final : public bvkit::BVGameObject {
public:
    /// Starts the stream of guests at once. `evolutionLevel` is the house's: the best party model plus one.
    MoneyManager(Economy& economy, GuestSource& guestsSpawner, int evolutionLevel = 1);

    int evolutionLevel() const { return evolutionLevel_; }
    void updateGuests() { guestsSpawner_.startGuests(); }

private:
    void onStart() override;
    void onSystemEvent(const engine::SystemEvent& event);
    void onPurchase(const BoughtItemInfo& item);
    void onTap();
    void evolveHouseTo(int level);

    Economy& economy_;
    GuestSource& guestsSpawner_;
    int evolutionLevel_;
    bool away_ = false;
};

}  // namespace game
