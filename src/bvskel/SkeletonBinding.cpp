/*
 * Carries the state of a skeleton over to display nodes, one for each slot that shows a region
 * attachment. Each update computes the bones first, then walks the slots in draw order, swapping
 * nodes whose attachment has changed and placing and tinting the rest, and finally corrects the
 * stacking. The record of each slot holds the values the skeleton last applied. Position and
 * rotation are passed on as differences from these and scale as a ratio, so what other code did to
 * a node survives.
 */
#include "bvskel/SkeletonBinding.hpp"

#include <cmath>
#include <ranges>
#include <utility>

#include <fmt/format.h>

#include "bvkit/BVCore/BVGameObject.hpp"
#include "engine/Runtime.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/scene/Image.hpp"
#include "engine/scene/Shapes.hpp"

namespace bvskel {

using engine::Attachment;
using engine::Bone;
using engine::Color;
using engine::Point;
using engine::Slot;

namespace {

constexpr double kSmallestAttachmentScale = 0.0001;
/// Degrees by which an attachment may lean and still count as upright.
constexpr double kUprightTolerance = 0.2;
constexpr Color kBoneColor{1, 0, 0};
constexpr Color kJointColor{0, 1, 0};
constexpr double kJointRadius = 3;

// Keeps the sign while enforcing a minimum size: 0 becomes 0.0001 and -0.00005 becomes -0.0001.
// Only the attachment's own scale goes through here, so a bone can still scale to 0.
double awayFromZero(double factor) {
    if (std::abs(factor) >= kSmallestAttachmentScale) return factor;
    return factor < 0 ? -kSmallestAttachmentScale : kSmallestAttachmentScale;
}

Point flipsOf(const Bone& bone) {
    return {bone.worldFlipX() ? -1.0 : 1.0, bone.worldFlipY() ? -1.0 : 1.0};
}

// Other attachment types count as showing nothing, so a slot that switches to one loses its node.
const Attachment* regionOf(const Slot& slot) {
    const Attachment* attachment = slot.attachment();
    return attachment && attachment->type == Attachment::Type::Region ? attachment : nullptr;
}

/// A node's next scale on one axis, when the skeleton's share of it goes from `last` to `wanted`.
double rescaled(double current, double& last, double wanted, double& extra) {
    if (wanted == last) return current;
    // With `last` 2, a node at 3 has an extra factor of 1.5, so a wanted scale of 4 gives 6. When
    // `last` is 0 the ratio cannot be formed, and the factor remembered from before is used
    // instead.
    if (std::isnormal(last)) extra = current / last;
    last = wanted;
    return wanted * extra;
}

void tint(SlotImage& image, engine::Drawable* drawable, const Color& color) {
    const std::optional<Color>& last = image.lastColor;
    // Colour and opacity are compared apart: the fill is set opaque and the alpha goes to the
    // node, so a node that takes no fill colour can still fade.
    if (drawable && (!last || last->withAlpha(1) != color.withAlpha(1))) drawable->setFillColor(color.withAlpha(1));
    if (!last || last->a != color.a) image.node->setAlpha(color.a);
    image.lastColor = color;
}

}  // namespace

SkeletonBinding::SkeletonBinding(engine::Runtime& runtime, std::shared_ptr<const engine::SkeletonData> data)
    : Skeleton(std::move(data)), runtime_(runtime), images_(slots().size()) {}

void SkeletonBinding::updateWorldTransform() {
    Skeleton::updateWorldTransform();
    const Node* below = nullptr;
    for (const std::size_t index : drawOrder()) {
        // Building or destroying an image can run an owner's code, which may remove the skeleton
        // in the middle of this loop.
        if (isRemoved()) return;
        Shown& shown = images_[index];
        const Slot& slot = slots()[index];
        if (shown.attachment != regionOf(slot) && !shown.failed) changeImage(shown, slot, below);
        if (!shown.node) continue;
        if (shown.node->isRemoved()) return;
        // A node that has been moved to another group is brought back; restacking then gives it
        // its proper place.
        if (shown.node->parent() != this) insert(shown.node);
        place(shown, slot);
        tint(shown, shown.drawable, color() * slot.color);
        below = shown.node.get();
    }
    restack();
    if (debug_) markBones();
}

const SlotImage* SkeletonBinding::imageOf(const Slot& slot) const {
    // The slot must be an element of this skeleton's own `slots()`, since its index comes from its
    // address.
    const Shown& shown = images_.at(&slot - slots().data());
    return shown.node ? &shown : nullptr;
}

engine::Ref<engine::Node> SkeletonBinding::createImage(const Attachment& attachment) {
    const std::string file = attachment.name + ".png";
    if (!runtime_.assets().hasImage(file)) return nullptr;
    return std::make_shared<engine::Image>(runtime_.assets().image(file));
}

void SkeletonBinding::destroyImage(const SlotImage& image) {
    if (auto* object = dynamic_cast<bvkit::BVGameObject*>(image.node.get())) {
        object->gameObject_removeSelf();
        object->gameObject_stop();
    }
}

void SkeletonBinding::changeImage(Shown& shown, const Slot& slot, const Node* below) {
    const Attachment* attachment = regionOf(slot);
    // A node that is kept also keeps its last values, so placing continues from them. Only the
    // colour is cleared, which makes the next tint apply in full.
    if (shown.node && attachment && modifyImage(shown, *attachment)) {
        shown.attachment = attachment;
        shown.lastColor.reset();
        return;
    }
    // The record is emptied before the old node is destroyed, so code that runs meanwhile finds
    // the slot without an image. This also resets the last values, the extra scale and the warning
    // flag for the next node.
    if (const Shown old = std::exchange(shown, {}); old.node) {
        destroyImage(old);
        old.node->removeSelf();
    }
    if (!attachment) return;

    const engine::Ref<Node> node = createImage(*attachment);
    if (!node) {
        runtime_.log().print("Error creating image: " + attachment->name);
        shown.failed = true;
        return;
    }
    shown.node = node;
    shown.attachment = attachment;
    shown.drawable = dynamic_cast<engine::Drawable*>(node.get());
    if (shown.drawable && slot.data().additiveBlending) shown.drawable->setBlend(engine::Blend::Add);
    // These match the defaults of a fresh record: position 0, scale 1, rotation 0. Any other start
    // would look like a change made by other code and would stay on the node.
    node->setAnchor({0.5, 0.5});
    node->setPosition({});
    node->setScale(1);
    node->setRotation(0);
    // Straight to its place, so that restacking finds nothing to move.
    insertAt(below ? positionOf(*below).value_or(0) + 1 : 0, node);
}

void SkeletonBinding::place(Shown& shown, const Slot& slot) {
    Node& node = *shown.node;
    const Bone& bone = bones()[slot.data().bone];
    const engine::Placement& placement = shown.attachment->placement;

    // The y axis of the bones runs opposite to that of the group, hence the negated y here and the
    // negated angle below.
    const Point world = bone.world().apply(placement.position);
    const Point position{world.x, -world.y};
    const Point last{std::exchange(shown.lastX, position.x), std::exchange(shown.lastY, position.y)};
    // If the last x was 10, the node is at 13 and the new x is 14, the node goes to 17 and keeps
    // its offset of 3.
    if (position != last) node.setPosition(node.position() - last + position);

    const Point scale = scaleOf(shown, slot, bone);
    node.setXScale(rescaled(node.xScale(), shown.lastScaleX, scale.x, shown.extraScale.x));
    node.setYScale(rescaled(node.yScale(), shown.lastScaleY, scale.y, shown.extraScale.y));

    const Point flips = flipsOf(bone);
    // One mirrored axis reverses the direction of a turn, and two cancel out. A bone at 30 with an
    // attachment at 10 gives -40, or 40 when only x is flipped.
    const double rotation = -(bone.worldRotation() + placement.rotation) * flips.x * flips.y;
    const double lastRotation = std::exchange(shown.lastRotation, rotation);
    if (rotation != lastRotation) node.setRotation(node.rotation() - lastRotation + rotation);
}

Point SkeletonBinding::scaleOf(Shown& shown, const Slot& slot, const Bone& bone) {
    const engine::Placement& placement = shown.attachment->placement;
    const double lean = placement.rotation == 0 ? 0 : std::fmod(std::abs(placement.rotation), 180);
    Point ofBone = bone.worldScale();
    // At a quarter turn the attachment's x axis lies along the bone's y axis. A rotation of 270
    // also leaves 90 after the remainder, so a bone scale of 2 by 1 acts as 1 by 2.
    if (lean == 90) std::swap(ofBone.x, ofBone.y);
    const Point flips = flipsOf(bone);
    const Point scale{awayFromZero(placement.scale.x) * flips.x * ofBone.x,
                      awayFromZero(placement.scale.y) * flips.y * ofBone.y};

    const bool oblique = lean != 90 && lean > kUprightTolerance && lean <= 180 - kUprightTolerance;
    // The flag is set only when the conditions before it hold, so each node warns at most once. An
    // attachment at 45 degrees with scales of 2 and 1 is such a case.
    if (oblique && scale.x != scale.y && !std::exchange(shown.rotationWarning, true)) {
        runtime_.log().print(
            fmt::format("WARNING: Non-uniform bone scaling with attachments not rotated to\n"
                        "         cardinal angles will not work as expected with Lumora.\n"
                        "         Bone: {}, slot: {}, \n"
                        "         attachment: {}, rotation: {}",
                        bone.data().name, slot.data().name, shown.attachment->name, engine::toText(lean)));
    }
    return scale;
}

/// Puts the slots' nodes on top of the group in draw order, moving only those that are out of place.
void SkeletonBinding::restack() {
    // Works down from the top: with children A, B, X and the draw order A, B, first B takes the
    // last place and then A the one below it, giving X, A, B.
    std::size_t position = numChildren();
    for (const std::size_t index : std::views::reverse(drawOrder())) {
        const engine::Ref<Node>& node = images_[index].node;
        if (!node || node->parent() != this) continue;
        if (children()[--position] != node) insertAt(position, node);
    }
}

void SkeletonBinding::markBones() {
    for (std::size_t index = 0; index < bones().size(); ++index) {
        const Bone& bone = bones()[index];
        // Markers are made on the first pass that needs them and reused afterwards, one pair for
        // each bone in the same order.
        if (index == markers_.size()) {
            markers_.push_back({add<engine::Line>(std::vector<Point>{{0, 0}, {bone.data().length, 0}}, 1, kBoneColor),
                                add<engine::Circle>(Point{}, kJointRadius, kJointColor)});
        }
        const auto& [line, joint] = markers_[index];
        const Point flips = flipsOf(bone);
        line->setXScale(flips.x);
        line->setYScale(flips.y);
        line->setRotation(-bone.worldRotation() * flips.x * flips.y);
        for (const auto& marker : {line, joint}) {
            marker->setPosition({bone.worldX(), -bone.worldY()});
            // Needed on every pass, because restacking has just put the slots' nodes on top.
            marker->toFront();
        }
    }
}

}  // namespace bvskel
