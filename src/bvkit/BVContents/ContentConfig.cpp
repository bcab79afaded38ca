/*
 * Makes a content from the first source that works: its factory, then the module under its path,
 * then the default content.
 */
#include "bvkit/BVContents/ContentConfig.hpp"

#include "bvkit/BVContents/BVContentStack.hpp"
#include "bvkit/BVContents/BVDefaultContent.hpp"

namespace bvkit {

Ref<BVContent> ContentConfig::make(BVContentStack& stack) const {
    if (factory_) return factory_(stack);
    const auto* module = path_.empty() ? nullptr : stack.core().loader.require<ContentModule>(path_);
    if (module && module->create) return module->create(stack, *this);
    return std::make_shared<BVDefaultContent>(stack);
}

}  // namespace bvkit
