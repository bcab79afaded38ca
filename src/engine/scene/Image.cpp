/*
 * Draws a whole texture or one frame of a sheet, stretched to the image's size and centred on its
 * origin.
 */
#include "engine/scene/Image.hpp"

#include "engine/core/Error.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

Image::Image(ImageFile file) : file_(std::move(file)), size_(file_.texture->size()) {}

Image::Image(std::shared_ptr<const ImageSheet> sheet, std::string_view frameName) : sheet_(std::move(sheet)) {
    setFrame(frameName);
}

void Image::setFrame(const Frame& frame) {
    require(sheet_ != nullptr, "the image has no sheet");
    // Only the address is kept, so the frame must be one of this sheet's own, which `sheet_` keeps
    // alive.
    frame_ = &frame;
    size_ = frame.size;
}

void Image::setFrame(std::string_view frameName) {
    require(sheet_ != nullptr, "the image has no sheet");
    setFrame(sheet_->frame(frameName));
}

void Image::draw(DrawList& list, const Transform& toPixels, double alpha) const {
    if (!frame_) {
        list.addQuad({file_.texture.get(), blend()}, toPixels, Bounds::around({}, size_), {0, 0, 1, 1}, fillAt(alpha));
        return;
    }
    // Maps the untrimmed frame, measured from its top left corner, to the centred image. A frame
    // 100 wide shown at 200 has scale 2 and shift -100, so a trimmed edge at 10 lands at -80.
    const Transform frameToLocal{.a = size_.width / frame_->size.width,
                                 .d = size_.height / frame_->size.height,
                                 .tx = -size_.width / 2,
                                 .ty = -size_.height / 2};
    list.addQuad({sheet_->texture().get(), blend()}, toPixels * frameToLocal, frame_->trimmed, frame_->uv,
                 fillAt(alpha));
}

}  // namespace engine
