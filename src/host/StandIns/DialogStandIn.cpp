/*
 * Shows alerts and the activity indicator as nodes of the runtime's overlay. Open alerts form a
 * stack in open_, of which only the last is visible and can be answered. A pressed button, the
 * back key, answer() and cancelAlert() all end in close(), which takes the alert off the stack,
 * uncovers the one below and calls the game back in the next step.
 */
#include "host/StandIns/DialogStandIn.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "engine/Runtime.hpp"
#include "engine/core/Error.hpp"
#include "engine/render/Display.hpp"
#include "engine/scene/Shapes.hpp"
#include "engine/scene/Stage.hpp"
#include "engine/scene/Text.hpp"
#include "host/StandIns/Journal.hpp"
#include "host/StandIns/Views.hpp"

namespace host {
namespace {

using engine::Group;
using engine::Point;
using engine::Ref;

constexpr double kCardWidth = 272;
constexpr double kPadding = 18;
constexpr double kInnerWidth = kCardWidth - 2 * kPadding;
constexpr double kGap = 8;
constexpr double kButtonHeight = 36;
// Counted in bytes, as std::string::size() does.
constexpr std::size_t kLongestLabelInRow = 14;

constexpr int kSpinnerDots = 10;
constexpr engine::Milliseconds kSpinnerTick{90};

/// The contents of an alert's card, laid out downwards from the origin.
class AlertColumn : public Group {
public:
    // The order of these calls is the order on the card, since each part starts at bottom_ and
    // moves it down.
    AlertColumn(engine::Runtime& runtime, const engine::Alert& alert, const engine::Dialogs::OnClose& onPress)
        : runtime_(runtime) {
        addParagraph(
            {.text = alert.title, .font = std::string(engine::kSystemFontBold), .fontSize = 17, .color = kInkColor});
        addParagraph({.text = alert.message, .fontSize = 13.5, .color = kSoftInkColor});
        addButtons(alert.buttons, onPress);
    }

    double length() const { return bottom_; }

private:
    void addParagraph(engine::TextOptions options) {
        // An absent title or message takes up no room, not even a gap.
        if (options.text.empty()) return;
        options.width = kInnerWidth;
        options.align = engine::Align::Center;
        const auto text = add<engine::Text>(runtime_.assets(), options);
        // A text is placed by its middle, hence half its height.
        text->setY(bottom_ + text->height() / 2);
        bottom_ += text->height() + kGap;
    }

    void addButtons(const std::vector<std::string>& labels, const engine::Dialogs::OnClose& onPress) {
        if (labels.empty()) {
            // Not everybody knows that the back key closes it.
            addButton("Close", 0, kInnerWidth, [onPress] { onPress(engine::Dialogs::kDismissed); });
        }
        // The count is tested first, so labels[0] and labels[1] are read only when both exist. Two
        // short labels share the row, each (236 - 8) / 2 = 114 wide.
        const bool inRow = labels.size() == 2 && std::max(labels[0].size(), labels[1].size()) <= kLongestLabelInRow;
        const double width = inRow ? (kInnerWidth - kGap) / 2 : kInnerWidth;
        for (int number = 1; const std::string& label : labels) {
            // Stacked buttons move down before each one but the first; the step after the loop
            // accounts for the last row. Three of them take 3 * 44 = 132.
            if (number > 1 && !inRow) bottom_ += kGap + kButtonHeight;
            // Puts the pair evenly about the middle: -0.5 * 122 = -61 for the first and 61 for the
            // second.
            const double x = inRow ? (number - 1.5) * (width + kGap) : 0;
            addButton(label, x, width, [onPress, number] { onPress(number); });
            ++number;
        }
        bottom_ += kGap + kButtonHeight;
    }

    void addButton(const std::string& label, double x, double width, engine::Callback onPress) {
        insert(makeButton(runtime_, label, {width, kButtonHeight}, std::move(onPress)))
            ->setPosition({x, bottom_ + kGap + kButtonHeight / 2});
    }

