/// Amounts and durations as every screen shows them. Callers add their own units and signs.
#pragma once

#include <string>

#include "engine/core/Time.hpp"

namespace game {

/// "123,456" below a million ("123,456.8" with decimals), and "1.2 Mi" from there on.
std::string formatHugeNumber(double value, bool showDecimals = false);

/// "999", "1.2 k", "1.0 Bi".
std::string applySuffix(double value);

/// The three largest units: "05", "59:59", " 01:00:00", " 1d 01:01", " 1w 0d 00". Empty below one second.
std::string newTimeLabel(engine::Seconds time);

}  // namespace game
