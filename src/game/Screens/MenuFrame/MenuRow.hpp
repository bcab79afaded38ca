/// What the rows of all menus share: a background, an icon with its texts, and buttons that a drag does not press.
/// A row's origin is its centre.
#pragma once

#include <string>
#include <string_view>

#include "bvkit/BVCore/BVGameObject.hpp"
#include "bvkit/BVStyle/BVStyle.hpp"
#include "game/Colors.hpp"
#include "game/Screens/GameContext.hpp"
#include "game/Screens/ScreenSignals.hpp"

namespace game {

struct RowColors {
    Color background;
    Color title;
    Color description;
};

/// What is still to be had, and what is running, owned or complete.
inline constexpr RowColors kPurpleRow{Colors::PurpleLight, Colors::PurpleCellTitle, Colors::PurpleCellDescription};
inline constexpr RowColors kTealRow{Colors::Teal, Colors::TealCellTitle, Colors::TealCellDescription};

class MenuRow : public engine::Group, public bvkit::BVGameObject {
protected:
    MenuRow(GameContext& game, Size size);

    GameContext& game() const { return game_; }
    double left() const { return -size_.width / 2; }
    double right() const { return size_.width / 2; }
    /// Where a row's only button, or what takes its place, stands.
    Point buttonPosition() const { return {right() - 46, 0}; }

    /// At the left edge.
    Ref<engine::Image> addIcon(const bvkit::ImageStyle& style);
    /// A title over a description beside the icon, which wrap at that share of the row's width.
    void addTexts(std::string title, std::string description, double widthShare = 0.5);
    /// One line, whose left end is at `position`.
    void addTitle(std::string title, Point position, double maxWidth);
    void setColors(const RowColors& colors);

    Ref<bvkit::WidgetButton> addButton(const bvkit::ButtonStyle& style, std::string label, Point position,
                                       bvkit::ButtonCallback onEvent);
    // For `addButton`. Both act only on the release of the button's own press.
    static bvkit::ButtonCallback onClick(Callback action);
    static bvkit::ButtonCallback onClickUnlessDragged(Callback action);
    /// Takes a touch that has strayed from its button, so that the list can have it; gives whether it has strayed.
    static bool releaseIfDragged(const bvkit::ButtonEvent& event);

    void showMissingDiamonds() const;

private:
    GameContext& game_;
    Size size_;
    Ref<engine::Rect> background_;
    Ref<engine::Image> icon_;
    Ref<engine::Text> title_;
    Ref<engine::Text> description_;
};

}  // namespace game
