/*
 * Assembles a menu row from parts that its subclasses ask for. The order of calls matters: the
 * icon comes before the texts, which are placed by its bounds, and a title comes before the
 * colours. Button callbacks are wrapped so that they run on a click, and in one variant only if
 * the touch has not strayed.
 */
#include "game/Screens/MenuFrame/MenuRow.hpp"

#include <cmath>

#include "bvkit/BVAudio/BVAudio.hpp"
#include "game/BVConfig/BVAudioConfig.hpp"
#include "game/Constants.hpp"
#include "game/GeneralStylesheet.hpp"
#include "game/Screens/MenuFrame/TextFit.hpp"

namespace game {
namespace {

constexpr double kTitleSize = 18;
constexpr bvkit::TextStyle kItemTitle{kGameFont, kTitleSize};
constexpr bvkit::TextStyle kItemDescription{kGameFont, 16};

constexpr double kMargin = 5;
constexpr double kRowGap = 1;
/// How far a touch may go from its start, across the list and along it, and still be a press.
constexpr Point kDragLimit{30, 15};

}  // namespace

// The background is one unit shorter than the row and half a unit higher, which leaves the gap at
// the bottom: a row of 70 is filled from -35 to 34.
MenuRow::MenuRow(GameContext& game, Size size)
    : BVGameObject(game.core),
      game_(game),
      size_(size),
      background_(add<engine::Rect>(Point{0, -kRowGap / 2}, Size{size.width, size.height - kRowGap})) {}

Ref<engine::Image> MenuRow::addIcon(const bvkit::ImageStyle& style) {
    icon_ = insert(game_.style.newImage(style));
    icon_->setX(left() + kMargin + icon_->width() / 2);
    return icon_;
}

void MenuRow::addTexts(std::string title, std::string description, double widthShare) {
    const double x = icon_->boundsInParent().xMax + kMargin;
    const double width = size_.width * widthShare;
    // The height 0 is provisional; the final one depends on how tall the description turns out.
    addTitle(std::move(title), {x, 0}, width);
    description_ = insert(game_.style.newText(
        {.style = kItemDescription, .label = std::move(description), .x = x, .width = width, .anchorX = 0}));
    // With a background of 69 and a title of 20, the description may take 44.
    shrinkToHeight(*description_, background_->height() - title_->height() - kMargin);

    // Level with the icon's top, unless the description needs the room.
    const double height = title_->height() + description_->height();
    // With the icon's top at -25 and the background's middle at -0.5, texts of 40 would centre
    // from -20.5 and so start at -25, while texts of 60 start at -30.5.
    const double top = std::min(icon_->boundsInParent().yMin, background_->y() - height / 2);
    title_->setY(top + title_->height() / 2);
    description_->setY(top + height - description_->height() / 2);
}

void MenuRow::addTitle(std::string title, Point position, double maxWidth) {
    title_ = insert(game_.style.newText({.style = kItemTitle, .x = position.x, .y = position.y, .anchorX = 0}));
    setFittedText(*title_, std::move(title), kTitleSize, maxWidth);
}

void MenuRow::setColors(const RowColors& colors) {
    background_->setFillColor(colors.background);
    title_->setFillColor(colors.title);
    // A row made with `addTitle` alone has no description.
    if (description_) description_->setFillColor(colors.description);
}

Ref<bvkit::WidgetButton> MenuRow::addButton(const bvkit::ButtonStyle& style, std::string label, Point position,
                                            bvkit::ButtonCallback onEvent) {
    auto button = insert(
        game_.style.newButton({.style = style, .x = position.x, .y = position.y, .onEvent = std::move(onEvent)}));
    // Set after the button exists, because the room for the label depends on the button's width.
    setFittedLabel(*button, style, std::move(label));
    return button;
}

bvkit::ButtonCallback MenuRow::onClick(Callback action) {
    return [action = std::move(action)](const bvkit::ButtonEvent& event) {
        if (event.isClick()) action();
    };
}

bvkit::ButtonCallback MenuRow::onClickUnlessDragged(Callback action) {
    return [action = std::move(action)](const bvkit::ButtonEvent& event) {
        // The drag test comes first so that it sees every event, not just clicks; a strayed touch
        // is let go while it is still moving.
        if (!releaseIfDragged(event) && event.isClick()) action();
    };
}

bool MenuRow::releaseIfDragged(const bvkit::ButtonEvent& event) {
    const Point way = event.position - event.start;
    // Reaching either limit counts as straying: (29, 14) is still a press, (0, 15) is not.
    if (std::abs(way.x) < kDragLimit.x && std::abs(way.y) < kDragLimit.y) return false;
    event.button->loseFocus();
    return true;
}

void MenuRow::showMissingDiamonds() const {
    game_.audio.playSound(sounds::kSFXMenuOpen);
    notify(kShowPopup, popupMissingCreditsVelFile);
}

}  // namespace game
