/*
 * Pairs a getter and a setter for one property of a node with a given value, so that a tween can
 * drive it. Both hold a reference to the node, which must therefore outlive their use.
 */
#include "engine/scene/NodeProperties.hpp"

#include "engine/core/Error.hpp"
#include "engine/scene/Node.hpp"

namespace engine {

TweenedValue nodeValue(Node& node, NodeProperty property, double value) {
    // A call through a member pointer is still virtual, so Width on a shape reaches the override
    // that resizes it instead of scaling it.
    const auto own = [&](double (Node::*get)() const, void (Node::*set)(double)) {
        return TweenedValue{[&node, get] { return (node.*get)(); }, [&node, set](double to) { (node.*set)(to); },
                            value};
    };
    // The mask is looked up at each read and write, because setMask() may replace or drop it in
    // between and a kept pointer would dangle.
    const auto ofMask = [&](double& (*part)(Mask&)) {
        return TweenedValue{[&node, part] { return node.mask() ? part(*node.mask()) : 0; },
                            [&node, part](double to) {
                                if (node.mask()) part(*node.mask()) = to;
                            },
                            value};
    };
    using enum NodeProperty;
    switch (property) {
        case X: return own(&Node::x, &Node::setX);
        case Y: return own(&Node::y, &Node::setY);
        case Width: return own(&Node::width, &Node::setWidth);
        case Height: return own(&Node::height, &Node::setHeight);
        case XScale: return own(&Node::xScale, &Node::setXScale);
        case YScale: return own(&Node::yScale, &Node::setYScale);
        case Alpha: return own(&Node::alpha, &Node::setAlpha);
        case Rotation: return own(&Node::rotation, &Node::setRotation);
        case MaskX: return ofMask([](Mask& mask) -> double& { return mask.position.x; });
        case MaskY: return ofMask([](Mask& mask) -> double& { return mask.position.y; });
        case MaskScaleX: return ofMask([](Mask& mask) -> double& { return mask.xScale; });
        case MaskScaleY: return ofMask([](Mask& mask) -> double& { return mask.yScale; });
        case MaskRotation: return ofMask([](Mask& mask) -> double& { return mask.rotation; });
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    throw Error("nodes have no such property");
}

}  // namespace engine
