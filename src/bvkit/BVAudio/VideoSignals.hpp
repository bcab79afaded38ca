/// Sent by the ad adapters around a video, during which the game keeps quiet.
#pragma once

#include "bvkit/BVCore/Signal.hpp"

namespace bvkit {

inline constexpr Signal<> kBVAdsWillStartVideo{"kBVAdsWillStartVideo"};
inline constexpr Signal<> kBVAdsDidStopVideo{"kBVAdsDidStopVideo"};

}  // namespace bvkit
