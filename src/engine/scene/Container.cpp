/*
 * Clips a group's drawing and touches to one box, which both take from the same bounds.
 */
#include "engine/scene/Container.hpp"

#include "engine/render/DrawList.hpp"

namespace engine {

std::optional<Bounds> Container::localBounds() const {
    // With anchor x 0 and width 100 the shift is 50, so the clip runs from 0 to 100.
    const Point shift{(0.5 - anchor().x) * size_.width, (0.5 - anchor().y) * size_.height};
    return Bounds::around(anchorChildren() ? Point{} : shift, size_);
}

void Container::draw(DrawList& list, const Transform& toPixels, double alpha) const {
    list.pushClip(toPixels.apply(localBounds().value()));
    Group::draw(list, toPixels, alpha);
    list.popClip();
}

bool Container::hitTest(Point local, std::vector<Ref<Node>>& hits) {
    return localBounds().value().contains(local) && Group::hitTest(local, hits);
}

}  // namespace engine
