/// The look of the feedback screen.
#pragma once

#include "bvkit/BVContents/BVBoxContent.hpp"
#include "bvkit/BVStyle/TextStyle.hpp"

namespace bvkit {

struct BVContentFeedbackStylesheet {
    static constexpr ButtonStyle disabledButton() {
        ButtonStyle style = boxArt::button("bt_belvoklong_pressed", "bt_belvoklong_pressed", 16);
        style.labelColor = {boxArt::kInk.withAlpha(0.35)};
        return style;
    }

    BackgroundStyle background = boxArt::kDimmer;
    ImageStyle box = boxArt::kBox;
    TextStyle title{engine::kSystemFontBold, 24, boxArt::kInk};
    TextStyle caption{engine::kSystemFontBold, 15, {0.45, 0.25, 0.82}};
    std::string_view starSheet = boxArt::kSheet;
    std::string_view starOn = "ratingstar_on";
    std::string_view starOff = "ratingstar_off";
    ButtonStyle later = boxArt::shortButton(14);
    ButtonStyle vote = boxArt::longButton(16);
    ButtonStyle voteDisabled = disabledButton();
    /// From the centre of the box.
    double titleY = -63;
    double starsY = -18;
    double starSpacing = 46;
    double captionY = 17;
    Point laterPosition{-76, 58};
    Point votePosition{44, 58};
};

}  // namespace bvkit
