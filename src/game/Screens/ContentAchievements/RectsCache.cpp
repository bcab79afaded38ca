/*
 * Keeps a stack of hidden segments that are handed out and taken back at the same end. The
 * constructor fills it, and a new segment is built only once it has run empty.
 */
#include "game/Screens/ContentAchievements/RectsCache.hpp"

#include <algorithm>

#include "game/Colors.hpp"

namespace game {
namespace {

/// More than the tallest screen shows at once.
constexpr std::size_t kInitialSize = 4000;

Ref<engine::Rect> newSegment() {
    auto rect = std::make_shared<engine::Rect>(Point{}, Size{1, 22}, Colors::Teal);
    rect->setAnchor({0.5, 1});
    rect->setVisible(false);
    return rect;
}

}  // namespace

RectsCache::RectsCache() : rects_(kInitialSize) {
    std::ranges::generate(rects_, newSegment);
}

Ref<engine::Rect> RectsCache::getRect() {
    if (rects_.empty()) return newSegment();
    Ref<engine::Rect> rect = std::move(rects_.back());
    rects_.pop_back();
    return rect;
}

void RectsCache::addRect(Ref<engine::Rect> rect) {
    // A removed segment could not be shown again, so it is dropped and not pooled.
    if (rect->isRemoved()) return;
    rect->detach();
    rect->setVisible(false);
    rects_.push_back(std::move(rect));
}

}  // namespace game
