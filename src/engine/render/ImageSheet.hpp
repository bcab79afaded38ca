/// A texture that holds many named frames.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.hpp"
#include "engine/core/Json.hpp"

namespace engine {

class Texture;

struct Frame {
    std::string name;
    /// Untrimmed, in content units.
    Size size;
    /// The part of the untrimmed picture that the sheet holds, measured from its top left corner.
    Bounds trimmed;
    /// Where the sheet holds it, from 0 to 1.
    Bounds uv;
};

class ImageSheet {
public:
    /// `descriptor` is {sheetContentWidth, sheetContentHeight, frames: [{name, x, y, width, height, and for a trimmed
    /// frame sourceX, sourceY, sourceWidth, sourceHeight}]}. Throws when it is malformed.
    ImageSheet(std::string name, std::shared_ptr<const Texture> texture, const Json& descriptor);

    const std::string& name() const { return name_; }
    const std::shared_ptr<const Texture>& texture() const { return texture_; }
    const std::vector<Frame>& frames() const { return frames_; }

    /// Null for a name that the sheet lacks.
    const Frame* find(std::string_view frameName) const;
    /// Throws for a name that the sheet lacks.
    const Frame& frame(std::string_view frameName) const;

private:
    std::string name_;
    std::shared_ptr<const Texture> texture_;
    std::vector<Frame> frames_;
    std::map<std::string, std::size_t, std::less<>> positions_;
};

}  // namespace engine
