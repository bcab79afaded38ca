/// The pose of one skeleton: its bones, what its slots show and in which order. It draws nothing.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Color.hpp"
#include "engine/core/Geometry.hpp"
#include "engine/skeleton/SkeletonData.hpp"

namespace engine {

class Bone {
public:
    explicit Bone(const BoneData& data) : local(data.setup), data_(&data) {}

    const BoneData& data() const { return *data_; }

    // As of the last `Skeleton::updateWorldTransform`; y points up.
    const Transform& world() const { return world_; }
    double worldX() const { return world_.tx; }
    double worldY() const { return world_.ty; }
    double worldRotation() const { return worldRotation_; }
    Point worldScale() const { return worldScale_; }
    bool worldFlipX() const { return worldFlipX_; }
    bool worldFlipY() const { return worldFlipY_; }

    /// What animations write.
    Placement local;

private:
    friend class Skeleton;
    void updateWorldTransform(const Bone& parent);

    const BoneData* data_;
    Transform world_;
    double worldRotation_ = 0;
    /// Cosine and sine of the world rotation.
    Point heading_{1, 0};
    Point worldScale_{1, 1};
    bool worldFlipX_ = false;
    bool worldFlipY_ = false;
};

class Slot {
public:
    explicit Slot(const SlotData& data) : data_(&data) {}

    const SlotData& data() const { return *data_; }
    const Attachment* attachment() const { return attachment_; }

    Color color;

private:
    friend class Skeleton;

    const SlotData* data_;
    std::optional<AttachmentId> attachmentId_;
    const Attachment* attachment_ = nullptr;
};

class Skeleton {
public:
    /// Begins in the setup pose.
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    virtual ~Skeleton() = default;

    const SkeletonData& data() const { return *data_; }
    std::span<Bone> bones() { return bones_; }
    std::span<const Bone> bones() const { return bones_; }
    std::span<Slot> slots() { return slots_; }
    std::span<const Slot> slots() const { return slots_; }
    Bone* findBone(std::string_view name);
    Slot* findSlot(std::string_view name);

    /// Slot indices, back to front.
    const std::vector<std::size_t>& drawOrder() const { return drawOrder_; }
    void setDrawOrder(const std::vector<std::size_t>& order) { drawOrder_ = order; }

    /// Tints every slot.
    const Color& color() const { return color_; }
    void setColor(const Color& color) { color_ = color; }

    /// Every slot changes to that skin's version of what it shows. Throws for an unknown skin.
    void setSkin(std::string_view name);
    /// No `attachmentName` empties the slot. Throws for an unknown slot or attachment.
    void setAttachment(std::string_view slotName, std::optional<std::string_view> attachmentName);
    void setAttachment(std::size_t slot, std::optional<AttachmentId> id);

    void setToSetupPose();
    virtual void updateWorldTransform();

private:
    std::shared_ptr<const SkeletonData> data_;
    const Skin* skin_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<std::size_t> drawOrder_;
    Color color_;
};

}  // namespace engine
