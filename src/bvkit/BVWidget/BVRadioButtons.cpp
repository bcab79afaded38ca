#include "bvkit/BVWidget/BVRadioButtons.hpp"

#include <algorithm>

#include "bvkit/BVStyle/BVStyle.hpp"

namespace bvkit {
namespace {

constexpr int kSelected = 1;
constexpr int kUnselected = 2;

ButtonOptions releasingInto(Callback action, ButtonOptions look) {
    look.onRelease = [action = std::move(action), own = look.onRelease](const ButtonEvent& event) {
        action();
        if (own) own(event);
    };
    return look;
}

}  // namespace

BVRadioButtons::BVRadioButtons(const BVStyle& style, const RadioButtonsOptions& options)
    : onSelectButton_(options.onSelectButton), onDeselectButton_(options.onDeselectButton) {
    for (const auto& [selected, unselected] : options.buttonsParams) {
        const int index = static_cast<int>(buttons_.size()) + 1;
        const Point place = options.buttonOffset * (index - 1);
        buttons_.push_back(
            insert(style.newStateButton({.states = {releasingInto([this, index] { deselectButton(index); }, selected),
                                                    releasingInto([this, index] { selectButton(index); }, unselected)},
                                         .initialState = index == options.initialIndex ? kSelected : kUnselected,
                                         .x = place.x,
                                         .y = place.y})));
    }
}

int BVRadioButtons::indexOf(const BVStateButton& button) const {
    const auto found = std::ranges::find_if(buttons_, [&](const auto& own) { return own.get() == &button; });
    return static_cast<int>(found - buttons_.begin()) + 1;
}

void BVRadioButtons::selectButton(int index) {
    if (!has(index)) return;
    deselectAllButtons();
    buttons_[index - 1]->setState(kSelected);
    engine::call(onSelectButton_, *buttons_[index - 1], index);
}

void BVRadioButtons::deselectButton(int index, bool force) {
    if (!has(index) || !buttons_[index - 1]->isInState(kSelected)) return;
    if (!force && selectedButtonsCount() <= 1) return;
    buttons_[index - 1]->setState(kUnselected);
    engine::call(onDeselectButton_, *buttons_[index - 1], index);
}

void BVRadioButtons::deselectAllButtons() {
    for (int index = 1; has(index); ++index) {
        deselectButton(index, true);
    }
}

int BVRadioButtons::selectedButtonsCount() const {
    return static_cast<int>(std::ranges::count_if(buttons_, [](const auto& own) { return own->isInState(kSelected); }));
}

}  // namespace bvkit
