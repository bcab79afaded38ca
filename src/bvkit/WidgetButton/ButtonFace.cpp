/*
 * Builds the visible part of a button from its style and redraws it when the press state changes.
 * `ButtonFace::make` picks one kind of face, whose constructor inserts its nodes into the button
 * and keeps references to them. After that the button drives the face through `show`. The
 * frame-based faces set positions and sizes only in `show`, so it has to run once before the
 * button looks right. The reported size is that of the rest state, whatever is showing.
 */
#include "bvkit/WidgetButton/ButtonFace.hpp"

#include <algorithm>
#include <string>

#include "engine/scene/Group.hpp"
#include "engine/scene/Image.hpp"
#include "engine/scene/Shapes.hpp"

namespace bvkit {
namespace {

using engine::Group;
using engine::Image;

constexpr double kLabelMargin = 10;

// A missing width, for instance, throws "ERROR: WidgetButton: width expected, got nil".
void expect(bool given, std::string_view what) {
    if (!given) throw engine::Error("ERROR: WidgetButton: " + std::string(what) + " expected, got nil");
}

// A node's position is its centre, so half its size puts its top left corner at the origin: 100 by
// 40 goes to (50, 20).
void placeAtOrigin(engine::Node& node) {
    node.setPosition({node.width() / 2, node.height() / 2});
}

/// An image with a frame for each press state.
class FramePair {
public:
    // `image_` must be declared before `frames_`, whose initialiser reads the image's first frame.
    // Without an over name, `at` falls back to the rest name, so both states show the same frame.
    FramePair(const std::shared_ptr<const engine::ImageSheet>& sheet, const NineSlice::Piece& names)
        : image_(std::make_shared<Image>(sheet, names.rest)),
          frames_{image_->frame(), &sheet->frame(names.at(PressState::Over))} {}

    const Ref<Image>& image() const { return image_; }
    Size size() const { return frames_.rest->size; }
    /// This restores the frame's natural size.
    void show(PressState state) const { image_->setFrame(*frames_.at(state)); }

private:
    Ref<Image> image_;
    ByPressState<const engine::Frame*> frames_;
};

class TwoFrameFace final : public ButtonFace {
public:
    TwoFrameFace(Group& button, FramePair frames) : frames_(std::move(frames)) { button.insert(frames_.image()); }

    Size size() const override { return frames_.size(); }
    void setFillColor(const Color& color) override { frames_.image()->setFillColor(color); }
    void show(PressState state) override {
        frames_.show(state);
        // The two frames may differ in size, so the centre is worked out again to keep the top
        // left corner still: 100 by 40 at rest and 104 by 44 pressed moves it from (50, 20) to
        // (52, 22).
        placeAtOrigin(*frames_.image());
    }

private:
    FramePair frames_;
};

class NineSliceFace final : public ButtonFace {
public:
    // Pieces are stored row by row, so piece i is in column i % 3 and row i / 3. The other methods
    // rely on this.
    NineSliceFace(Group& button, const std::shared_ptr<const engine::ImageSheet>& sheet, const NineSlice& slices,
                  Size size)
        : size_(size) {
        for (const NineSlice::Piece& names : slices.pieces()) {
            pieces_.emplace_back(sheet, names);
        }
        // The left column goes in first, then the right, and the middle column comes last in the
        // child order.
        for (const int piece : {0, 3, 6, 2, 5, 8, 1, 4, 7}) {
            button.insert(pieces_[piece].image());
        }
        // The outer bands are measured on three corners only: top left and top right give the
        // widths, top left and bottom left the heights. The remaining pieces are expected to match
        // them.
        const Size corner = pieces_.front().size();
        widths_ = cut(size.width, corner.width, pieces_[2].size().width);
        heights_ = cut(size.height, corner.height, pieces_[6].size().height);
    }

