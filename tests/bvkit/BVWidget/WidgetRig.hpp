/// What the tests of the widgets share: art to build them from, and a night sky to show them on.
#pragma once

#include <array>

#include "bvkit/BVWidget/Masks.hpp"
#include "engine/scene/Shapes.hpp"
#include "support/PresentationTest.hpp"

namespace widgets {

using namespace bvkit;
using engine::Node;
using testing::ElementsAre;
using testing::IsEmpty;

// Builds simple widget art and a test fixture to show it on. Bars are cut from one mask picture
// and tinted, while buttons and icons are named by sheet and frame. The fixture's constructor sets
// the default styles and a dark backdrop before a test body runs; the test then builds its nodes
// and moves the host on with `steps`.
inline constexpr std::string_view kBarMask = "assets/General/mask_loading_bar.png";
inline constexpr TextStyle kLabel{engine::kSystemFontBold, 14};
inline constexpr Color kPink{1, 0.3, 0.6};
inline constexpr Color kTeal{0.1, 0.7, 0.7};
inline constexpr Color kGlass = kTeal.withAlpha(0.6);
inline constexpr Color kPurple{0.3, 0.2, 0.55};

inline constexpr std::string_view kPopups = "assets/Popups/Popups-sheet.png";
inline constexpr ButtonStyle kGreenButton{kPopups, "bt_smallgreen_notpressed", "bt_smallgreen_pressed"};
inline constexpr ButtonStyle kRedButton{kPopups, "bt_smallred_notpressed", "bt_smallred_pressed"};

/// A bar of one colour: the mask's own picture, with its black corners cut away.
template <int Width, int Height, const Color& Tint>
Ref<engine::Image> newPill(BVCore& core) {
    const auto image = std::make_shared<engine::Image>(core.runtime.assets().image(kBarMask));
    // The scale comes from the picture's loaded size, so it is worked out before `setSize`: a
    // picture 100 wide and a Width of 200 give an xScale of 2.
    maskWithFile(core, *image, kBarMask, {.xScale = Width / image->width(), .yScale = Height / image->height()});
    image->setSize({Width, Height});
    image->setFillColor(Tint);
    return image;
}

// The builder is handed only the core, so size and tint have to be template arguments, and the
// tint a constant with static storage.
template <int Width, int Height, const Color& Tint>
inline constexpr ImageStyle kPill{.builder = newPill<Width, Height, Tint>};

/// 56 square.
constexpr ImageStyle icon(int number) {
    constexpr std::array kNames{"icon_discoball", "icon_arcade", "icon_carcake", "icon_dj", "icon_jellobar"};
    // The remainder wraps the number round the five names: 7 gives index 2, `icon_carcake`.
    return {"assets/Upgradables/PartyUpgradables-sheet.png", kNames[number % kNames.size()]};
}

class WidgetRig : public support::PresentationTest {
protected:
    explicit WidgetRig(const support::TestOptions& options = {}) : PresentationTest(options) {
        style.configureDefaultStyleSheet(
            Stylesheet{"text", "buttons", "levelBar", "pageMarker", "scrollView", "tableView", "parallax", "cell"}.add(
                1, kLabel));
        host.stage().add<engine::Rect>(core.screen.center(), core.screen.size(), Color{0.08, 0.07, 0.22});
    }

    /// A labelled panel around its origin.
    template <typename Kind = engine::Group>
    Ref<Kind> card(const std::string& label, Size size, const Color& color = kPurple) {
        const auto group = std::make_shared<Kind>();
        group->template add<engine::Rect>(Point{}, size, color, 6);
        group->insert(style.newText({.style = kLabel, .label = label}));
        return group;
    }

    // A count of zero or less takes no step.
    void steps(int count) {
        while (count-- > 0) {
            host.step();
        }
    }

    // Empty at the start of each test, which gets a fixture of its own.
    std::vector<std::string> heard;
};

}  // namespace widgets
