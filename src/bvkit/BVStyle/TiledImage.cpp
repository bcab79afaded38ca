/*
 * Sets pieces one after another until a length is filled and a count is reached. One loop serves
 * both directions: its pieces are single tiles for a row or a column, and whole rows for a block.
 * Each tile also goes into one flat list as it is made, and through that list colour and playback
 * reach it however deeply it is nested.
 */
#include "bvkit/BVStyle/TiledImage.hpp"

#include <fmt/format.h>

#include "bvkit/BVCore/BVCore.hpp"

namespace bvkit {
namespace {

using engine::Group;
using engine::Node;
using PieceMaker = std::function<Ref<Node>()>;

/// A row of tiles, a column of tiles, or a column of rows.
struct Run {
    bool across;
    double length;
    int count;
    // Added to a piece's own size to give the step to the next one; a negative offset makes
    // neighbours overlap.
    double offset;
    bool mirrors;
    // Leaves the group at the size its pieces add up to, even where the last one reaches beyond
    // `length`.
    bool keepsSize;
    // For its errors.
    std::string_view name;
    std::string_view step;
};

Run row(const TiledImageStyle& style) {
    return {true,
            style.width,
            style.horizontalTiles,
            style.tileOffsetX,
            style.mirrorHorizontally,
            style.constrainScale,
            "addNewHorizontalLine",
            "tileOffsetX + tile width"};
}

Run column(const TiledImageStyle& style, std::string_view name, std::string_view step) {
    return {false, style.height, style.verticalTiles, style.tileOffsetY, style.mirrorVertically, style.constrainScale,
            name,  step};
}

bool asksForTiles(const Run& run) {
    return run.length > 0 || run.count > 0;
}

Ref<Group> layOut(const Run& run, const PieceMaker& makePiece) {
    const auto group = std::make_shared<Group>();
    double reached = 0;
    // Both goals must be met: with a length of 100, a count of 2 and steps of 30, four pieces are
    // made, at 0, 30, 60 and 90.
    for (int made = 0; reached < run.length || made < run.count; ++made) {
        const Ref<Node> piece = makePiece();
        const double step = (run.across ? piece->contentWidth() : piece->contentHeight()) + run.offset;
        // A step of zero or less would never fill a length, and the loop would not end. Put as a
        // negation, the test also catches a NaN.
        if (!(step > 0)) throw engine::Error(fmt::format("ERROR: Style : {} - {} is negative", run.name, run.step));
        group->insert(piece)->setPosition(run.across ? Point{reached, 0} : Point{0, reached});
        // Counting from 0, the odd pieces are flipped: the second, the fourth and so on.
        if (run.mirrors && made % 2 == 1) {
            run.across ? piece->setXScale(-piece->xScale()) : piece->setYScale(-piece->yScale());
        }
        reached += step;
    }
    // A run given only by its count has no length to fit, and keeps its natural size.
    if (!run.keepsSize && run.length > 0) run.across ? group->setWidth(run.length) : group->setHeight(run.length);
    return group;
}

// A failure of the maker is rethrown with the run's name in front and the first message on a line
// of its own.
Ref<engine::Drawable> checkedTile(const Run& run, const TiledImage::TileMaker& makeTile) {
    try {
        auto tile = makeTile();
        engine::require(tile != nullptr, "the record names no image");
        return tile;
    } catch (const std::exception& error) {
        throw engine::Error(fmt::format("ERROR : Style : {} - invalid tile image\n{}", run.name, error.what()));
    }
}

}  // namespace

TiledImage::TiledImage(const TiledImageStyle& style, const TileMaker& makeTile) {
    const auto line = [&](const Run& run) {
        // `emplace_back` returns the new element, so a tile is recorded and handed to the layout
        // in one step.
        return layOut(run, [&] { return images_.emplace_back(checkedTile(run, makeTile)); });
    };
    const Run across = row(style);
    const Run rows = column(style, "addNewBlock", "tileOffsetY + line height");
    // Without a width or a horizontal count there is only a column; if nothing is asked for
    // vertically either, it stays empty.
    if (!asksForTiles(across)) {
        insert(line(column(style, "addNewVerticalLine", "tileOffsetY + tile height")));
    } else {
        // Each row is made afresh: 3 tiles across and 2 down, with no lengths, give six images,
        // the first row's three leading the list.
        insert(asksForTiles(rows) ? layOut(rows, [&] { return line(across); }) : line(across));
    }
    setAnchorChildren(true);
}

void TiledImage::setFillColor(const Color& color) {
    for (const auto& image : images_) {
        image->setFillColor(color);
    }
}

// The maker runs while the base is being built, so it works from the constructor's arguments
// alone.
TiledSprite::TiledSprite(BVCore& core, const TiledSpriteOptions& options)
    : TiledImage({.width = options.width,
                  .height = options.height,
                  .tileOffsetX = options.tileOffsetX,
                  .tileOffsetY = options.tileOffsetY},
                 [&] {
                     const auto sprite = std::make_shared<engine::Sprite>(
                         core.runtime.loop(), core.runtime.assets().sheet(options.imageSheet), options.sequenceData);
                     if (!options.sequenceName.empty()) sprite->setSequence(options.sequenceName);
                     return sprite;
                 }) {}

void TiledSprite::play() {
    forEachSprite(&engine::Sprite::play);
}

void TiledSprite::pause() {
    forEachSprite(&engine::Sprite::pause);
}

void TiledSprite::setSequence(std::string_view name) {
    forEachSprite([name](engine::Sprite& sprite) { sprite.setSequence(name); });
}

void TiledSprite::forEachSprite(const std::function<void(engine::Sprite&)>& visit) {
    for (const auto& image : images()) {
        // The list is filled only by the constructor's maker, which makes nothing but sprites; the
        // cast relies on that.
        visit(static_cast<engine::Sprite&>(*image));
    }
}

}  // namespace bvkit
