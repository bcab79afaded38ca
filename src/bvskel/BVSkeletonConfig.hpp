/// What an owner says about its skeleton: the file, who plays which animation, and what to call back.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bvkit/BVCore/BVGameObject.hpp"
#include "bvskel/AnimationState.hpp"
#include "bvskel/DataPath.hpp"
#include "engine/scene/Node.hpp"

namespace engine {
struct Attachment;
}

namespace bvskel {

class BVSkeleton;
struct CustomAttachmentConfigs;

/// An independent set of tracks. Its callbacks may set animations, and stop or remove the skeleton.
struct AnimationStateConfig {
    std::string name;
    /// An animation that two states list belongs to the one that is made later.
    std::vector<std::string> animations;
    std::function<void(BVSkeleton&, TrackEntry&, int track)> onStart;
    std::function<void(BVSkeleton&, TrackEntry&, int track)> onEnd;
    std::function<void(BVSkeleton&, TrackEntry&, int track, int loopCount)> onComplete;
    /// Never for the custom events, which the skeleton carries out itself.
    std::function<void(BVSkeleton&, TrackEntry&, int track, const engine::SkeletonEvent&)> onEvent;
};

/// Each runs after the skeleton's own handling of that step.
struct SkeletonCallbacks {
    std::function<void(BVSkeleton&)> onStart;
    std::function<void(BVSkeleton&)> onStop;
    std::function<void(BVSkeleton&)> onPause;
    std::function<void(BVSkeleton&)> onResume;
};

struct BVSkeletonConfig {
    /// "assets/Box/flying_box.json"
    std::string json;
    /// "assets/Box/": holds the sheets and their descriptors. Empty: the folder of `json`.
    std::string baseImageSheetFolder;
    std::vector<AnimationStateConfig> animationStates;
    /// Where two states key one value, the one named earlier here wins. States that are not named win over these, and
    /// among themselves the last of `animationStates` does.
    std::vector<std::string> zIndex;
    /// Seconds of cross-fade, by the animation that ends and the one that follows.
    std::map<std::string, std::map<std::string, double>> mixes;
    SkeletonCallbacks callbacks;
    bvkit::GameObjectNotifications notifications;
    /// From `customAttachments({...})`; needed once the file uses a custom attachment or event.
    std::shared_ptr<const CustomAttachmentConfigs> customAttachmentConfigs;
    /// Asked first for every new image; null leaves it to the naming rules.
    std::function<engine::Ref<engine::Node>(const engine::Attachment&, BVSkeleton&)> createImage;
    std::function<DataPath(std::string_view name)> namesFromDataPath = bvskel::namesFromDataPath;
    /// At the start of every frame update.
    std::function<void(BVSkeleton&, const engine::FrameEvent&)> enterFrameCallback;
};

}  // namespace bvskel
