/// Images and sprites from sheets, and pictures that fit or fill a box.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bvkit/BVCore/BVCore.hpp"
#include "engine/scene/Sprite.hpp"

namespace bvkit {

using SheetRef = std::shared_ptr<const engine::ImageSheet>;

/// Loaded once for each image file, with the descriptor that lies beside it.
SheetRef newImageSheet(BVCore& core, std::string_view imageFile);
/// Null when the sheet lacks the frame. A trimmed frame has its untrimmed size.
Ref<engine::Image> imageFromImageSheet(const SheetRef& sheet, std::string_view frameName);
Size imageFromImageSheetSize(const engine::ImageSheet& sheet, std::string_view frameName);

// The scale at which `content` fits inside `box`, or covers it.
double fitProportion(Size box, Size content);
double fillProportion(Size box, Size content);

/// Scaled to cover the screen, and not placed.
Ref<engine::Image> bgImageFromImageSheet(BVCore& core, const SheetRef& sheet, std::string_view frameName);
/// Covers the screen. `background` is the size that the game's background pictures have.
Ref<engine::Image> bgImageFromImageName(BVCore& core, std::string_view file, Size background = {512, 384});

/// `format` holds one number: "guest%02d".
std::vector<std::string> numberedImageNames(std::string_view format, int start, int finish, int increment = 1);
// Positions in the sheet's list of frames, from 1. Unknown names are left out.
std::vector<int> frameIndexesFromImageSheetByName(const engine::ImageSheet& sheet, std::span<const std::string> names);
std::vector<int> frameIndexesFromImageSheetByFormat(const engine::ImageSheet& sheet, std::string_view format, int start,
                                                    int finish, int increment = 1);

Ref<engine::Sprite> newSprite(BVCore& core, SheetRef sheet, std::vector<engine::Sequence> sequences);
/// `callback` hears every event of the sprite.
void addSelfRemoveToSprite(engine::Sprite& sprite, engine::SpritePhase phase = engine::SpritePhase::Loop,
                           Callback callback = {});

}  // namespace bvkit
