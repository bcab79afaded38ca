/// The simulator's wall post: an alert that asks how the post should end.
#pragma once

#include "bvkit/BVSocial/FBQueue.hpp"

namespace bvkit::DummyBVFB {

/// `post` is localised already. The hit named `analytics` is printed instead of sent.
void postToWall(BVCore& core, const FBWallPost& post, const std::string& analytics, FBCallback callback);

}  // namespace bvkit::DummyBVFB
