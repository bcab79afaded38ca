/// The look that all drawn stand-ins share: a shade over the game, a light card, its texts and its buttons.
#pragma once

#include <string>

#include "engine/core/Color.hpp"
#include "engine/scene/Group.hpp"

namespace engine {
class Runtime;
}

namespace host {

inline constexpr engine::Color kCardColor{0.98, 0.975, 1};
inline constexpr engine::Color kInkColor{0.12, 0.10, 0.20};
inline constexpr engine::Color kSoftInkColor{0.33, 0.31, 0.42};
inline constexpr engine::Color kAccentColor{0.40, 0.24, 0.82};

/// Dims the whole screen and takes every touch that begins on it. One that the game already has may run to its end.
engine::Ref<engine::Group> makeShade(engine::Runtime& runtime);

/// A rounded card with a shadow, around its own origin.
engine::Ref<engine::Group> makeCard(engine::Size size, const engine::Color& color = kCardColor);

/// Around its own origin; `onPress` runs when a touch that began on it ends on it.
engine::Ref<engine::Group> makeButton(engine::Runtime& runtime, const std::string& label, engine::Size size,
                                      engine::Callback onPress);

}  // namespace host
