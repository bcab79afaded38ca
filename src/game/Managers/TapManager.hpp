/// An invisible rectangle over the screen that turns every touch of the play field into a tap, and measures their pace.
#pragma once

#include <array>

#include "bvkit/BVCore/BVGameObject.hpp"
#include "engine/scene/Group.hpp"
#include "game/GameConstants.hpp"

namespace game {

class Economy;

/// What the tap manager needs of the house.
class TappedHouse {
public:
    virtual ~TappedHouse() = default;

    virtual void setTapAnimation() = 0;
};

class TapManager final : public engine::Group, public bvkit::BVGameObject {
public:
    TapManager(Economy& economy, TappedHouse& house);

    /// `judge` runs first on every tap, so that the tap is paid at the multiplier that it produced.
    void setOnTouch(Callback judge) { judge_ = std::move(judge); }

    /// Closes one sample, and tells the sound upgrades the taps per second over the window.
    void updateTapCount();

private:
    static constexpr auto kNumDeltaTimes = static_cast<std::size_t>(kDeltaTimeTotalTapCount / kDeltaTimeUpdateTapCount);

    void onStart() override;
    void tap(Point position);

    Economy& economy_;
    TappedHouse& house_;
    Callback judge_;
    std::array<int, kNumDeltaTimes> tapsPerDeltaTime_{};
    std::size_t cursor_ = 0;
    int tapsInSample_ = 0;
};

}  // namespace game