    Size size() const override { return size_; }
    Bounds labelArea() const override {
        constexpr double kLowestHeight = 30;
        // The label may reach to the middle of the side columns: a width of 200 with corners of 20
        // gives 10 to 190. A button lower than 30 still gets a box 30 high, so at height 20 the
        // label is centred at 15, not 10.
        return {centerOf(widths_, 0), 0, centerOf(widths_, 2), std::max(size_.height, kLowestHeight)};
    }

    void setFillColor(const Color& color) override {
        for (const FramePair& piece : pieces_) {
            piece.image()->setFillColor(color);
        }
    }

    void show(PressState state) override {
        for (std::size_t i = 0; i < pieces_.size(); ++i) {
            const std::size_t column = i % 3;
            const std::size_t row = i / 3;
            Image& image = *pieces_[i].image();
            // Setting the frame restores its natural size, so the stretching has to come after it,
            // at every change of state.
            pieces_[i].show(state);
            if (column == 1) image.setWidth(widths_[1]);
            if (row == 1) image.setHeight(heights_[1]);
            image.setPosition({centerOf(widths_, column), centerOf(heights_, row)});
            image.setVisible(widths_[column] > 0 && heights_[row] > 0);
        }
    }

private:
    using Bands = std::array<double, 3>;

    /// The middle band takes what the outer ones leave, which may be nothing.
    static Bands cut(double length, double first, double last) {
        // A length of 100 with ends of 20 leaves 60. A length of 30 leaves 0, and the ends then
        // reach to 40, past the requested size, because they never shrink.
        return {first, std::max(0.0, length - first - last), last};
    }
    // Adds the bands before this one to half of its own: bands of 20, 60 and 20 have their centres
    // at 10, 50 and 90.
    static double centerOf(const Bands& bands, std::size_t band) {
        return (band > 0 ? bands[0] : 0) + (band > 1 ? bands[1] : 0) + bands[band] / 2;
    }

    Size size_;
    std::vector<FramePair> pieces_;
    Bands widths_{};
    Bands heights_{};
};

/// One node at rest and, if there is one, another in its place while pressed.
class SwapFace : public ButtonFace {
public:
    // The pressed image is centred on the resting node, so one of another size grows or shrinks
    // evenly around it. Both are visible until the first `show`.
    SwapFace(Group& button, Ref<engine::Drawable> rest, Ref<Image> over)
        : rest_(button.insert(std::move(rest))), over_(std::move(over)) {
        placeAtOrigin(*rest_);
        if (over_) button.insert(over_)->setPosition(rest_->position());
    }

    Size size() const override { return rest_->size(); }

    void setFillColor(const Color& color) override {
        rest_->setFillColor(color);
        if (over_) over_->setFillColor(color);
    }

    void show(PressState state) override {
        // Without a second node the first must stay visible while pressed.
        if (!over_) return;
        rest_->setVisible(state == PressState::Default);
        over_->setVisible(state == PressState::Over);
    }

private:
    Ref<engine::Drawable> rest_;
    Ref<Image> over_;
};

class ShapeFace final : public SwapFace {
public:
    // The shape is held twice, by the base as a plain drawable and here for its stroke. `stroke_`
    // stays empty unless the style gives both a colour and a positive width, and `show` then
    // leaves the stroke alone.
    ShapeFace(Group& button, const Ref<engine::Shape>& shape, Ref<Image> over, const ButtonStyle& style)
        : SwapFace(button, shape, std::move(over)), shape_(shape), fill_(style.fillColor) {
        if (!style.strokeColor || style.strokeWidth <= 0) return;
        stroke_ = style.strokeColor;
        shape_->setStrokeWidth(style.strokeWidth);
    }

    // Touches are tested against the shape, because the button's own bounds may also take in a
    // label or extra content that reaches beyond it.
    const engine::Node* touchArea() const override { return shape_.get(); }
    void setStrokeColor(const Color& color) override { shape_->setStrokeColor(color); }

