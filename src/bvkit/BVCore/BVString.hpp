/// What the standard library's texts lack.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bvkit::BVString {

/// The pieces between separators. One at either end yields no empty piece; two in a row do.
std::vector<std::string> split(std::string_view text, std::string_view separator);

inline bool startsWith(std::string_view text, std::string_view prefix) {
    return text.starts_with(prefix);
}

}  // namespace bvkit::BVString
