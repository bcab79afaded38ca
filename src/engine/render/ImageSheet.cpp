/*
 * Reads the frames of a sheet from its JSON descriptor and finds them by name. The constructor
 * stores them in order and notes each name's position; `find` looks there and gives null for an
 * unknown name, which `frame` turns into an error.
 */
#include "engine/render/ImageSheet.hpp"

#include <fmt/format.h>

#include "engine/core/Error.hpp"
#include "engine/core/JsonEntry.hpp"

namespace engine {
namespace {

Frame readFrame(const JsonEntry& entry, Size sheet) {
    const Size stored{entry.at("width").number(), entry.at("height").number()};
    if (stored.width <= 0 || stored.height <= 0) entry.fail("the frame is empty");
    const Bounds box{0, 0, stored.width, stored.height};
    // Frames and sheet are measured in the same units, so the shares hold for a texture of any
    // density: x = 50 on a sheet 200 wide gives 0.25.
    const Transform toShares{.a = 1 / sheet.width, .d = 1 / sheet.height};
    return {.name = entry.at("name").text(),
            .size = {entry.numberOr("sourceWidth", stored.width), entry.numberOr("sourceHeight", stored.height)},
            .trimmed = box.movedBy({entry.numberOr("sourceX", 0), entry.numberOr("sourceY", 0)}),
            .uv = toShares.apply(box.movedBy({entry.at("x").number(), entry.at("y").number()}))};
}

}  // namespace

ImageSheet::ImageSheet(std::string name, std::shared_ptr<const Texture> texture, const Json& descriptor)
    : name_(std::move(name)), texture_(std::move(texture)) {
    // Uses the member, because the parameter `name` has been moved from by now.
    const JsonEntry root(descriptor, name_);
    const Size size{root.at("sheetContentWidth").number(), root.at("sheetContentHeight").number()};
    if (size.width <= 0 || size.height <= 0) root.fail("the sheet is empty");
    for (const JsonEntry& entry : root.at("frames").items()) {
        frames_.push_back(readFrame(entry, size));
        // Notes an index, not a pointer, as `frames_` may move its elements while it grows. For a
        // repeated name the first frame is the one found.
        positions_.emplace(frames_.back().name, frames_.size() - 1);
    }
}

const Frame* ImageSheet::find(std::string_view frameName) const {
    const auto found = positions_.find(frameName);
    return found == positions_.end() ? nullptr : &frames_[found->second];
}

const Frame& ImageSheet::frame(std::string_view frameName) const {
    const Frame* found = find(frameName);
    if (!found) throw Error(fmt::format("{} has no frame \"{}\"", name_, frameName));
    return *found;
}

}  // namespace engine
