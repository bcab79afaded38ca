/// What the ad placements announce. `kBVWillBlockUI` is in Signal.hpp, and the two around a video in VideoSignals.hpp.
#pragma once

#include "bvkit/BVCore/Signal.hpp"

namespace bvkit {

inline constexpr Signal<> kBVInterstitialClosedEvent{"closedInterstitial"};
inline constexpr Signal<> kBVAdsIncentivizedInterstitialLoaded{"kBVAdsIncentivizedInterstitialLoaded"};
/// An ad network's more-games screen has closed, or the library's own page.
inline constexpr Signal<> kMoreGamesClosedNotification{"kMoreGamesClosedNotification"};

}  // namespace bvkit
