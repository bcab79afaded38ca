/// An endless grid of tiles under a group, of which only those near the screen exist.
#pragma once

#include <map>
#include <set>

#include "bvkit/BVStyle/ImageStyle.hpp"
#include "bvkit/BVWidget/BVStage.hpp"

namespace bvkit {

class BVGridController;
class BVStyle;

/// Cell (1, 1) has its top left corner at the group's origin; those before it count down through 0.
struct GridIndex {
    int column = 1;
    int row = 1;

    friend constexpr auto operator<=>(GridIndex, GridIndex) = default;
};

/// A cell with neither `image` nor `newImage` is empty.
struct GridImageInfo {
    std::optional<ImageStyle> image;
    std::function<Ref<engine::Node>()> newImage;
    /// From the cell's centre.
    double offsetX = 0;
    double offsetY = 0;
    /// A further shift of up to this much, drawn anew for each tile.
    double offsetXVariation = 0;
    double offsetYVariation = 0;
};

struct GridLoops {
    bool x = true;
    bool y = x;
};

struct GridOptions {
    Ref<engine::Group> group;
    /// Rows of one length, from the top. Without any, the two callbacks below describe the grid.
    std::vector<std::vector<GridImageInfo>> images;
    /// Of a tile.
    double width = 320;
    double height = 480;
    /// How many tiles beyond each edge of the screen they are made.
    double offsetLeft = 0, offsetRight = 0, offsetTop = 0, offsetBottom = 0;
    /// And kept; the same when absent.
    std::optional<double> exitOffsetLeft, exitOffsetRight, exitOffsetTop, exitOffsetBottom;
    double xInitial = 0;
    double yInitial = 0;
    GridLoops loops;
    std::function<GridImageInfo(BVGridController&, GridIndex image)> getImageForCoordinates;
    /// The last column and row.
    std::function<GridIndex(BVGridController&)> getGridDimensions;
    /// The tile's place among the group's children, from 1 at the back; nothing puts it on top.
    std::function<std::optional<int>(BVGridController&, engine::Node& tile, GridIndex cell)> getZIndexForItem;
};

class BVGridController : public BVStage {
public:
    /// The cells from `min` to `max`, both included.
    struct Boundary {
        GridIndex min;
        GridIndex max;
    };

    /// Shows its first screen at once.
    BVGridController(const BVStyle& style, GridOptions options);

    /// Makes and drops tiles, then queues the free cells on and around the screen for the next update.
    void update(std::optional<int> tick = {}) final;
    /// Queues, in place of what is queued, the cells of one screen from this point of the group.
    void loadCoordinate(Point origin);

    GridLoops getLoops() const { return options_.loops; }
    int columns() const { return last_.column; }
    int rows() const { return last_.row; }
    GridIndex indexForPosition(Point position) const;
    /// The cell's centre.
    Point positionForIndex(GridIndex cell) const;
    /// Nothing beyond the ends of an axis that does not loop, and in a grid without images.
    std::optional<GridIndex> imageIndexForIndex(GridIndex cell) const;

    const std::optional<Boundary>& boundary() const { return boundary_; }
    void addIndexToBoundary(GridIndex cell);
    void updateBoundary();
    void updateBoundaryBuffer();
    /// Skips a cell that is occupied or outside the grid.
    void addBufferParamsForColumnRow(GridIndex cell);

    bool getOccupiedForColumnRow(GridIndex cell) const { return occupied_.contains(cell); }
    void setOccupiedForColumnRow(bool occupied, GridIndex cell);

    /// A tile stays while its cell is in a frame, too: it would otherwise be made again, with a new shift, in view.
    bool shouldRemoveItem(const engine::Node& tile) const final;

protected:
    Item addItem(const StageItemParams& params) final;
    void removeItem(engine::Node& tile) final;

private:
    StageItemParams paramsFor(GridIndex cell) const;
    GridImageInfo imageInfoFor(GridIndex cell);
    void queueCells(GridIndex min, GridIndex max);
    void queueRing(Boundary inner);
    void placeTile(const Item& tile, GridIndex cell, const GridImageInfo& info);

    const BVStyle& style_;
    GridOptions options_;
    GridIndex last_{0, 0};
    std::set<GridIndex> occupied_;
    std::map<const engine::Node*, GridIndex> cells_;
    std::optional<Boundary> boundary_;
};

}  // namespace bvkit
