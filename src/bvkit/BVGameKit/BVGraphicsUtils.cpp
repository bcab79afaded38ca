/*
 * Both setters walk down through nested groups and fill the drawables they find; the second leaves
 * text as it is.
 */
#include "bvkit/BVGameKit/BVGraphicsUtils.hpp"

#include "engine/scene/Group.hpp"
#include "engine/scene/Text.hpp"

namespace bvkit {
namespace {

void fillThrough(engine::Node& object, const Color& color, bool withTexts) {
    // A group passes the colour on and takes none itself. A node that is neither group nor
    // drawable is skipped.
    if (const engine::Group* group = object.asGroup()) {
        for (const auto& child : group->children())
            fillThrough(*child, color, withTexts);
    } else if (auto* drawable = dynamic_cast<engine::Drawable*>(&object)) {
        if (withTexts || !dynamic_cast<engine::Text*>(drawable)) drawable->setFillColor(color);
    }
}

}  // namespace

void setGroupFillColor(engine::Node& object, const Color& color) {
    fillThrough(object, color, true);
}

void setGroupFillColorNoText(engine::Node& object, const Color& color) {
    fillThrough(object, color, false);
}

}  // namespace bvkit
