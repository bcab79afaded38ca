/// The look of the rate screen.
#pragma once

#include "bvkit/BVContents/BVBoxContent.hpp"
#include "bvkit/BVStyle/PanelStyle.hpp"

namespace bvkit {

struct BVContentRatingStylesheet {
    static constexpr std::string_view kTiles =
        engine::textOf<kLibAssetsFolder + "BVContentRating/BVContentRatingTiles-sheet.png">;
    static constexpr ImageStyle kEnd{kTiles, "box_belvoksimple_left"};
    /// The middle reaches a little under both ends, so that no seam shows.
    static constexpr double kMiddleInset = 42;

    BackgroundStyle background = boxArt::kDimmer;
    /// Its pieces are as high as the box.
    BorderStyle border{.topBorder = BorderPiece{.tiled = TiledImageStyle{.image = {kTiles, "box_belvoksimple_center"}},
                                                .insetLeft = kMiddleInset,
                                                .insetRight = kMiddleInset},
                       .topLeftCorner = BorderPiece{.image = kEnd},
                       .topRightCorner = BorderPiece{.image = kEnd, .xScale = -1}};
    TextStyle message{engine::kSystemFont, 15, boxArt::kInk};
    ButtonStyle declineButton = boxArt::shortButton(10);
    ButtonStyle rateButton = boxArt::longButton(16);
    /// From the centre of the box.
    double messageY = -24;
    double buttonsY = 25;
};

}  // namespace bvkit
