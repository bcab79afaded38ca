/// What a player can see on the screen, as data.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.hpp"

namespace engine {
class Node;
class Runtime;
}  // namespace engine

namespace host {

struct VisibleNode {
    const engine::Node* node = nullptr;
    engine::Bounds bounds;
    /// What the screen's edges, containers and masks leave of the bounds.
    engine::Bounds shown;
    /// With the alpha of the groups above it.
    double alpha = 1;
    // At most one of these is not empty.
    std::string text;
    std::string frame;
    std::string image;
};

/// The shapes, images and texts that show, at least in part, from the back to the front.
std::vector<VisibleNode> visibleNodes(engine::Runtime& runtime);

/// Every node of the stage and the overlay, shown or not.
std::size_t countNodes(engine::Runtime& runtime);

}  // namespace host
