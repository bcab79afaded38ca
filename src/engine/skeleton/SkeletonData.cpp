/*
 * Finds the parts of a skeleton by name, giving an index, or a pointer into the data itself. The
 * searches run from the front, so the first of two equal names wins, and a pointer holds only
 * while the vectors it leads into stay unchanged.
 */
#include "engine/skeleton/SkeletonData.hpp"

#include <algorithm>

#include "engine/core/Error.hpp"

namespace engine {
namespace {

template <typename Item>
std::optional<std::size_t> indexOf(const std::vector<Item>& items, std::string_view name) {
    const auto found = std::ranges::find(items, name, &Item::name);
    if (found == items.end()) return std::nullopt;
    return found - items.begin();
}

}  // namespace

// Null for an id past the end as well as for an empty entry, since a skin's list may be shorter
// than the list of names.
const Attachment* Skin::find(AttachmentId id) const {
    return id < attachments.size() && attachments[id] ? &*attachments[id] : nullptr;
}

std::optional<std::size_t> SkeletonData::findBone(std::string_view name) const {
    return indexOf(bones, name);
}

std::optional<std::size_t> SkeletonData::findSlot(std::string_view name) const {
    return indexOf(slots, name);
}

// Both slot and name must match, as two slots may use the same name under different ids.
std::optional<AttachmentId> SkeletonData::findAttachment(std::size_t slot, std::string_view name) const {
    for (AttachmentId id = 0; id < attachmentNames.size(); ++id) {
        if (attachmentNames[id].slot == slot && attachmentNames[id].name == name) return id;
    }
    return std::nullopt;
}

const Skin* SkeletonData::findSkin(std::string_view name) const {
    if (name == defaultSkin.name) return &defaultSkin;
    const auto index = indexOf(skins, name);
    return index ? &skins[*index] : nullptr;
}

const Animation* SkeletonData::findAnimation(std::string_view name) const {
    const auto index = indexOf(animations, name);
    return index ? &animations[*index] : nullptr;
}

const Animation& SkeletonData::animation(std::string_view name) const {
    const Animation* found = findAnimation(name);
    if (!found) throw Error("Animation not found: " + std::string(name));
    return *found;
}

}  // namespace engine
