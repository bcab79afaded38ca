/// The numeric properties of a node, as values that a tween can read and write.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/scene/Tweens.hpp"

namespace engine {

enum class NodeProperty {
    X,
    Y,
    Width,
    Height,
    XScale,
    YScale,
    Alpha,
    Rotation,
    MaskX,
    MaskY,
    MaskScaleX,
    MaskScaleY,
    MaskRotation
};

/// A mask's property reads 0 and takes no write while the node has no mask.
TweenedValue nodeValue(Node& node, NodeProperty property, double value);

/// One value for each property that `params`, a record with a member for each of them, names.
template <typename Params>
std::vector<TweenedValue> nodeValues(Node& node, const Params& params) {
    using enum NodeProperty;
    const std::pair<NodeProperty, std::optional<double>> given[] = {{X, params.x},
                                                                    {Y, params.y},
                                                                    {Width, params.width},
                                                                    {Height, params.height},
                                                                    {XScale, params.xScale},
                                                                    {YScale, params.yScale},
                                                                    {Alpha, params.alpha},
                                                                    {Rotation, params.rotation},
                                                                    {MaskX, params.maskX},
                                                                    {MaskY, params.maskY},
                                                                    {MaskScaleX, params.maskScaleX},
                                                                    {MaskScaleY, params.maskScaleY},
                                                                    {MaskRotation, params.maskRotation}};
    std::vector<TweenedValue> values;
    for (const auto& [property, value] : given) {
        if (value) values.push_back(nodeValue(node, property, *value));
    }
    return values;
}

}  // namespace engine
