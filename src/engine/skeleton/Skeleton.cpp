/*
 * Holds the changing pose of one skeleton over data that it shares. Bones, slots and draw order
 * are indexed as in that data. Setters and animations change local values and attachments, and
 * `updateWorldTransform` then works out every bone's matrix from its parent's.
 */
#include "engine/skeleton/Skeleton.hpp"

#include <cmath>
#include <numeric>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Error.hpp"
#include "engine/core/Numbers.hpp"

namespace engine {

void Bone::updateWorldTransform(const Bone& parent) {
    // In a mirror, anticlockwise is clockwise.
    const bool mirrored = (parent.worldScale_.x < 0) != (parent.worldScale_.y < 0);
    // Under a parent turned by 30 with a scale of (-1, 1), a local rotation of 10 gives 20.
    const double rotation = parent.worldRotation_ + (mirrored ? -local.rotation : local.rotation);
    // Sine and cosine are computed only for an angle that changed. An unturned bone takes its
    // parent's heading as it is.
    if (local.rotation == 0) {
        heading_ = parent.heading_;
    } else if (rotation != worldRotation_) {
        heading_ = {std::cos(toRadians(rotation)), std::sin(toRadians(rotation))};
    }
    worldRotation_ = rotation;
    worldScale_ = {parent.worldScale_.x * local.scale.x, parent.worldScale_.y * local.scale.y};
    // Two flips along one branch cancel out.
    worldFlipX_ = parent.worldFlipX_ != data_->flipX;
    worldFlipY_ = parent.worldFlipY_ != data_->flipY;

    const double xSign = worldFlipX_ ? -1 : 1;
    const double ySign = worldFlipY_ ? -1 : 1;
    // Comes from the parent's matrix, so a bone's own scale, rotation and flips do not move its
    // origin.
    const Point origin = parent.world_.apply(local.position);
    world_ = {.a = heading_.x * worldScale_.x * xSign,
              .b = heading_.y * worldScale_.x * ySign,
              .c = -heading_.y * worldScale_.y * xSign,
              .d = heading_.x * worldScale_.y * ySign,
              .tx = origin.x,
              .ty = origin.y};
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data)
    : data_(std::move(data)),
      skin_(&data_->defaultSkin),
      bones_(data_->bones.begin(), data_->bones.end()),
      slots_(data_->slots.begin(), data_->slots.end()),
      drawOrder_(slots_.size()) {
    // Fills the draw order, which has only its size so far, and the local poses that the world
    // transforms are worked out from.
    setToSetupPose();
    Skeleton::updateWorldTransform();
}

Bone* Skeleton::findBone(std::string_view name) {
    const auto index = data_->findBone(name);
    return index ? &bones_[*index] : nullptr;
}

Slot* Skeleton::findSlot(std::string_view name) {
    const auto index = data_->findSlot(name);
    return index ? &slots_[*index] : nullptr;
}

void Skeleton::setSkin(std::string_view name) {
    const Skin* skin = data_->findSkin(name);
    if (!skin) throw Error(fmt::format("Skin not found: {}", name));
    skin_ = skin;
    // The ids stay and are looked up again, so each slot shows the new skin's attachment of the
    // same id.
    for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
        setAttachment(slot, slots_[slot].attachmentId_);
    }
}

void Skeleton::setAttachment(std::string_view slotName, std::optional<std::string_view> attachmentName) {
    const auto slot = data_->findSlot(slotName);
    if (!slot) throw Error(fmt::format("Slot not found: {}", slotName));
    // No name gives no id, which empties the slot. An unknown name throws below, before anything
    // has changed.
    const auto id = attachmentName ? data_->findAttachment(*slot, *attachmentName) : std::nullopt;
    if (attachmentName && !id)
        throw Error(fmt::format("Attachment not found: {}, slot: {}", *attachmentName, slotName));
    setAttachment(*slot, id);
}

void Skeleton::setAttachment(std::size_t slot, std::optional<AttachmentId> id) {
    const Attachment* attachment = id ? skin_->find(*id) : nullptr;
    // What the skin lacks comes from the default skin. If that lacks it too, the slot shows
    // nothing but keeps the id, and a later `setSkin` may find it.
    if (id && !attachment) attachment = data_->defaultSkin.find(*id);
    slots_[slot].attachmentId_ = id;
    slots_[slot].attachment_ = attachment;
}

void Skeleton::setToSetupPose() {
    for (Bone& bone : bones_) {
        bone.local = bone.data().setup;
    }
    for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
        slots_[slot].color = data_->slots[slot].color;
        setAttachment(slot, data_->slots[slot].attachment);
    }
    // Back to 0, 1, 2 and so on, the order of the slots in the data.
    std::iota(drawOrder_.begin(), drawOrder_.end(), 0);
}

void Skeleton::updateWorldTransform() {
    // Acts as the parent of bones that have none. It is declared first because `origin` refers to
    // it.
    const BoneData originData;
    const Bone origin(originData);
    for (Bone& bone : bones_) {
        const auto& parent = bone.data().parent;
        // Reads the parent's finished matrix, so a parent has to stand before its children in the
        // list; otherwise they would follow its previous pose.
        bone.updateWorldTransform(parent ? bones_[*parent] : origin);
    }
}

}  // namespace engine
