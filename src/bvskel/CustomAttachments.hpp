/// Builds the custom attachments of one skeleton, and carries out its custom events on emitters and sounds.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "bvkit/BVAudio/SoundRecord.hpp"
#include "bvskel/DataPath.hpp"
#include "engine/scene/Node.hpp"

namespace bvkit {
class Emitter;
}

namespace bvskel {

class BVSkeleton;
class SkeletonContext;
struct CustomAttachmentConfigs;

class CustomAttachments {
public:
    /// `configs` may be null.
    CustomAttachments(SkeletonContext& context, BVSkeleton& skeleton,
                      std::shared_ptr<const CustomAttachmentConfigs> configs);

    /// Throws for an unknown type and for a name that is not configured.
    engine::Ref<engine::Node> create(const CustomName& name);
    /// `image` is about to be removed.
    void forget(const engine::Node& image);

    /// An unknown type throws; anything else that cannot be done prints a warning.
    void carryOut(const CustomName& name, std::string_view action);
    /// Stops the emitters, and the sounds that were started once; those stay marked.
    void stopAll();

private:
    engine::Ref<engine::Node> build(std::string_view type, const std::string& name);
    engine::Ref<engine::Node> buildEmitter(const std::string& name);
    engine::Ref<engine::Node> buildButton(const std::string& name);
    engine::Ref<engine::Node> buildImage(const std::string& name);
    void driveEmitters(const std::string& name, std::string_view action);
    void driveSound(const std::string& name, std::string_view action);
    void warn(std::string_view text) const;

    SkeletonContext& context_;
    BVSkeleton& skeleton_;
    std::shared_ptr<const CustomAttachmentConfigs> configs_;
    std::multimap<std::string, engine::Ref<bvkit::Emitter>> emitters_;
    std::map<std::string, bvkit::SoundRef> startedOnceSounds_;
};

}  // namespace bvskel
