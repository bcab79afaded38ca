/// The look of the rate screen.
#pragma once

#include "bvkit/BVContents/BVBoxContent.hpp"
#include "bvkit/BVStyle/PanelStyle.hpp"

namespace bvkit {

/// Its art is in the library's asset folder.
struct BVContentRatingStylesheet {
    /// The middle reaches a little under both ends, so that no seam shows.
    static constexpr double kMiddleInset = 42;

    explicit BVContentRatingStylesheet(BVCore& core)
        : BVContentRatingStylesheet(core.libAsset("BVContentRating/BVContentRatingTiles-sheet.png"),
                                    boxArt::Art(core)) {}

    BackgroundStyle background = boxArt::kDimmer;
    /// Its pieces are as high as the box.
    BorderStyle border;
    TextStyle message{engine::kSystemFont, 15, boxArt::kInk};
    ButtonStyle declineButton;
    ButtonStyle rateButton;
    /// From the centre of the box.
    double messageY = -24;
    double buttonsY = 25;

private:
    BVContentRatingStylesheet(std::string_view tiles, const boxArt::Art& art)
        : border{.topBorder = BorderPiece{.tiled = TiledImageStyle{.image = {tiles, "box_belvoksimple_center"}},
                                          .insetLeft = kMiddleInset,
                                          .insetRight = kMiddleInset},
                 .topLeftCorner = BorderPiece{.image = {tiles, "box_belvoksimple_left"}},
                 .topRightCorner = BorderPiece{.image = {tiles, "box_belvoksimple_left"}, .xScale = -1}},
          declineButton(art.shortButton(10)),
          rateButton(art.longButton(16)) {}
};

}  // namespace bvkit
