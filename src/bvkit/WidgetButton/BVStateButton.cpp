/*
 * Stacks one button per state and shows the current one by switching visibility. `buttons_` and
 * `keys_` run in parallel, so member n, counted from 1, is at n - 1 in both. Selectors, whether
 * index or key, are resolved by `indexOf`, and `setState` alone changes `current_`.
 */
#include "bvkit/WidgetButton/BVStateButton.hpp"

namespace bvkit {

BVStateButton::BVStateButton(engine::Assets& assets, const std::vector<ButtonState>& states,
                             const StateSelector& initialState) {
    setAnchorChildren(true);
    for (const ButtonState& state : states) {
        buttons_.push_back(add<WidgetButton>(assets, state.button));
        keys_.push_back(state.state);
    }
    setState(initialState);
}

// Keys are searched from the end, so the last of equal keys wins: among "on", "off", "on", the key
// "on" gives 3. A member without a key is found by index only.
std::optional<int> BVStateButton::indexOf(const StateSelector& state) const {
    if (const int* index = std::get_if<int>(&state)) {
        return *index >= 1 && *index <= count() ? std::optional(*index) : std::nullopt;
    }
    const bool* flag = std::get_if<bool>(&state);
    const StateKey key = flag ? StateKey(*flag) : StateKey(std::get<std::string>(state));
    for (int index = count(); index >= 1; --index) {
        if (keys_[index - 1] == key) return index;
    }
    return std::nullopt;
}

void BVStateButton::setState(const StateSelector& state) {
    const auto chosen = indexOf(state);
    if (!chosen) return;
    current_ = chosen;
    for (int index = 1; index <= count(); ++index) {
        buttons_[index - 1]->setVisible(index == chosen);
    }
}

// Wraps round: with three members, 3 leads to 1, and so does having no current member. Without
// members, 1 is out of range and `setState` ignores it.
void BVStateButton::goToNextState() {
    setState(current_ && *current_ < count() ? *current_ + 1 : 1);
}

void BVStateButton::goToPreviousState() {
    setState(current_ && *current_ > 1 ? *current_ - 1 : count());
}

std::optional<StateKey> BVStateButton::currentState() const {
    return current_ ? keys_[*current_ - 1] : std::nullopt;
}

WidgetButton* BVStateButton::getButtonForState(const StateSelector& state) const {
    const auto index = indexOf(state);
    return index ? buttons_[*index - 1].get() : nullptr;
}

void BVStateButton::removeTouchListeners() {
    for (const auto& button : buttons_) {
        button->setCallbacks({});
    }
}

}  // namespace bvkit
