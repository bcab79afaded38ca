/// One push button for each state, stacked at one place, of which one shows. It never changes its state by itself.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "bvkit/WidgetButton/WidgetButton.hpp"

namespace bvkit {

using StateKey = std::variant<bool, std::string>;
/// A member's index, from 1, or its key.
using StateSelector = std::variant<int, bool, std::string>;

struct ButtonState {
    std::optional<StateKey> state;
    WidgetButtonOptions button;
};

/// Its position is the centre of its members.
class BVStateButton : public engine::Group {
public:
    BVStateButton(engine::Assets& assets, const std::vector<ButtonState>& states,
                  const StateSelector& initialState = 1);

    /// What names no member changes nothing.
    void setState(const StateSelector& state);
    void goToNextState();
    void goToPreviousState();

    /// The key of the member that shows, if it has one.
    std::optional<StateKey> currentState() const;
    std::optional<int> currentStateIndex() const { return current_; }
    bool isInState(const StateSelector& state) const { return current_ && indexOf(state) == current_; }

    const std::vector<Ref<WidgetButton>>& buttons() const { return buttons_; }
    /// Both are null when there is no such member.
    WidgetButton* getButtonForState(const StateSelector& state) const;
    WidgetButton* currentStateButton() const { return getButtonForState(current_.value_or(0)); }

    /// Clears the callbacks of every member.
    void removeTouchListeners();

private:
    int count() const { return static_cast<int>(buttons_.size()); }
    std::optional<int> indexOf(const StateSelector& state) const;

    std::vector<Ref<WidgetButton>> buttons_;
    std::vector<std::optional<StateKey>> keys_;
    std::optional<int> current_;
};

}  // namespace bvkit
