/*
 * Lists the drawn nodes of which something is left on the screen. collect goes down from the stage
 * and then the overlay, and at each node within() narrows the transform, clip and alpha handed to
 * its children. Only these decide: a node that lies wholly behind another is still listed.
 */
#include "host/SceneReport.hpp"

#include "engine/Runtime.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/Texture.hpp"
#include "engine/scene/Container.hpp"
#include "engine/scene/Image.hpp"
#include "engine/scene/Shapes.hpp"
#include "engine/scene/Stage.hpp"
#include "engine/scene/Text.hpp"

namespace host {
namespace {

using engine::Bounds;
using engine::Node;

/// What a node inherits from the groups above it.
struct Surroundings {
    // From the node's own coordinates to those of the content.
    engine::Transform toContent;
    // In content coordinates. It is only ever cut on the way down, so a child never shows more
    // than its parents let through.
    Bounds clip;
    double alpha = 1;
};

/// Things are put out of sight by scaling them to almost nothing, too.
bool isEmpty(const Bounds& box) {
    constexpr double kSmallest = 0.01;
    return box.width() < kSmallest || box.height() < kSmallest;
}

Surroundings within(const Node& node, const Surroundings& outer) {
    // The node's own transform applies first, then those above it. Alphas multiply: 0.5 inside 0.5
    // gives 0.25.
    Surroundings inner{outer.toContent * node.transform(), outer.clip, outer.alpha * node.alpha()};
    if (dynamic_cast<const engine::Container*>(&node) != nullptr) {
        inner.clip = inner.clip.cutTo(inner.toContent.apply(node.localBounds().value_or(Bounds{})));
    }
    if (const engine::Mask* mask = node.mask(); mask != nullptr && mask->texture) {
        // The mask is placed in the node's coordinates, with its texture centred on its position.
        // Only the texture's size counts, not which of its pixels are clear.
        const auto toNode = engine::Transform::of(mask->position, mask->rotation, mask->xScale, mask->yScale);
        const Bounds area = (inner.toContent * toNode).apply(Bounds::around({}, mask->texture->size()));
        inner.clip = inner.clip.cutTo(area);
    }
    return inner;
}

bool leavesInk(const engine::Drawable& node) {
    const auto* text = dynamic_cast<const engine::Text*>(&node);
    const auto* shape = dynamic_cast<const engine::Shape*>(&node);
    if (text != nullptr && text->text().empty()) return false;
    // A shape with a clear fill still counts when it has an outline.
    return node.fillColor().a > 0 || (shape != nullptr && shape->strokeWidth() > 0);
}

VisibleNode describe(const Node& node, const Surroundings& place) {
    // The place comes from within() and already holds this node's transform, so it must not be
    // applied again.
    const Bounds bounds = place.toContent.apply(node.localBounds().value_or(Bounds{}));
    VisibleNode seen{.node = &node, .bounds = bounds, .shown = bounds.cutTo(place.clip), .alpha = place.alpha};
    if (const auto* text = dynamic_cast<const engine::Text*>(&node)) {
        seen.text = text->text();
    } else if (const auto* image = dynamic_cast<const engine::Image*>(&node)) {
        seen.image = image->fileName();
        if (image->frame() != nullptr) seen.frame = image->frame()->name;
    }
    return seen;
}

void collect(const Node& node, const Surroundings& outer, std::vector<VisibleNode>& found) {
    if (!node.isVisible() || node.alpha() <= 0) return;
    const Surroundings place = within(node, outer);
    // Nothing below can show once the clip is empty, so the whole branch is dropped, as it is for
    // a hidden node above.
    if (isEmpty(place.clip)) return;

    if (const engine::Group* group = node.asGroup()) {
        for (const auto& child : group->children()) {
            collect(*child, place, found);
        }
    } else if (const auto* drawable = dynamic_cast<const engine::Drawable*>(&node); drawable && leavesInk(*drawable)) {
        // The clip may have room while the node itself lies outside it, so what is left of the
        // node is tested as well.
        if (VisibleNode seen = describe(node, place); !isEmpty(seen.shown)) found.push_back(std::move(seen));
    }
}

// Leaves out the group itself: two children, one of them a group of three, make 5.
std::size_t countDescendants(const engine::Group& group) {
    std::size_t count = group.numChildren();
    for (const auto& child : group.children()) {
        if (const engine::Group* inner = child->asGroup()) count += countDescendants(*inner);
    }
    return count;
}

}  // namespace

std::vector<VisibleNode> visibleNodes(engine::Runtime& runtime) {
    const Surroundings screen{.clip = runtime.display().visibleBounds()};
    std::vector<VisibleNode> found;
    // The overlay comes second because the list runs from back to front.
    collect(runtime.stage(), screen, found);
    collect(runtime.overlay(), screen, found);
    return found;
}

std::size_t countNodes(engine::Runtime& runtime) {
    return countDescendants(runtime.stage()) + countDescendants(runtime.overlay());
}

}  // namespace host
