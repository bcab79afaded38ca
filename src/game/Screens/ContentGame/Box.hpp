/// The gift box that swings over the party after a lost combo. Tapped, it lands and gives diamonds or guests.
#pragma once

#include <optional>

#include "game/Screens/ContentGame/FlyingEvent.hpp"

namespace game {

class Box final : public FlyingEvent {
public:
    Box(GameContext& game, GuestsSpawner& guestsSpawner);

    /// Does nothing while it is there, or too soon after its last chance.
    void enter();

private:
    void onStop() override;
    void onAnimationEnd(std::string_view animation) override;
    void onTapped() override;

    void setup();
    void flyIn();
    void showDiamond();
    void handOverDiamond();
    void giveGuests();

    /// From the entry until the reward has been handed out.
    bool active_ = false;
    int side_ = 1;
    std::optional<Milliseconds> lastTime_;
};

}  // namespace game
