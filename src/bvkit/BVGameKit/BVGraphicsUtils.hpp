/// One fill colour for an object, or for everything inside a group at any depth.
#pragma once

#include "bvkit/BVCore/Vocabulary.hpp"

namespace bvkit {

void setGroupFillColor(engine::Node& object, const Color& color);
void setGroupFillColorNoText(engine::Node& object, const Color& color);

}  // namespace bvkit
