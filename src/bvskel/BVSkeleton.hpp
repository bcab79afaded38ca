/// An animated skeleton: a display group and a game object, which plays its animations while it is started.
/// Removing it stops it.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bvkit/BVCore/BVGameObject.hpp"
#include "bvskel/AnimationState.hpp"
#include "bvskel/BVSkeletonConfig.hpp"
#include "bvskel/SkeletonBinding.hpp"
#include "bvskel/SkeletonContext.hpp"
#include "engine/skeleton/MixTable.hpp"

namespace bvskel {

class CustomAttachments;

/// `adopt(add<BVSkeleton>(skeletons, BVSkeletonConfig{.json = "assets/Box/flying_box.json", .animationStates = ...}))`
class BVSkeleton : public SkeletonBinding, public bvkit::BVGameObject {
public:
    struct StartOptions {
        bool doNotSetToSetupPose;
    };

    BVSkeleton(SkeletonContext& context, BVSkeletonConfig config);
    ~BVSkeleton() override;

    using BVGameObject::gameObject_start;
    void gameObject_start(StartOptions options);

    // Both throw for an animation that no state lists or that the file lacks.
    /// Replaces what plays on that track of the animation's state, and shows the first pose at once.
    void setAnimationByName(std::string_view name, bool loop = false, int track = 0);
    /// Queues it behind the track's last entry.
    void addAnimationByName(std::string_view name, bool loop = false, int track = 0);

    void stopAllAnimations();
    void pauseAllAnimations();
    void resumeAllAnimations();
    bool hasAnimationPlaying() const;
    /// Null when nothing plays there.
    AnimationState::Entry getCurrentAnimationData(std::string_view stateName, int track = 0) const;
    /// Null for an unknown name.
    AnimationState* findState(std::string_view stateName);

    /// Also returns to the setup pose. An idle skeleton shows both with its next animation.
    void changeSkin(std::string_view skinName);
    /// Null while that slot shows nothing.
    const SlotImage* getObjectFromSlot(std::string_view slotName) const;

    const BVSkeletonConfig& config() const { return config_; }

    /// A factor on the time of each frame.
    double timeScale = 1;

protected:
    void onStart() override { onStart({}); }
    void onStart(StartOptions options);
    void onStop() override;
    void onPause() override;
    void onResume() override;

    engine::Ref<engine::Node> createImage(const engine::Attachment& attachment) override;
    void destroyImage(const SlotImage& image) override;

private:
    struct NamedState {
        std::string name;
        AnimationState state;
    };

    /// Exists while the skeleton is started.
    struct Playback {
        engine::Subscription frames;
        /// The time of the last update; nothing when the next one is to count no time.
        std::optional<engine::Milliseconds> lastTime;
        /// The frame after the last entry has ended is still drawn.
        bool wasPlaying = true;
    };

    void makeStates();
    NamedState makeState(const AnimationStateConfig& entry);
    AnimationState& stateFor(std::string_view animation);
    void update(const engine::FrameEvent& frame);

    SkeletonContext& context_;
    BVSkeletonConfig config_;
    engine::MixTable stateData_;
    /// In the order in which they are applied, so the last one wins.
    std::deque<NamedState> states_;
    std::map<std::string, std::string, std::less<>> stateForAnimation_;
    std::unique_ptr<CustomAttachments> custom_;
    std::optional<Playback> playback_;
};

}  // namespace bvskel
