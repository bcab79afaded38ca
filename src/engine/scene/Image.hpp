/// A picture from a file or from a frame of a sheet.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Assets.hpp"
#include "engine/render/ImageSheet.hpp"
#include "engine/scene/Drawable.hpp"

namespace engine {

/// It starts at its natural size; that of a trimmed frame is the untrimmed one.
class Image : public Drawable {
public:
    /// `add<Image>(assets.image("Default.png"))`
    explicit Image(ImageFile file);
    /// Throws when the sheet lacks the frame.
    Image(std::shared_ptr<const ImageSheet> sheet, std::string_view frameName);

    /// Shows another frame of the same sheet, at that frame's natural size.
    void setFrame(const Frame& frame);
    void setFrame(std::string_view frameName);

    /// Null for an image from a file.
    const Frame* frame() const { return frame_; }
    const std::shared_ptr<const ImageSheet>& sheet() const { return sheet_; }
    /// Empty for a frame.
    const std::string& fileName() const { return file_.name; }

    void setWidth(double width) override { size_.width = width; }
    void setHeight(double height) override { size_.height = height; }
    std::optional<Bounds> localBounds() const override { return Bounds::around({}, size_); }

protected:
    void draw(DrawList& list, const Transform& toPixels, double alpha) const override;

private:
    ImageFile file_;
    std::shared_ptr<const ImageSheet> sheet_;
    const Frame* frame_ = nullptr;
    Size size_;
};

}  // namespace engine
