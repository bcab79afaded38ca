/*
 * Makes and starts a stack at first use, or again once the old one has left the stage, and moves
 * it forward each time.
 */
#include "bvkit/BVInteraction/FrontStack.hpp"

#include "bvkit/BVContents/BVContentStack.hpp"
#include "engine/scene/Stage.hpp"

namespace bvkit {

BVContentStack& FrontStack::raised() {
    Ref<BVContentStack> stack = stack_.lock();
    if (!stack || stack->isRemoved()) {
        stack_ = stack = ui_.core.runtime.stage().add<BVContentStack>(ui_);
        stack->gameObject_start();
    }
    stack->toFront();
    return *stack;
}

}  // namespace bvkit
