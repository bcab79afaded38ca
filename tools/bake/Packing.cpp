/*
 * Finds a page for a set of rectangles by trying ever larger squares with stb_rect_pack until all
 * of them fit. The margin is packed as part of each cell and then taken off the corner again.
 */
#include "bake/Packing.hpp"

#include <algorithm>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

namespace bake {

namespace {

constexpr int kSideStep = 32;

std::optional<Packing> packInSquare(const std::vector<Size>& sizes, int margin, int side) {
    std::vector<stbrp_rect> cells;
    cells.reserve(sizes.size());
    for (const Size size : sizes) {
        cells.push_back({.w = size.width + 2 * margin, .h = size.height + 2 * margin});
    }
    // As many nodes as the square is wide, which lets stb_rect_pack work without rounding widths
    // up.
    std::vector<stbrp_node> nodes(side);
    stbrp_context context;
    stbrp_init_target(&context, side, side, nodes.data(), side);
    if (stbrp_pack_rects(&context, cells.data(), static_cast<int>(cells.size())) == 0) return std::nullopt;

    Packing packing;
    // The cells come back in input order. The page shrinks to what they cover: a lone 10 x 20
    // rectangle with margin 2 gives corner (2, 2) and page 14 x 24.
    for (const stbrp_rect& cell : cells) {
        packing.corners.push_back({cell.x + margin, cell.y + margin});
        packing.page = {std::max(packing.page.width, cell.x + cell.w), std::max(packing.page.height, cell.y + cell.h)};
    }
    return packing;
}

}  // namespace

std::optional<Packing> pack(const std::vector<Size>& sizes, int margin, int maxSide) {
    for (int side = kSideStep; side <= maxSide; side += kSideStep) {
        if (auto packing = packInSquare(sizes, margin, side)) return packing;
    }
    return std::nullopt;
}

}  // namespace bake
