/// One picture of many frames with their names, for a person to look at.
#pragma once

#include <string>
#include <vector>

#include "bake/Image.hpp"

namespace bake {

struct CaptionedImage {
    std::string caption;
    Image image;
};

/// Sets the images out in rows on the colour of the night sky.
Image contactSheetOf(const std::vector<CaptionedImage>& exhibits);

}  // namespace bake
