/// The frame of the library's own prompts: a box that springs up in the middle of a dimmed screen.
#pragma once

#include <string_view>

#include "bvkit/BVContents/BVContent.hpp"
#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVStyle/ImageStyle.hpp"
#include "bvkit/WidgetButton/ButtonStyle.hpp"

namespace bvkit {

/// The art that such boxes share.
namespace boxArt {

inline constexpr Color kInk{0.2, 0.11, 0.36};
inline constexpr BackgroundStyle kDimmer{.color = engine::kBlack.withAlpha(0.75), .fullScreen = true};

/// The sheet of the boxes and their buttons, in the library's asset folder.
class Art {
public:
    explicit Art(BVCore& core) : sheet_(core.libAsset("BVContentFeedback/BVContentFeedback-sheet.png")) {}

    std::string_view sheet() const { return sheet_; }
    ImageStyle box() const { return {sheet_, "box_rating"}; }
    ButtonStyle button(std::string_view defaultImage, std::string_view overImage, double fontSize) const {
        return {.imageSheet = sheet_,
                .defaultImage = defaultImage,
                .overImage = overImage,
                .font = engine::kSystemFontBold,
                .fontSize = fontSize,
                .labelColor = {kInk, kInk.withAlpha(0.75)},
                .labelYOffset = -1};
    }
    ButtonStyle shortButton(double fontSize) const {
        return button("bt_belvokshort_notpressed", "bt_belvokshort_pressed", fontSize);
    }
    ButtonStyle longButton(double fontSize) const {
        return button("bt_belvoklong_notpressed", "bt_belvoklong_pressed", fontSize);
    }

private:
    std::string_view sheet_;
};

}  // namespace boxArt

class BVBoxContent : public BVContent {
protected:
    using BVContent::BVContent;

    /// For the constructor: lays the backdrop, which takes every touch, and gives the box. Its origin is the middle of
    /// the screen.
    Group& addFrame(const BackgroundStyle& backdrop);

    struct Entrance {
        bool locksBackKey = false;
        /// When the box begins to grow.
        Callback onGrow;
    };
    /// For `onStart`.
    void springUp(Entrance entrance);
    void onFinish(Callback callback) override;

private:
    Ref<Group> box_;
};

}  // namespace bvkit
