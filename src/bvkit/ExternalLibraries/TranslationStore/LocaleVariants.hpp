/// Locale codes such as "en", "pt-BR" and "en_US", and the order in which their variants are tried.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bvkit::variants {

/// The non-empty runs of `text` between any of the `separators`.
std::vector<std::string> partsOf(std::string_view text, std::string_view separators);

/// The most specific first: "en_US" gives "en-US" and "en".
std::vector<std::string> ancestry(std::string_view code);

/// The language: the first part, or an empty text.
std::string root(std::string_view code);

bool isParent(std::string_view parent, std::string_view child);

/// The codes to try, in order: ("fr-CA", "en") gives "fr-CA", "fr" and "en".
std::vector<std::string> fallbacks(std::string_view locale, std::string_view fallback);

}  // namespace bvkit::variants
