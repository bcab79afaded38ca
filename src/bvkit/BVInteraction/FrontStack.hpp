/// A service's own content stack. The game's stack is made later and would cover it, so it comes forward for each use.
#pragma once

#include <memory>

#include "bvkit/BVContents/Presentation.hpp"

namespace bvkit {

class BVContentStack;

class FrontStack {
public:
    explicit FrontStack(const Presentation& ui) : ui_(ui) {}

    /// Started, and in front of everything on the stage.
    BVContentStack& raised();

private:
    Presentation ui_;
    /// The stage owns it, from the first use.
    std::weak_ptr<BVContentStack> stack_;
};

}  // namespace bvkit
