/*
 * Builds scene images, full-screen backgrounds, frame lists and sprites from what the runtime's
 * assets supply. Backgrounds are scaled by the larger of the two side ratios, so they cover the
 * screen and may reach past it on one axis. Frame lists come from formatting a run of numbers into
 * names and then looking the names up in a sheet. Nothing is kept here between calls.
 */
#include "bvkit/BVCore/BVImageUtil.hpp"

#include <algorithm>

#include "bvkit/BVCore/NumberFormat.hpp"

namespace bvkit {

using engine::Image;
using engine::ImageSheet;

SheetRef newImageSheet(BVCore& core, std::string_view imageFile) {
    // The descriptor and the image are tested separately, before the sheet is asked for, so the
    // error tells which of the two is absent.
    engine::require(core.runtime.assets().hasSheetDescriptor(imageFile),
                    "ERROR : BVUtil : newImageSheet - sheetInfo could not be created");
    engine::require(core.runtime.assets().hasImage(imageFile),
                    "ERROR : BVUtil : newImageSheet - imageSheet could not be created");
    return core.runtime.assets().sheet(imageFile);
}

Ref<Image> imageFromImageSheet(const SheetRef& sheet, std::string_view frameName) {
    engine::require(sheet != nullptr, "ERROR : BVUtil : imageFromImageSheet - missing input ");
    // The lookup comes first so that an unknown frame gives null and never reaches the Image
    // constructor.
    return sheet->find(frameName) ? std::make_shared<Image>(sheet, frameName) : nullptr;
}

Size imageFromImageSheetSize(const ImageSheet& sheet, std::string_view frameName) {
    return sheet.frame(frameName).size;
}

// The smaller ratio wins: content of 50 by 200 in a box of 100 by 100 has the ratios 2 and 0.5, so
// it is shown at 0.5 as 25 by 100. Both content sides must be above zero, because they are
// divisors.
double fitProportion(Size box, Size content) {
    return std::min(box.width / content.width, box.height / content.height);
}

double fillProportion(Size box, Size content) {
    return std::max(box.width / content.width, box.height / content.height);
}

Ref<Image> bgImageFromImageSheet(BVCore& core, const SheetRef& sheet, std::string_view frameName) {
    auto image = std::make_shared<Image>(sheet, frameName);
    image->setScale(fillProportion(core.screen.size(), image->size()));
    return image;
}

Ref<Image> bgImageFromImageName(BVCore& core, std::string_view file, Size background) {
    auto image = std::make_shared<Image>(core.runtime.assets().image(file));
    const double scale = fillProportion(core.screen.size(), background);
    // The size comes from `background`, not from the picture's own pixels. With 512 by 384 on a
    // screen of 1024 by 600 the ratios are 2 and 1.5625, so the picture becomes 1024 by 768 and,
    // being centred, passes the top and bottom by 84 each.
    image->setSize({background.width * scale, background.height * scale});
    image->setPosition(core.screen.center());
    return image;
}

std::vector<std::string> numberedImageNames(std::string_view format, int start, int finish, int increment) {
    engine::require(increment != 0, "numbered names need a step");
    std::vector<std::string> names;
    // The sign of the step picks the end test: 5 to 1 by -2 gives 5, 3, 1. A step that leads away
    // from `finish` gives an empty list.
    for (int number = start; increment > 0 ? number <= finish : number >= finish; number += increment) {
        names.push_back(formatNumber(format, number));
    }
    return names;
}

std::vector<int> frameIndexesFromImageSheetByName(const ImageSheet& sheet, std::span<const std::string> names) {
    std::vector<int> indexes;
    for (const std::string& name : names) {
        if (const auto* frame = sheet.find(name))
            indexes.push_back(1 + static_cast<int>(frame - sheet.frames().data()));
    }
    return indexes;
}

std::vector<int> frameIndexesFromImageSheetByFormat(const ImageSheet& sheet, std::string_view format, int start,
                                                    int finish, int increment) {
    return frameIndexesFromImageSheetByName(sheet, numberedImageNames(format, start, finish, increment));
}

Ref<engine::Sprite> newSprite(BVCore& core, SheetRef sheet, std::vector<engine::Sequence> sequences) {
    return std::make_shared<engine::Sprite>(core.runtime.loop(), std::move(sheet), std::move(sequences));
}

void addSelfRemoveToSprite(engine::Sprite& sprite, engine::SpritePhase phase, Callback callback) {
    // The callback runs before the phase is compared, so it hears the chosen phase too, ahead of
    // the removal. The sprite is captured by reference because the listener is stored in that same
    // sprite.
    sprite.onSprite.add([&sprite, phase, callback = std::move(callback)](engine::SpritePhase happened) {
        engine::call(callback);
        if (happened == phase) sprite.removeSelf();
    });
}

}  // namespace bvkit
