/*
 * Looks records up in two steps, by category and then by the text that `describe` makes of the id,
 * the same key that `add` files them under.
 */
#include "bvkit/BVStyle/Stylesheet.hpp"

namespace bvkit {

Stylesheet::Stylesheet(std::initializer_list<std::string_view> categories) {
    for (const std::string_view category : categories) {
        categories_.try_emplace(std::string(category));
    }
}

const std::any* Stylesheet::entry(std::string_view category, const StyleId& id) const {
    const auto entries = categories_.find(category);
    if (entries == categories_.end()) return nullptr;
    const auto found = entries->second.find(id.describe());
    // Map entries do not move, so adding other ids leaves this pointer valid.
    return found == entries->second.end() ? nullptr : &found->second;
}

}  // namespace bvkit
