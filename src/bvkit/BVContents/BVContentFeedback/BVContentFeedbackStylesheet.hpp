/// The look of the feedback screen.
#pragma once

#include "bvkit/BVContents/BVBoxContent.hpp"
#include "bvkit/BVStyle/TextStyle.hpp"

namespace bvkit {

/// Its art is in the library's asset folder.
struct BVContentFeedbackStylesheet {
    // The art object is made once here and handed to the private constructor, so the box, the star
    // sheet and the buttons all come from the same one.
    explicit BVContentFeedbackStylesheet(BVCore& core) : BVContentFeedbackStylesheet(boxArt::Art(core)) {}

    BackgroundStyle background = boxArt::kDimmer;
    ImageStyle box;
    TextStyle title{engine::kSystemFontBold, 24, boxArt::kInk};
    TextStyle caption{engine::kSystemFontBold, 15, {0.45, 0.25, 0.82}};
    std::string_view starSheet;
    std::string_view starOn = "ratingstar_on";
    std::string_view starOff = "ratingstar_off";
    ButtonStyle later;
    ButtonStyle vote;
    ButtonStyle voteDisabled;
    /// From the centre of the box.
    double titleY = -63;
    // Offsets grow downwards: the stars sit 45 below the title (-63 to -18) and the caption 35
    // below the stars.
    double starsY = -18;
    double starSpacing = 46;
    double captionY = 17;
    Point laterPosition{-76, 58};
    Point votePosition{44, 58};

private:
    explicit BVContentFeedbackStylesheet(const boxArt::Art& art)
        : box(art.box()),
          starSheet(art.sheet()),
          later(art.shortButton(14)),
          vote(art.longButton(16)),
          voteDisabled(art.button("bt_belvoklong_pressed", "bt_belvoklong_pressed", 16)) {
        // The disabled button already has one picture for both of its states. The faded ink, at
        // 0.35 alpha, is set afterwards because it changes a single field of the finished style.
        voteDisabled.labelColor = {boxArt::kInk.withAlpha(0.35)};
    }
};

}  // namespace bvkit
