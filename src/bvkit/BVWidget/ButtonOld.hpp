/// A button with one image for each look, a label and extra content.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bvkit/BVWidget/Core/BVButton.hpp"
#include "engine/core/Color.hpp"
#include "engine/render/Font.hpp"

namespace engine {
class Text;
}

namespace bvkit {

class BVStyle;
struct Presentation;

struct ButtonOldStyle {
    /// Frames of `imageSheet`; without one, image files, which need `width` and `height`.
    std::string_view defaultImage;
    std::string_view overImage;
    std::string_view imageSheet;
    std::optional<double> width;
    std::optional<double> height;
    std::string_view font = "helvetica";
    double fontSize = 12;
    engine::Color labelColor = engine::kBlack;
    std::optional<engine::Color> overLabelColor;
    double labelWidth = 0;
    engine::Align labelAlign = engine::Align::Left;
    engine::Point labelOffset;
};

struct ButtonOldConfig {
    struct ExtraContent {
        engine::Ref<engine::Node> group;
        engine::Point offset;
    };

    ButtonOldStyle style;
    std::string label;
    /// Shown in both looks, unless the pressed one has content of its own.
    ExtraContent extraContent;
    ExtraContent overExtraContent;
    /// In place of swapping the two looks.
    TouchCallback pressEffect;
    TouchCallback releaseEffect;
    TouchCallback onPress;
    TouchCallback onRelease;
    TouchCallback onEvent;
    /// Of the touch area; by default those of the pressed look.
    std::optional<double> width;
    std::optional<double> height;
};

class ButtonBaseOld : public ButtonBase {
public:
    ButtonBaseOld(const BVStyle& builders, const ButtonOldConfig& options);

    engine::Group& released() { return *released_; }
    engine::Group& pressed() { return *pressed_; }
    /// The normal look's, then the pressed look's if it has its own.
    const std::vector<engine::Ref<engine::Text>>& labels() const { return labels_; }
    void setLabel(const std::string& text);

private:
    void addLabels(const BVStyle& builders, const ButtonOldConfig& options);
    TouchCallback swapTo(bool pressed);

    engine::Ref<engine::Group> released_ = add<engine::Group>();
    engine::Ref<engine::Group> pressed_ = add<engine::Group>();
    engine::Ref<engine::Group> overlay_ = add<engine::Group>();
    std::vector<engine::Ref<engine::Text>> labels_;
};

class ButtonOld final : public WithTouchCore<ButtonBaseOld> {
public:
    ButtonOld(const Presentation& ui, const ButtonOldConfig& options);
};

}  // namespace bvkit
