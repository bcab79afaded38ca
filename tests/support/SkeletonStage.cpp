/*
 * Puts started skeletons on a headless stage, each method building on the one before: a house is a
 * scene with animations queued on it, and a scene is a config made from a file's own animations
 * and handed to the general start.
 */
#include "support/SkeletonStage.hpp"

#include <utility>

#include "bvkit/BVLibraryConfig.hpp"
#include "bvskel/CustomAttachmentConfigs.hpp"
#include "engine/render/Display.hpp"
#include "game/BVConfig/LibraryConfig.hpp"

namespace support {

SkeletonStage::SkeletonStage(const TestOptions& options)
    : TestHost(options), library(runtime(), game::libraryConfig(runtime().settings())), skeletons(library.ui()) {}

SkeletonStage::~SkeletonStage() {
    // Members are destroyed only after this body, so the runtime is cleared while the library and
    // the skeleton context still exist.
    runtime().clear();
}

engine::Ref<bvskel::BVSkeleton> SkeletonStage::start(bvskel::BVSkeletonConfig config) {
    auto skeleton = stage().add<bvskel::BVSkeleton>(skeletons, std::move(config));
    skeleton->setPosition(runtime().display().visibleBounds().center());
    skeleton->gameObject_start();
    return skeleton;
}

engine::Ref<bvskel::BVSkeleton> SkeletonStage::startScene(const std::string& json) {
    // Read ahead of the skeleton, because the config must already list the file's animations by
    // name.
    const auto data = skeletons.dataOf(json);
    bvskel::AnimationStateConfig state{.name = "Default"};
    for (const engine::Animation& animation : data->animations) {
        state.animations.push_back(animation.name);
    }
    bvskel::CustomAttachmentConfigs custom;
    for (const std::string name : {"emitter_persona", "emitter_personb", "emitter_personc", "emitter_fire"}) {
        custom.emitter[name] = {.filePath = "assets/Particles/" + name + ".json"};
    }
    return start({.json = json, .animationStates = {state}, .customAttachmentConfigs = customAttachments(custom)});
}

engine::Ref<bvskel::BVSkeleton> SkeletonStage::startHouse(int buildings) {
    auto house = startScene("assets/House/building.json");
    for (int number = 1; number <= buildings; ++number) {
        // Tracks count from 1, the array from 0: with 2 buildings, red_carpet's pair is queued on
        // track 1 and glowsticks' on track 2. Zero queues nothing; above 12, `at` throws.
        const std::string prefix(kBuildings.at(number - 1));
        house->addAnimationByName(prefix + "_on", false, number);
        house->addAnimationByName(prefix + "_idle", true, number);
    }
    return house;
}

}  // namespace support
