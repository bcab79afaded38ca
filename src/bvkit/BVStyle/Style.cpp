/*
 * Spells out a style id; the quotes keep the number 1 and the name "1" apart.
 */
#include "bvkit/BVStyle/Style.hpp"

namespace bvkit {

std::string StyleId::describe() const {
    if (const int* number = std::get_if<int>(&key_)) return std::to_string(*number);
    return '"' + std::string(std::get<std::string_view>(key_)) + '"';
}

}  // namespace bvkit
