/*
 * Builds a marker for each configured level, sets them at even steps, and shows a level by
 * switching each marker between its empty and its full image.
 */
#include "bvkit/BVGameKit/BVLevelIndicator.hpp"

#include <algorithm>

#include "bvkit/BVStyle/BVStyle.hpp"

namespace bvkit {

BVLevelIndicator::Marker::Marker(const BVStyle& style, const LevelIndicatorOptions::Level& level)
    : emptyImage(insert(style.newImage(level.emptyImage))), fullImage(insert(style.newImage(level.fullImage))) {}

void BVLevelIndicator::Marker::setFull(bool isFull) {
    fullImage->setVisible(isFull);
    emptyImage->setVisible(!isFull);
}

BVLevelIndicator::BVLevelIndicator(const BVStyle& style, const LevelIndicatorOptions& options) {
    const auto& offset = options.offset;
    // Five markers have 4 gaps, so a width of 200 gives steps of 50. The lower bound of 1 avoids a
    // division by zero for a single marker.
    const double gaps = std::max(1.0, static_cast<double>(options.levels.size()) - 1);
    const Point step{offset.width ? *offset.width / gaps : offset.x, offset.height ? *offset.height / gaps : offset.y};
    for (const auto& level : options.levels) {
        const auto marker = add<Marker>(style, level);
        // The size before the push is the marker's index, so the first sits at the origin.
        marker->setPosition(step * static_cast<double>(markers_.size()));
        markers_.push_back(marker);
    }
    setLevel(options.initialLevel);
}

Ref<BVLevelIndicator> BVLevelIndicator::newDiscreteIndicator(const BVStyle& style,
                                                             const LevelIndicatorOptions& options) {
    return std::make_shared<BVLevelIndicator>(style, options);
}

void BVLevelIndicator::setLevel(int level) {
    int number = 0;
    for (const auto& marker : markers_)
        marker->setFull(++number <= level);
}

}  // namespace bvkit
