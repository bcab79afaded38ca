/// The list and record helpers that the texts of SQL statements are put together with.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Error.hpp"

namespace bvkit::extra {

using TextRecord = std::map<std::string, std::string>;
/// Gives the text to use in place of a key or value, or nothing to leave it as it is.
using TextFilter = std::function<std::optional<std::string>(const std::string&)>;

/// Every entry as key, pair separator and value; the items are sorted as texts and joined.
std::string fullconcat(const TextRecord& record, std::string_view pairSeparator = "=",
                       std::string_view itemSeparator = ",", const TextFilter& keyFilter = {},
                       const TextFilter& valueFilter = {});

/// The joined keys and the joined values, in one order.
std::pair<std::string, std::string> twostr(const TextRecord& record, std::string_view keySeparator = ",",
                                           std::string_view valueSeparator = ",", const TextFilter& keyFilter = {},
                                           const TextFilter& valueFilter = {});

/// `target` with each element mapped to its position, counted from 1.
template <typename T>
std::map<T, std::size_t> arraytorecord(const std::vector<T>& list, std::map<T, std::size_t> target = {}) {
    for (std::size_t index = 0; index < list.size(); ++index) {
        target[list[index]] = index + 1;
    }
    return target;
}

/// `target` with every entry of `record` copied in.
template <typename Map>
Map copyto(const Map& record, Map target = {}) {
    for (const auto& [key, value] : record) {
        target.insert_or_assign(key, value);
    }
    return target;
}

template <typename T>
void invert(std::vector<T>& list) {
    std::ranges::reverse(list);
}

/// A function that gives the first `count` elements (all by default) in turn, over and over.
template <typename T>
std::function<T()> cycle(std::vector<T> list, std::optional<std::size_t> count = std::nullopt) {
    const std::size_t length = count.value_or(list.size());
    engine::require(length > 0 && length <= list.size(), "cycle: the list lacks the elements asked for");
    return [list = std::move(list), length, turn = std::size_t{0}]() mutable { return list[turn++ % length]; };
}

}  // namespace bvkit::extra
