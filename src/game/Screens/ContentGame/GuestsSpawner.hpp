/// Shows the guests: those who walk to the door, the special ones with a scene of their own, and the party van.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/scene/Group.hpp"
#include "game/Managers/MoneyManager.hpp"
#include "game/Screens/GameContext.hpp"

namespace game {

class Guest;
class GuestsCache;
class PartyVan;

struct GuestBurst {
    Point position;
    int numGuests = 0;
    /// The time that the burst takes for each guest.
    Milliseconds timeOffset = 100ms;
    double jumpHeight = 0;
    /// A little after the last guest has come.
    Callback callback;
};

class GuestsSpawner final : public engine::Group, public bvkit::BVGameObject, public GuestSource {
public:
    GuestsSpawner(GameContext& game, GuestsCache& cache);

    /// Does nothing while no party stuff is owned.
    void startGuests() override;
    void stopGuests();
    /// From the edge of the screen; now and then a special guest comes instead.
    void spawnGuest() override;
    void spawnGuestsFromPosition(const GuestBurst& burst);

private:
    void onStart() override;

    /// The figures of the owned party stuff; one that is listed twice comes twice as often.
    std::vector<int> getAvailableRegularGuests(bool useDefault) const;
    std::vector<std::string_view> getAvailableSpecialGuests() const;

    void spawnOneOf(std::span<const int> guests);
    void spawnSpecialGuest();
    void spawnRegularGuest(std::span<const int> guests, std::optional<Point> position, double jumpHeight);
    void setGuestPosition(Guest& guest);
    void animateGuest(const Ref<Guest>& guest, double jumpHeight);
    void bringPartyVan(double amountGuests);

    Point door() const;
    /// 1 for a guest who looks to the right, and -1 otherwise.
    double facing(const Guest& guest) const;

    GameContext& game_;
    GuestsCache& cache_;
    engine::Random& random_;
    /// When a special guest last had the chance to come.
    Milliseconds lastTry_{};
    Ref<PartyVan> partyVan_;
};

}  // namespace game
