/// What a list keeps of a row while the row itself is out of view: its size, its place and how to build it.
#pragma once

#include <functional>

#include "bvkit/BVCore/Vocabulary.hpp"

namespace bvkit {

struct PageBuilder {
    /// For the list's comparator.
    double order = 0;
    Size scrollSize;
    /// Makes the page, whose origin is its centre; one that is a game object starts and stops with the list. It runs
    /// each time the page comes into view, so what a row must remember belongs in what this captures.
    std::function<Ref<engine::Node>(const PageBuilder&)> build;

    // Set by the model. The indices count from 1; `limitedCoord` is the page's centre across the list.
    int mosaicPageIndex = 0;
    int mosaicLineIndex = 0;
    double limitedCoord = 0;
};

}  // namespace bvkit