    void show(PressState state) override {
        SwapFace::show(state);
        if (fill_) shape_->setFillColor(fill_->at(state));
        if (stroke_) shape_->setStrokeColor(stroke_->at(state));
    }

private:
    Ref<engine::Shape> shape_;
    std::optional<ByPressState<Color>> fill_;
    std::optional<ByPressState<Color>> stroke_;
};

Ref<engine::Shape> shapeOf(const ButtonStyle& style) {
    if (style.shape == ButtonShape::Circle) return std::make_shared<engine::Circle>(Point{}, style.radius);
    if (style.shape == ButtonShape::Polygon) {
        std::vector<Point> vertices(style.vertices.begin(), style.vertices.end());
        if (vertices.empty()) vertices = {{-20, -25}, {20, 0}, {-20, 25}};
        return std::make_shared<engine::Polygon>(Point{}, std::move(vertices));
    }
    // Each side has its own default, so a style with only a width of 200 gives 200 by 50.
    const Size size{style.width.value_or(150), style.height.value_or(50)};
    const double cornerRadius = style.shape == ButtonShape::RoundedRect ? style.cornerRadius : 0;
    return std::make_shared<engine::Rect>(Point{}, size, engine::kWhite, cornerRadius);
}

/// Null without a file.
Ref<Image> fileImage(engine::Assets& assets, const ButtonStyle& style, std::string_view file) {
    if (file.empty()) return nullptr;
    const auto image = std::make_shared<Image>(assets.image(file, style.baseDir));
    // One dimension alone is not enough: the image then keeps its natural size.
    if (style.width && style.height) image->setSize({*style.width, *style.height});
    return image;
}

std::unique_ptr<ButtonFace> twoFrameFace(Group& button, engine::Assets& assets, const ButtonStyle& style) {
    expect(!style.imageSheet.empty(), "sheet definition");
    const NineSlice::Piece names{style.defaultImage, style.overImage.empty() ? style.defaultImage : style.overImage};
    return std::make_unique<TwoFrameFace>(button, FramePair(assets.sheet(style.imageSheet), names));
}

std::unique_ptr<ButtonFace> nineSliceFace(Group& button, engine::Assets& assets, const ButtonStyle& style) {
    // Slices stretch to any size and so have none of their own to fall back on.
    expect(style.width.has_value(), "width");
    expect(style.height.has_value(), "height");
    expect(!style.imageSheet.empty(), "9 piece frame or default/over frame definition");
    return std::make_unique<NineSliceFace>(button, assets.sheet(style.imageSheet), *style.nineSlice,
                                           Size{*style.width, *style.height});
}

}  // namespace

// The order of the tests decides which look wins when a style gives several. An over frame without
// a default frame throws even for a text-only button, as that check comes first. Slices give way
// to any frame or file, and frames give way to a shape. A style with none of these gives null, and
// the button is its label.
std::unique_ptr<ButtonFace> ButtonFace::make(Group& button, engine::Assets& assets, const ButtonStyle& style) {
    const bool hasFrames = !style.defaultImage.empty();
    const bool hasFiles = !style.defaultFile.empty();
    expect(hasFrames || style.overImage.empty(), "defaultFrame definition");
    if (style.textOnly) return nullptr;
    if (style.nineSlice && !hasFrames && !hasFiles && style.overFile.empty()) {
        return nineSliceFace(button, assets, style);
    }
    if (hasFrames && !style.shape) return twoFrameFace(button, assets, style);

    expect(hasFiles || style.overFile.empty(), "defaultFile definition");
    // A lone default file also serves as the pressed image, so a shape with only `defaultFile`
    // turns into that image while pressed.
    const auto over = fileImage(assets, style, style.overFile.empty() ? style.defaultFile : style.overFile);
    if (style.shape) return std::make_unique<ShapeFace>(button, shapeOf(style), over, style);
    if (hasFiles) return std::make_unique<SwapFace>(button, fileImage(assets, style, style.defaultFile), over);
    return nullptr;
}

Bounds ButtonFace::labelArea() const {
    return {kLabelMargin, 0, size().width - kLabelMargin, size().height};
}

}  // namespace bvkit
