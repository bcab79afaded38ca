/// The older push button: two images and an optional label. New code builds its buttons from styles.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "bvkit/BVCore/BVTouchUtil.hpp"
#include "engine/scene/Group.hpp"
#include "engine/scene/Text.hpp"

namespace bvkit {

class BVCore;
class LegacyButton;

/// A display object, or the name of an image file.
using LegacyImage = std::variant<Ref<engine::Node>, std::string>;

struct LegacyButtonEvent {
    enum class Phase { Press, Release };

    std::string id;
    bool isActive = true;
    LegacyButton* target = nullptr;
    Phase phase = Phase::Press;
    /// From the button's top left corner.
    Point position;
};

struct LegacyButtonOptions {
    // Both are required. A file is shown at the size beside it, or else at its own.
    LegacyImage defaultSrc;
    std::optional<Size> defaultSize;
    LegacyImage overSrc;
    std::optional<Size> overSize;
    std::optional<double> overAlpha;
    std::optional<double> overScale;

    std::optional<std::string> text;
    std::string font{engine::kSystemFontBold};
    double size = 20;
    Color textColor = engine::kWhite;
    /// Of the label, from the centre.
    Point offset;
    bool emboss = false;

    // A touch goes on to what lies below unless the callback answers true. `onEvent` replaces the other two.
    TouchListener onPress;
    TouchListener onRelease;
    std::function<bool(const LegacyButtonEvent&)> onEvent;

    /// Of the centre.
    Point position;
    std::string id;
};

/// The colour of the shadow behind a text: faint when the text is dark itself.
Color legacyShadowFor(const Color& textColor);

class LegacyButton final : public engine::Group {
public:
    LegacyButton(BVCore& core, LegacyButtonOptions options);

    void setText(const std::string& text);
    void setPressed(bool pressed);
    /// Swaps the roles of the two images.
    void setSelected(bool selected);
    /// An inactive button lets touches pass.
    void setActive(bool active) { active_ = active; }

    bool isActive() const { return active_; }
    bool isSelected() const { return selected_; }
    bool isFocus() const { return touch_.has_value(); }

    // Null while the button has none.
    const Ref<engine::Text>& text() const { return text_; }
    const Ref<engine::Text>& shadow() const { return shadow_; }
    const Ref<engine::Text>& highlight() const { return highlight_; }

private:
    Ref<engine::Node> addImage(const LegacyImage& source, std::optional<Size> size);
    Ref<engine::Text> addText(const std::string& text, const Color& color, double shift);
    /// Dense screens get texts of twice the size at half the scale.
    double textScale() const;
    bool handleTouch(const TouchEvent& event);
    bool report(LegacyButtonEvent::Phase phase, const TouchEvent& event);

    BVCore& core_;
    LegacyButtonOptions options_;
    Ref<engine::Node> default_;
    Ref<engine::Node> over_;
    Ref<engine::Text> highlight_;
    Ref<engine::Text> shadow_;
    Ref<engine::Text> text_;
    bool active_ = true;
    bool selected_ = false;
    std::optional<engine::TouchId> touch_;
};

}  // namespace bvkit