    engine::Runtime& runtime_;
    double bottom_ = 0;
};

Ref<Group> makeAlertView(engine::Runtime& runtime, const engine::Alert& alert,
                         const engine::Dialogs::OnClose& onPress) {
    const engine::Bounds screen = runtime.display().visibleBounds();
    const auto column = std::make_shared<AlertColumn>(runtime, alert, onPress);
    const double height = column->length() + 2 * kPadding;
    // The column runs down from its origin while the card is centred on its own, so it is moved up
    // by half its length.
    column->setY(-column->length() / 2);

    auto view = makeShade(runtime);
    const auto card = view->insert(makeCard({kCardWidth, height}));
    card->insert(column);
    card->setPosition(screen.center());
    // However long the message, the buttons stay within reach.
    card->setScale(std::min(1.0, (screen.height() - 2 * kGap) / height));
    return view;
}

Ref<Group> makeSpinner() {
    auto spinner = std::make_shared<Group>();
    for (int dot = 1; dot <= kSpinnerDots; ++dot) {
        // The dots grow and darken around the ring: the fifth, at 180 degrees, has radius 3 and
        // alpha 0.575, the tenth radius 4 and alpha 1.
        const double share = static_cast<double>(dot) / kSpinnerDots;
        const Point place = engine::Transform::of({}, 360 * share, 1, 1).apply(Point{0, -17});
        spinner->add<engine::Circle>(place, 2 + 2 * share, kAccentColor.withAlpha(0.15 + 0.85 * share));
    }
    return spinner;
}

}  // namespace

DialogStandIn::DialogStandIn(engine::Runtime& runtime, Journal& journal)
    : runtime_(runtime),
      journal_(journal),
      keys_(runtime.onOverlayKey.subscribe([this](const engine::KeyEvent& key) { return onKey(key); })) {}

DialogStandIn::AlertId DialogStandIn::showAlert(engine::Alert alert, OnClose onClose) {
    journal_.add("alert", {{"title", alert.title}, {"message", alert.message}, {"buttons", alert.buttons}});
    // The number is taken before the view is made, because its buttons carry it. They hold no
    // position in open_, which changes when an alert further down is cancelled.
    const AlertId id = ++lastId_;
    auto view =
        runtime_.overlay().insert(makeAlertView(runtime_, alert, [this, id](int button) { close(id, button); }));
    // Must come before the push, while the last entry is still the alert to be covered.
    if (!open_.empty()) open_.back().view->setVisible(false);
    open_.push_back({id, std::move(alert), std::move(onClose), std::move(view)});
    return id;
}

void DialogStandIn::cancelAlert(AlertId alert) {
    close(alert, kDismissed);
}

void DialogStandIn::setActivityIndicator(bool shown) {
    // Calls are not counted: after two that show it, one that hides it is enough. The journal
    // notes only the changes.
    if (shown == isActivityIndicatorShown()) return;
    journal_.add("activityIndicator", {{"shown", shown}});
    if (!shown) {
        spinning_.reset();
        engine::removeAndReset(indicator_);
        return;
    }

    indicator_ = makeShade(runtime_);
    // Behind everything else, since what the game waits for is often the answer to another stand-in.
    runtime_.overlay().insertAt(0, indicator_);
    const auto card = indicator_->insert(makeCard({76, 76}));
    card->setPosition(runtime_.display().visibleBounds().center());
    spinning_ = runtime_.loop().subscribe<engine::FrameEvent>(
        [spinner = card->insert(makeSpinner())](const engine::FrameEvent& frame) {
            // Jumps by one dot every 90 ms instead of gliding: at 200 ms two ticks are over, so it
            // stands at 72 degrees.
            spinner->setRotation(std::floor(frame.time / kSpinnerTick) * 360 / kSpinnerDots);
        });
}

// Points into open_, so it must not be kept once an alert is opened or closed.
const engine::Alert* DialogStandIn::topmost() const {
    return open_.empty() ? nullptr : &open_.back().alert;
}

void DialogStandIn::answer(int button) {
    engine::require(!open_.empty(), "no dialog is open");
    // Buttons count from 1, and 0 is accepted too, even for an alert without buttons.
    engine::require(button >= 0 && button <= std::ssize(open_.back().alert.buttons),
                    fmt::format("the dialog has no button {}", button));
    close(open_.back().id, button);
}

void DialogStandIn::close(AlertId id, int button) {
    const auto found = std::ranges::find(open_, id, &Open::id);
    // An alert that is already closed is no error, so a cancel after the answer does nothing and
    // onClose is called at most once.
    if (found == open_.end()) return;
    // Taken out of the list first, so that the last entry below is the alert to uncover. If the
    // closed one lay further down, the top one is visible already and stays so.
    const Open closed = std::move(*found);
    open_.erase(found);

    closed.view->removeSelf();
    if (!open_.empty()) open_.back().view->setVisible(true);
    // Waits for the next step, so the game's callback finds this alert fully gone and may open
    // another.
    if (closed.onClose) runtime_.timers().nextStep([onClose = closed.onClose, button] { onClose(button); });
}

bool DialogStandIn::onKey(const engine::KeyEvent& key) {
    if (open_.empty()) return isActivityIndicatorShown();
    // The press is claimed as well, but only the release closes, and only the topmost alert.
    if (key.keyName == "back" && key.phase == engine::KeyEvent::Phase::Up) answer(kDismissed);
    return true;
}

}  // namespace host
