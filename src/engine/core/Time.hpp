/// Spans of time. They are fractional because a step lasts 1/60 s.
#pragma once

#include <chrono>

namespace engine {

using namespace std::chrono_literals;

using Milliseconds = std::chrono::duration<double, std::milli>;
using Seconds = std::chrono::duration<double>;

inline constexpr int kStepsPerSecond = 60;
inline constexpr Milliseconds kStep{1000.0 / kStepsPerSecond};

/// Sums of steps miss whole milliseconds by rounding; times this close count as equal.
inline constexpr Milliseconds kTimeTolerance{1e-4};

}  // namespace engine
