/// The blimp that crosses the sky after a lost combo and offers guests for watching a video.
#pragma once

#include "game/Screens/ContentGame/FlyingEvent.hpp"

namespace game {

class VideoBlimp final : public FlyingEvent {
public:
    /// Refills the day's offers.
    VideoBlimp(GameContext& game, GuestsSpawner& guestsSpawner);

    /// Whether a video is ready, and an offer is left.
    bool check() const;
    /// Calls `failCallback` instead when it has nothing to offer; does nothing while it is there.
    void enter(const Callback& failCallback = {});

private:
    enum class Phase { Away, Crossing, Offering, Rewarding };

    void onStart() override;
    void onAnimationEnd(std::string_view animation) override;
    void onTapped() override;

    /// Gives the side from which it starts.
    int setup();
    void crossTo(int side);
    void playVideo(double amountGuests);
    void descend();
    void releaseGuests();
    void decline();
    void leave();

    Phase phase_ = Phase::Away;
    /// The side that it faces.
    int heading_ = 1;
    double amountGuests_ = 0;
};

}  // namespace game
