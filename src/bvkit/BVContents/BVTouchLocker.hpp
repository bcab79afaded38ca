/// Touch locks: invisible covers that take every touch and tap on them. A group has at most one, laid over what it
/// holds at that moment; children that are inserted later lie above it.
#pragma once

#include "bvkit/BVCore/BVScreenDimensions.hpp"
#include "bvkit/BVCore/Vocabulary.hpp"
#include "engine/scene/Group.hpp"
#include "engine/scene/Shapes.hpp"

namespace bvkit {

/// How far the locks of screens and stacks reach beyond the visible screen.
inline constexpr double kScreenMargin = 8;

/// Covers the visible screen, for a group whose coordinates are the stage's. Replaces the group's lock.
void lockGlobalTouch(engine::Group& group, const BVScreenDimensions& screen, double margin = 0);
/// Covers what the group holds, its former lock included, which it replaces.
void lockLocalTouch(engine::Group& group, double margin = 0);
void unlockTouch(engine::Group& group);
/// Null while the group has none.
engine::Rect* touchLock(const engine::Group& group);

// The covers alone, which belong to no group yet and count as the lock of none.
Ref<engine::Rect> newLocker(Size size, Point topLeft = {}, double margin = 0);
Ref<engine::Rect> newGlobalLocker(const BVScreenDimensions& screen, double margin = 0);
Ref<engine::Rect> newLocalLocker(const engine::Group& group, double margin = 0);

}  // namespace bvkit
