/// Lays the native "+1" button over the game. A plain rectangle stands for it where the plug-in is missing, and beside
/// it in debug builds; a build that may not show it does nothing.
#pragma once

#include "bvkit/BVCore/BVNativeInfo.hpp"

namespace engine {
class PlusOne;
}

namespace bvkit {

class BVGooglePlus {
public:
    enum class ButtonSize { Small, Medium, Tall, Standard };
    enum class AnnotationType { None, Bubble, Inline };

    struct Options {
        ButtonSize size = ButtonSize::Standard;
        AnnotationType annotationType = AnnotationType::None;
        /// Fractions of the button's size, from its top left corner.
        Point anchor;
    };

    explicit BVGooglePlus(BVCore& core);

    /// Puts the button's anchor on that point of the content.
    void newPlusOneButton(Point position, const Options& options);
    void newPlusOneButton(Point position) { newPlusOneButton(position, Options()); }
    void removePlusOneButton();
    /// Whether this build shows anything at all.
    bool isVisible() const { return plugin_ || drawsPlaceholder_; }

private:
    BVCore& core_;
    BVNativeInfo nativeInfo_;
    engine::PlusOne* plugin_ = nullptr;
    bool drawsPlaceholder_ = false;
    Ref<engine::Node> placeholder_;
};

}  // namespace bvkit
