/// A button that is a skeleton with the animations "pressing", "pressed", "releasing" and "released".
#pragma once

#include <optional>

#include "bvkit/BVCore/BVGameObject.hpp"
#include "bvkit/BVWidget/Core/BVButton.hpp"
#include "bvskel/BVSkeletonConfig.hpp"

namespace bvskel {

class SkeletonContext;

struct ButtonSkeletonConfig {
    /// It gets the state "general" and a start callback, as far as it lacks them.
    BVSkeletonConfig skeleton;
    /// A look that is left out plays the animation of its name.
    bvkit::ButtonLooks graphics;
    bvkit::ButtonActions action;
    // For when these looks are shown directly. Behind "pressing" and "releasing" they always loop.
    bool dontLoopPressed = false;
    bool dontLoopReleased = false;
    bvkit::GameObjectNotifications gameObjectNotifications;
    /// By default the size that the skeleton file declares.
    std::optional<double> width;
    std::optional<double> height;
};

/// Starting it shows the released look.
class ButtonBaseSkeleton : public bvkit::ButtonBase, public bvkit::BVGameObject {
public:
    ButtonBaseSkeleton(SkeletonContext& context, const ButtonSkeletonConfig& options);

    BVSkeleton& skeleton() { return *skeleton_; }

private:
    BVSkeletonConfig completed(BVSkeletonConfig skeleton);
    void completeLook(bvkit::TouchCallback& look, const char* animation, bool loop);

    engine::Ref<BVSkeleton> skeleton_;
};

class ButtonSkeleton final : public bvkit::WithTouchCore<ButtonBaseSkeleton> {
public:
    ButtonSkeleton(SkeletonContext& context, const ButtonSkeletonConfig& options);
};

}  // namespace bvskel
