/*
 * Lays out one dot per page, centres the row on its pivot and moves a separate dot over the one
 * that setIndex picks.
 */
#include "bvkit/BVWidget/PageMarker.hpp"

#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVStyle/BVStyle.hpp"

namespace bvkit {

PageMarker::PageMarker(const BVStyle& builders, const PageMarkerStyle& style, const PageMarkerOptions& options) {
    for (int page = 0; page < options.pageNumber; ++page) {
        // With an xOffset of 10, three equal dots stand at 0, 10 and 20, so the pivot comes to x
        // 10 and the middle dot lands on the given x.
        markers_.push_back(
            insert(builders.newImage(style.defaultImage, Point{options.xOffset, options.yOffset} * page)));
    }
    // Taken before the current dot is in, since a larger one would shift the row whenever it reached an end.
    setPivot(localBounds().value_or(Bounds{}).center());
    current_ = insert(builders.newImage(style.overImage));
    const BVScreenDimensions& screen = builders.core().screen;
    setPosition({options.x.value_or(screen.centerX), options.y.value_or(screen.screenBottom)});
}

void PageMarker::setIndex(int index) {
    // With three dots, 3 takes the position of markers_[2], while 0 and 4 are ignored.
    if (index >= 1 && index <= std::ssize(markers_)) current_->setPosition(markers_[index - 1]->position());
}

Ref<PageMarker> newPageMarker(const BVStyle& style, const PageMarkerOptions& options) {
    return std::make_shared<PageMarker>(style, style.resolve(options.style, options.styleSheet, "newPageMarker"),
                                        options);
}

}  // namespace bvkit
