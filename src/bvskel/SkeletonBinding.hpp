/// A skeleton that is also the display group of its slots: it keeps one node for each slot that shows something.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/Group.hpp"
#include "engine/skeleton/Skeleton.hpp"

namespace engine {
class Drawable;
class Runtime;
}  // namespace engine

namespace bvskel {

/// The node of a slot, with what the skeleton alone last gave it. Only changes are passed on, so a move, scale or turn
/// that other code gives the node stays on top of the animation.
struct SlotImage {
    engine::Ref<engine::Node> node;
    const engine::Attachment* attachment = nullptr;
    double lastX = 0;
    double lastY = 0;
    double lastScaleX = 1;
    double lastScaleY = 1;
    double lastRotation = 0;
    std::optional<engine::Color> lastColor;
};

class SkeletonBinding : public engine::Group, public engine::Skeleton {
public:
    SkeletonBinding(engine::Runtime& runtime, std::shared_ptr<const engine::SkeletonData> data);

    /// Brings the bones, and then the slots' nodes, up to date.
    void updateWorldTransform() override;

    /// Null while the slot shows nothing.
    const SlotImage* imageOf(const engine::Slot& slot) const;

    /// Draws the bones over the images.
    void setDebug(bool debug) { debug_ = debug; }

protected:
    /// By default the file of the attachment's name. Null marks the slot as failed for good.
    virtual engine::Ref<engine::Node> createImage(const engine::Attachment& attachment);
    /// May adapt `image` to another attachment, and then answers true to keep it.
    virtual bool modifyImage(const SlotImage& /*image*/, const engine::Attachment& /*attachment*/) { return false; }
    /// Comes before the node is removed. A game object leaves its parent and stops.
    virtual void destroyImage(const SlotImage& image);

private:
    struct Shown : SlotImage {
        /// The node again, when it takes a colour.
        engine::Drawable* drawable = nullptr;
        /// The scale that other code has added, remembered for while the skeleton's own is 0.
        engine::Point extraScale{1, 1};
        bool rotationWarning = false;
        bool failed = false;
    };

    struct BoneMarker {
        engine::Ref<engine::Node> line;
        engine::Ref<engine::Node> joint;
    };

    void changeImage(Shown& shown, const engine::Slot& slot, const engine::Node* below);
    void place(Shown& shown, const engine::Slot& slot);
    engine::Point scaleOf(Shown& shown, const engine::Slot& slot, const engine::Bone& bone);
    void restack();
    void markBones();

    engine::Runtime& runtime_;
    /// By slot.
    std::vector<Shown> images_;
    std::vector<BoneMarker> markers_;
    bool debug_ = false;
};

}  // namespace bvskel
