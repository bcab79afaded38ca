/// The timing that the managers, the play field and the HUD share.
#pragma once

#include "game/Vocabulary.hpp"

namespace game {

/// Between two payments of the passive income.
inline constexpr Seconds kContinuousIncomeInterval = 1s;
inline constexpr Milliseconds kHudUpdateInterval = 250ms;
/// The window over which the tap frequency is measured, and one sample of it.
inline constexpr Seconds kDeltaTimeTotalTapCount = 7s;
inline constexpr Seconds kDeltaTimeUpdateTapCount = 500ms;

}  // namespace game
