/*
 * Cuts a text at each separator, skipping one at the start and ending without a piece after one at
 * the end.
 */
#include "bvkit/BVCore/BVString.hpp"

#include "engine/core/Error.hpp"

namespace bvkit::BVString {

std::vector<std::string> split(std::string_view text, std::string_view separator) {
    engine::require(!separator.empty(), "a separator cannot be empty");
    std::vector<std::string> pieces;
    // With "," the text ",a,,b," gives "a", "" and "b"; the last step moves `start` to the end of
    // the text.
    for (std::size_t start = text.starts_with(separator) ? separator.size() : 0; start < text.size();) {
        pieces.emplace_back(text.substr(start, text.find(separator, start) - start));
        start += pieces.back().size() + separator.size();
    }
    return pieces;
}

}  // namespace bvkit::BVString
