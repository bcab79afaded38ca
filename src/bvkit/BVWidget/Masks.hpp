/// Clipping by a mask file, as the widgets' options name it.
#pragma once

#include <string_view>

#include "bvkit/BVCore/BVCore.hpp"
#include "engine/render/Assets.hpp"

namespace bvkit {

/// `placement` says where the mask lies in the node's coordinates. An empty name leaves the node as it is.
inline void maskWithFile(BVCore& core, engine::Node& node, std::string_view file, engine::Mask placement = {}) {
    if (file.empty()) return;
    placement.texture = core.runtime.assets().baseTexture(file);
    node.setMask(std::move(placement));
}

}  // namespace bvkit
