#include "bvkit/ExternalLibraries/TableExtra.hpp"

#include <fmt/format.h>

namespace bvkit::extra {
namespace {

std::string filtered(const std::string& text, const TextFilter& filter) {
    return filter ? filter(text).value_or(text) : text;
}

}  // namespace

std::string fullconcat(const TextRecord& record, std::string_view pairSeparator, std::string_view itemSeparator,
                       const TextFilter& keyFilter, const TextFilter& valueFilter) {
    std::vector<std::string> items;
    for (const auto& [key, value] : record) {
        items.push_back(filtered(key, keyFilter).append(pairSeparator).append(filtered(value, valueFilter)));
    }
    std::ranges::sort(items);
    return fmt::to_string(fmt::join(items, itemSeparator));
}

std::pair<std::string, std::string> twostr(const TextRecord& record, std::string_view keySeparator,
                                           std::string_view valueSeparator, const TextFilter& keyFilter,
                                           const TextFilter& valueFilter) {
    std::vector<std::string> keys;
    std::vector<std::string> values;
    for (const auto& [key, value] : record) {
        keys.push_back(filtered(key, keyFilter));
        values.push_back(filtered(value, valueFilter));
    }
    return {fmt::to_string(fmt::join(keys, keySeparator)), fmt::to_string(fmt::join(values, valueSeparator))};
}

}  // namespace bvkit::extra
