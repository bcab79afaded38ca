#include "bvkit/BVStyle/Panels.hpp"

#include <cmath>

#include "engine/core/Numbers.hpp"

namespace bvkit {
namespace {

/// A piece, and where it lies on each axis: -1 at the start, 1 at the end, 0 along the whole side.
struct Slot {
    std::optional<BorderPiece> BorderStyle::*piece;
    int across;
    int down;
};

/// From the back to the front.
constexpr Slot kSlots[] = {{&BorderStyle::topBorder, 0, -1},        {&BorderStyle::bottomBorder, 0, 1},
                           {&BorderStyle::leftBorder, -1, 0},       {&BorderStyle::rightBorder, 1, 0},
                           {&BorderStyle::topLeftCorner, -1, -1},   {&BorderStyle::topRightCorner, 1, -1},
                           {&BorderStyle::bottomRightCorner, 1, 1}, {&BorderStyle::bottomLeftCorner, -1, 1}};

/// One axis of a piece in its border.
struct Span {
    double side;
    double insetBefore;
    double insetAfter;

    double free() const { return side - insetBefore - insetAfter; }

    /// The centre of an edge along its side: it starts at whichever inset it has.
    double along(double length) const {
        if (insetBefore != 0) return against(-1, length, true);
        return insetAfter != 0 ? against(1, length, true) : 0;
    }

    /// The centre of something set against one end.
    double against(int end, double length, bool heedsInset) const {
        const double inset = end < 0 ? insetBefore : insetAfter;
        return end * ((side - length) / 2 - (heedsInset ? inset : 0));
    }
};

void scale(engine::Node& picture, const BorderPiece& piece) {
    double xScale = piece.xScale;
    double yScale = piece.yScale;
    if (piece.scaled && !piece.tiled) {
        const bool turned = std::fmod(engine::roundHalfUp(picture.rotation() / 90), 2) != 0;
        if (piece.width) (turned ? yScale : xScale) *= *piece.width / picture.contentWidth();
        if (piece.height) (turned ? xScale : yScale) *= *piece.height / picture.contentHeight();
    }
    picture.setXScale(picture.xScale() * xScale);
    picture.setYScale(picture.yScale() * yScale);
}

Ref<engine::Node> makePiece(BorderPiece piece, const Slot& slot, Size size, const Border::PictureMaker& makePicture) {
    const Span across{size.width, piece.insetLeft, piece.insetRight};
    const Span down{size.height, piece.insetTop, piece.insetBottom};
    if (slot.across == 0) piece.width = piece.width.value_or(across.free());
    if (slot.down == 0) piece.height = piece.height.value_or(down.free());

    const auto picture = makePicture(piece);
    scale(*picture, piece);
    const bool isCorner = slot.across != 0 && slot.down != 0;
    picture->setPosition(
        {slot.across == 0 ? across.along(*piece.width) : across.against(slot.across, picture->contentWidth(), isCorner),
         slot.down == 0 ? down.along(*piece.height) : down.against(slot.down, picture->contentHeight(), isCorner)});
    return picture;
}

}  // namespace

Border::Border(const BorderStyle& style, Size size, const PictureMaker& makePicture) {
    add<engine::Rect>(Point{}, size)->setVisible(false);
    for (const Slot& slot : kSlots) {
        if (const auto& piece = style.*slot.piece) insert(makePiece(*piece, slot, size, makePicture));
    }
}

}  // namespace bvkit
