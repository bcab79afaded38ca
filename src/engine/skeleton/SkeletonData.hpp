/// What a skeleton file holds, shared by all skeletons made from it. y points up and angles are anticlockwise degrees.
/// Names are resolved to indices on reading, so that posing never looks one up.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.hpp"
#include "engine/core/Geometry.hpp"
#include "engine/skeleton/Animation.hpp"

namespace engine {

/// Where something sits on its bone, or a bone on its parent.
struct Placement {
    Point position;
    double rotation = 0;
    Point scale{1, 1};
};

struct BoneData {
    std::string name;
    /// An earlier bone.
    std::optional<std::size_t> parent;
    Placement setup;
    double length = 0;
    bool flipX = false;
    bool flipY = false;
};

struct SlotData {
    std::string name;
    std::size_t bone = 0;
    std::optional<AttachmentId> attachment;
    Color color;
    bool additiveBlending = false;
};

struct Attachment {
    enum class Type { Region, Point };

    /// Names the image.
    std::string name;
    Type type = Type::Region;
    Placement placement;
    Size size;
};

/// What the file calls one of the attachments of a slot; the skin decides what that shows.
struct AttachmentName {
    std::size_t slot = 0;
    std::string name;
};

struct Skin {
    std::string name;
    /// By `AttachmentId`; may end early.
    std::vector<std::optional<Attachment>> attachments;

    const Attachment* find(AttachmentId id) const;
};

struct SkeletonData {
    /// The size that the file declares, in the file's own units.
    Size header;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    /// By `AttachmentId`.
    std::vector<AttachmentName> attachmentNames;
    Skin defaultSkin{"default"};
    std::vector<Skin> skins;
    std::vector<Animation> animations;

    std::optional<std::size_t> findBone(std::string_view name) const;
    std::optional<std::size_t> findSlot(std::string_view name) const;
    std::optional<AttachmentId> findAttachment(std::size_t slot, std::string_view name) const;
    const Skin* findSkin(std::string_view name) const;
    const Animation* findAnimation(std::string_view name) const;
    /// Throws when there is none of that name.
    const Animation& animation(std::string_view name) const;
};

}  // namespace engine
