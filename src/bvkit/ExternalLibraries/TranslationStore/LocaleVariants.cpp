#include "bvkit/ExternalLibraries/TranslationStore/LocaleVariants.hpp"

#include <algorithm>
#include <iterator>

namespace bvkit::variants {
namespace {

constexpr std::string_view kSeparators = "-_";

}  // namespace

std::vector<std::string> partsOf(std::string_view text, std::string_view separators) {
    std::vector<std::string> parts;
    for (std::size_t start = text.find_first_not_of(separators); start != std::string_view::npos;) {
        const std::size_t end = text.find_first_of(separators, start);
        parts.emplace_back(text.substr(start, end - start));
        start = text.find_first_not_of(separators, end);
    }
    return parts;
}

std::vector<std::string> ancestry(std::string_view code) {
    std::vector<std::string> codes;
    for (const std::string& part : partsOf(code, kSeparators)) {
        codes.insert(codes.begin(), codes.empty() ? part : codes.front() + "-" + part);
    }
    return codes;
}

std::string root(std::string_view code) {
    const std::vector<std::string> parts = partsOf(code, kSeparators);
    return parts.empty() ? "" : parts.front();
}

bool isParent(std::string_view parent, std::string_view child) {
    return child.size() > parent.size() && child.starts_with(parent) &&
           kSeparators.find(child[parent.size()]) != std::string_view::npos;
}

std::vector<std::string> fallbacks(std::string_view locale, std::string_view fallback) {
    if (isParent(locale, fallback)) return ancestry(fallback);
    std::vector<std::string> codes = ancestry(locale);
    if (locale != fallback && !isParent(fallback, locale)) {
        std::ranges::move(ancestry(fallback), std::back_inserter(codes));
    }
    return codes;
}

}  // namespace bvkit::variants
