/// Two-state buttons of which one stays selected, once one is.
#pragma once

#include <functional>
#include <vector>

#include "bvkit/BVStyle/ButtonOptions.hpp"

namespace bvkit {

class BVStyle;

struct RadioButtonsOptions {
    /// Their own `onRelease` runs after the selection has changed.
    struct Looks {
        ButtonOptions selected;
        ButtonOptions unselected;
    };

    std::vector<Looks> buttonsParams;
    /// From one button's centre to the next.
    Point buttonOffset{100, 0};
    std::function<void(BVStateButton&, int index)> onSelectButton;
    std::function<void(BVStateButton&, int index)> onDeselectButton;
    int initialIndex = 1;
};

/// Buttons count from 1. What names no button changes nothing.
class BVRadioButtons : public engine::Group {
public:
    BVRadioButtons(const BVStyle& style, const RadioButtonsOptions& options);

    void selectButton(int index);
    void selectButton(const BVStateButton& button) { selectButton(indexOf(button)); }
    /// Without `force`, the last selected button stays so.
    void deselectButton(int index, bool force = false);
    void deselectButton(const BVStateButton& button, bool force = false) { deselectButton(indexOf(button), force); }
    void deselectAllButtons();
    int selectedButtonsCount() const;

    const std::vector<Ref<BVStateButton>>& buttons() const { return buttons_; }

private:
    bool has(int index) const { return index >= 1 && index <= std::ssize(buttons_); }
    int indexOf(const BVStateButton& button) const;

    std::vector<Ref<BVStateButton>> buttons_;
    std::function<void(BVStateButton&, int)> onSelectButton_;
    std::function<void(BVStateButton&, int)> onDeselectButton_;
};

}  // namespace bvkit
