/*
 * Keeps tiles only for cells near the screen, by way of a queue: cells become stage parameters,
 * and `addItem` makes tiles from them when the stage is updated. Each update runs the base stage
 * first, then finds the rectangle of cells spanned by the insert frame and the held tiles, and
 * queues its free cells and a ring around it. `occupied_` and `cells_` must change together: the
 * first keeps a taken cell out of the queue, the second tells which cell a tile frees. Cell
 * numbers may be 0 or negative; `imageIndexForIndex` turns them into image numbers.
 */
#include "bvkit/BVWidget/BVGridController.hpp"

#include <cmath>

#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVStyle/BVStyle.hpp"
#include "engine/core/Random.hpp"

namespace bvkit {
namespace {

// Offsets are counted in tiles. With the screen's right edge at 320, tiles 100 wide, `offsetRight`
// 0.5 and `exitOffsetRight` 1, the insert frame ends at 370 and the exit frame at 420.
StageConfiguration framesFor(const BVScreenDimensions& screen, const GridOptions& grid) {
    return {
        .stageOffsetLeft = screen.screenLeft - grid.offsetLeft * grid.width,
        .stageOffsetRight = screen.screenRight + grid.offsetRight * grid.width,
        .stageOffsetTop = screen.screenTop - grid.offsetTop * grid.height,
        .stageOffsetBottom = screen.screenBottom + grid.offsetBottom * grid.height,
        .stageExitOffsetLeft = screen.screenLeft - grid.exitOffsetLeft.value_or(grid.offsetLeft) * grid.width,
        .stageExitOffsetRight = screen.screenRight + grid.exitOffsetRight.value_or(grid.offsetRight) * grid.width,
        .stageExitOffsetTop = screen.screenTop - grid.exitOffsetTop.value_or(grid.offsetTop) * grid.height,
        .stageExitOffsetBottom = screen.screenBottom + grid.exitOffsetBottom.value_or(grid.offsetBottom) * grid.height};
}

std::optional<int> imageNumber(int cell, int count, bool loops) {
    // The count is added because a remainder of a negative number is negative in C++. With 3
    // images, cell 4 gives 1, cell 0 gives 3 and cell -1 gives 2. A count of 0 must not get here,
    // as it would divide by zero.
    if (loops && count > 0) return 1 + ((cell - 1) % count + count) % count;
    return cell >= 1 && cell <= count ? std::optional(cell) : std::nullopt;
}

}  // namespace

BVGridController::BVGridController(const BVStyle& style, GridOptions options)
    : BVStage(style.core(), {.group = options.group, .configuration = framesFor(style.core().screen, options)}),
      style_(style),
      options_(std::move(options)) {
    // Must hold before the first cell is worked out, since positions are divided by these sizes.
    engine::require(options_.width > 0 && options_.height > 0, "BVGridController needs tiles with a size");
    if (!options_.images.empty()) {
        last_ = {static_cast<int>(options_.images.front().size()), static_cast<int>(options_.images.size())};
    } else if (options_.getGridDimensions) {
        last_ = options_.getGridDimensions(*this);
    }
    // Needs `last_`, set above, to tell which cells have an image. The update that follows makes
    // tiles from this queue.
    loadCoordinate({options_.xInitial, options_.yInitial});
    update();
}

void BVGridController::update(std::optional<int> tick) {
    const auto alive = lifetime().watch();
    BVStage::update(tick);
    // The base update can end this object's life, after which no member may be touched.
    if (alive.expired()) return;
    updateBoundary();
    updateBoundaryBuffer();
}

void BVGridController::loadCoordinate(Point origin) {
    clearBuffer();
    const GridIndex first = indexForPosition(origin);
    // The right edge, rounded up, is the last column that the screen reaches into: from origin 0,
    // a screen of 320 and tiles of 100 give columns 1 to 4.
    const int lastColumn = static_cast<int>(std::ceil((origin.x + core().screen.screenWidth) / options_.width));
    const int lastRow = static_cast<int>(std::ceil((origin.y + core().screen.screenHeight) / options_.height));
    for (int column = first.column; column <= lastColumn; ++column) {
        queueCells({column, first.row}, {column, lastRow});
    }
}

GridIndex BVGridController::indexForPosition(Point position) const {
    // Rounds down, not towards zero: with tiles of 100, x 0 and 99 lie in column 1, 100 in column
    // 2 and -1 in column 0. Truncation would put -1 into column 1 as well.
    return {1 + static_cast<int>(std::floor(position.x / options_.width)),
            1 + static_cast<int>(std::floor(position.y / options_.height))};
}

Point BVGridController::positionForIndex(GridIndex cell) const {
    // The centre maps back to the same cell in `indexForPosition`, which `addItem` relies on.
    return {(cell.column - 0.5) * options_.width, (cell.row - 0.5) * options_.height};
}

std::optional<GridIndex> BVGridController::imageIndexForIndex(GridIndex cell) const {
    const auto column = imageNumber(cell.column, columns(), options_.loops.x);
    const auto row = imageNumber(cell.row, rows(), options_.loops.y);
    if (!column || !row) return std::nullopt;
    return GridIndex{*column, *row};
}

void BVGridController::addIndexToBoundary(GridIndex cell) {
    const auto [min, max] = boundary_.value_or(Boundary{cell, cell});
    boundary_ = Boundary{{std::min(min.column, cell.column), std::min(min.row, cell.row)},
                         {std::max(max.column, cell.column), std::max(max.row, cell.row)}};
}

void BVGridController::updateBoundary() {
    const Bounds frame = getInsertFrame();
    // Starts afresh from the frame, so the boundary can shrink once far tiles are gone; the held
    // tiles then widen it again.
    boundary_ = Boundary{indexForPosition({frame.xMin, frame.yMin}), indexForPosition({frame.xMax, frame.yMax})};
    for (const auto& [tile, cell] : cells_) {
        addIndexToBoundary(cell);
    }
}

void BVGridController::updateBoundaryBuffer() {
    if (!boundary_) return;
    // Only cells with a tile count as occupied, so cells still waiting from the last update would
    // otherwise be queued twice.
    clearBuffer();
    queueCells(boundary_->min, boundary_->max);
    queueRing(*boundary_);
}

void BVGridController::queueCells(GridIndex min, GridIndex max) {
    for (int row = min.row; row <= max.row; ++row) {
        for (int column = min.column; column <= max.column; ++column) {
            addBufferParamsForColumnRow({column, row});
        }
    }
}

void BVGridController::queueRing(Boundary inner) {
    // Around cells (1, 1) to (3, 2) the ring is columns 0 and 4 and rows 0 and 3: 4 cells at the
    // sides, 6 above and below, and 4 corners. The three passes do not overlap, so no cell is
    // queued twice.
    const auto ringColumns = {inner.min.column - 1, inner.max.column + 1};
    const auto ringRows = {inner.max.row + 1, inner.min.row - 1};
    for (const int column : ringColumns) {
        queueCells({column, inner.min.row}, {column, inner.max.row});
    }
    for (const int row : ringRows) {
        queueCells({inner.min.column, row}, {inner.max.column, row});
    }
    for (const int column : ringColumns) {
        for (const int row : ringRows) {
            addBufferParamsForColumnRow({column, row});
        }
    }
}

StageItemParams BVGridController::paramsFor(GridIndex cell) const {
    const Point center = positionForIndex(cell);
    return {center.x, center.y, options_.width, options_.height};
}

void BVGridController::addBufferParamsForColumnRow(GridIndex cell) {
    if (!getOccupiedForColumnRow(cell) && imageIndexForIndex(cell)) addParamsToBuffer(paramsFor(cell));
}

void BVGridController::setOccupiedForColumnRow(bool occupied, GridIndex cell) {
    if (occupied) {
        occupied_.insert(cell);
    } else {
        occupied_.erase(cell);
    }
}

GridImageInfo BVGridController::imageInfoFor(GridIndex cell) {
    const auto image = imageIndexForIndex(cell);
    if (!image) return {};
    if (options_.images.empty()) return options_.getImageForCoordinates(*this, *image);
    // Image numbers start at 1 and the vectors at 0. `at` throws if a row is shorter than the
    // first, from which the column count was taken.
    return options_.images.at(image->row - 1).at(image->column - 1);
}

BVStage::Item BVGridController::addItem(const StageItemParams& params) {
    const GridIndex cell = indexForPosition({params.triggerX, params.triggerY});
    const GridImageInfo info = imageInfoFor(cell);
    // `newImage` goes first; `image` is used when there is no such function or it returns null.
    Item tile = info.newImage ? info.newImage() : nullptr;
    if (!tile && info.image) tile = style_.newImage(*info.image);
    if (tile) {
        placeTile(tile, cell, info);
    } else {
        // What holds an empty cell stays outside the display.
        tile = std::make_shared<engine::Group>();
        tile->setPosition(positionForIndex(cell));
    }
    addIndexToBoundary(cell);
    setOccupiedForColumnRow(true, cell);
    cells_[tile.get()] = cell;
    return tile;
}

void BVGridController::placeTile(const Item& tile, GridIndex cell, const GridImageInfo& info) {
    engine::Random& random = core().runtime.random();
    const Point shift{info.offsetX + random.uniform() * info.offsetXVariation,
                      info.offsetY + random.uniform() * info.offsetYVariation};
    tile->setPosition(positionForIndex(cell) + shift);
    const auto zIndex = options_.getZIndexForItem ? options_.getZIndexForItem(*this, *tile, cell) : std::nullopt;
    // Place 1 becomes child index 0, and smaller places are raised to 1. Without a place the index
    // is the number of children, which is the top.
    group().insertAt(zIndex ? std::max(*zIndex, 1) - 1 : group().numChildren(), tile);
}

bool BVGridController::shouldRemoveItem(const engine::Node& tile) const {
    // A listener may have removed it earlier in this update.
    const auto held = cells_.find(&tile);
    if (held == cells_.end()) return false;
    // Judged by the cell's unshifted rectangle. The base test on the tile itself is added only for
    // a tile with a parent; an empty cell's group has none, so its cell alone decides.
    const bool cellIsOut = rectIsOutOfFrame(getItemParamsRect(paramsFor(held->second)));
    return cellIsOut && (tile.parent() == nullptr || BVStage::shouldRemoveItem(tile));
}

void BVGridController::removeItem(engine::Node& tile) {
    // The cell is looked up before its entry is erased, and `at` throws for a tile that is not
    // held.
    setOccupiedForColumnRow(false, cells_.at(&tile));
    cells_.erase(&tile);
    tile.removeSelf();
}

}  // namespace bvkit
