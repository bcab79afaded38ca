/// The pieces that the library's own ads are drawn from.
#pragma once

#include <string>

#include "bvkit/BVCore/Vocabulary.hpp"
#include "engine/scene/Group.hpp"
#include "engine/scene/Text.hpp"

namespace bvkit {

class BVCore;

inline constexpr Color kAdGrey{0.36, 0.37, 0.42};
inline constexpr Color kAdDarkGrey{0.13, 0.135, 0.17};
inline constexpr Color kAdLightGrey{0.84, 0.85, 0.89};
inline constexpr Color kAdYellow{1, 0.82, 0.22};

std::string closeImageFile(const BVCore& core);

/// The node takes every touch and tap that reaches it; `onRelease` runs when a touch ends on it.
void swallowTouches(engine::Node& node, Callback onRelease = {});

/// A centred line or block in the system font.
Ref<engine::Text> makeAdText(BVCore& core, std::string text, Point position, double size, const Color& color,
                             double width = 0);
/// The yellow label that marks an ad as a test, around its own origin.
Ref<engine::Group> makeTestBadge(BVCore& core, Point position);
/// For the screen's top right corner.
Ref<engine::Node> makeCloseButton(BVCore& core, Callback onRelease);

/// Does nothing for an empty address.
void openInBrowser(BVCore& core, const std::string& address);

}  // namespace bvkit
