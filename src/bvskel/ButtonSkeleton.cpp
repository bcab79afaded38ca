/*
 * Turns a skeleton into a button by filling in what the given configuration leaves out. The
 * constructor builds the skeleton first, because its header supplies the default size, and then
 * completes the button's looks. A completed look sets an animation, and the start callback of the
 * state "general" queues the steady animation behind it. The skeleton's own start callback shows
 * the released look, so the looks must be complete before the skeleton starts.
 */
#include "bvskel/ButtonSkeleton.hpp"

#include <algorithm>

#include "bvskel/BVSkeleton.hpp"

namespace bvskel {
namespace {

constexpr const char* kState = "general";

// Runs as an entry starts: "pressing" gets a looping "pressed" queued behind it on track 0, so the
// button settles there. An entry that is already steady queues nothing.
void queueSteadyLook(BVSkeleton& skeleton, TrackEntry& entry, int /*track*/) {
    if (entry.animation->name == "pressing") skeleton.addAnimationByName("pressed", true);
    if (entry.animation->name == "releasing") skeleton.addAnimationByName("released", true);
}

}  // namespace

ButtonBaseSkeleton::ButtonBaseSkeleton(SkeletonContext& context, const ButtonSkeletonConfig& options)
    : BVGameObject(context.ui.core, {}, options.gameObjectNotifications) {
    skeleton_ = adopt(add<BVSkeleton>(context, completed(options.skeleton)));
    const engine::Size header = skeleton_->data().header;
    config = {.size = {options.width.value_or(header.width * kSkeletonScale),
                       options.height.value_or(header.height * kSkeletonScale)},
              .graphics = options.graphics,
              .action = options.action};
    completeLook(config.graphics.pressing, "pressing", false);
    completeLook(config.graphics.pressed, "pressed", !options.dontLoopPressed);
    completeLook(config.graphics.releasing, "releasing", false);
    completeLook(config.graphics.released, "released", !options.dontLoopReleased);
    onFinalize.add([this] { gameObject_stop(); });
}

BVSkeletonConfig ButtonBaseSkeleton::completed(BVSkeletonConfig skeleton) {
    auto& states = skeleton.animationStates;
    auto general = std::ranges::find(states, kState, &AnimationStateConfig::name);
    if (general == states.end()) general = states.insert(general, {.name = kState});
    if (general->animations.empty()) general->animations = {"pressing", "pressed", "releasing", "released"};
    if (!general->onStart) general->onStart = queueSteadyLook;
    if (skeleton.zIndex.empty()) skeleton.zIndex.emplace_back(kState);
    if (!skeleton.callbacks.onStart) {
        // Captures the button rather than a copy of the look, since `config` is not yet filled
        // when this callback is made.
        skeleton.callbacks.onStart = [this](BVSkeleton&) {
            engine::call(config.graphics.released, *this, engine::TouchEvent{});
        };
    }
    return skeleton;
}

void ButtonBaseSkeleton::completeLook(bvkit::TouchCallback& look, const char* animation, bool loop) {
    if (look) return;
    look = [this, animation, loop](Group&, const engine::TouchEvent&) {
        skeleton_->setAnimationByName(animation, loop);
    };
}

ButtonSkeleton::ButtonSkeleton(SkeletonContext& context, const ButtonSkeletonConfig& options)
    : WithTouchCore(context.ui.backKey, context, options) {}

}  // namespace bvskel
