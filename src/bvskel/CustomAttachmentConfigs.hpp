/// What the custom attachments and sound events of a skeleton file stand for, by the name after their "/".
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "bvkit/BVAudio/SoundRecord.hpp"
#include "bvkit/BVStyle/BVParticleLoader.hpp"
#include "bvkit/BVStyle/ImageStyle.hpp"
#include "bvkit/BVStyle/PanelStyle.hpp"
#include "bvkit/BVStyle/TextStyle.hpp"
#include "bvkit/BVWidget/ButtonOld.hpp"
#include "bvskel/ButtonSkeleton.hpp"

namespace bvskel {

struct CustomAttachmentConfigs {
    /// "_txt"
    std::map<std::string, bvkit::TextOptions> text;
    /// "_em"; each is stopped until an event starts it.
    std::map<std::string, bvkit::EmitterConfig> emitter;
    /// "_bt"; a skeleton button becomes a child game object of the skeleton.
    std::map<std::string, std::variant<bvkit::ButtonOldConfig, ButtonSkeletonConfig>> button;
    /// "_img"; an entry without a style gives an empty group.
    std::map<std::string, std::optional<bvkit::ImageStyle>> image;
    /// "_box"
    std::map<std::string, bvkit::BoxOptions> box;
    /// "_group"
    std::map<std::string, std::function<engine::Ref<engine::Node>(BVSkeleton&)>> group;
    /// "_snd"
    std::map<std::string, bvkit::SoundRef> sound;
};

/// `.customAttachmentConfigs = customAttachments({.emitter = {{"fire", {.filePath = "assets/Particles/fire.json"}}}})`
std::shared_ptr<const CustomAttachmentConfigs> customAttachments(CustomAttachmentConfigs configs);

}  // namespace bvskel
