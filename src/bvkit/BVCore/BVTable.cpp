/*
 * Works on JSON arrays and objects as tables whose array positions count from 1 and whose null
 * entries mostly count as absent. Merging and comparing share one walk over the entries, which
 * hands each key on as a JSON string or number, and they recurse into nested tables. The list
 * functions change their argument in place unless they return a new value.
 */
#include "bvkit/BVCore/BVTable.hpp"

#include <algorithm>
#include <span>

#include <nlohmann/json.hpp>

#include "engine/core/Error.hpp"
#include "engine/core/Random.hpp"

namespace bvkit::BVTable {
namespace {

/// Calls `visit(key, value)` for each member or element that is not null.
template <typename Visit>
void forEachEntry(const Json& table, const Visit& visit) {
    if (!table.is_structured()) return;
    std::size_t position = 0;
    for (auto entry = table.begin(); entry != table.end(); ++entry) {
        // Nulls are counted though not visited, so 7 in `[null, 7]` keeps position 2.
        ++position;
        if (!entry->is_null()) visit(table.is_object() ? Json(entry.key()) : Json(position), *entry);
    }
}

const Json* find(const Json& table, const Json& key) {
    if (key.is_string()) return &engine::member(table, key.get_ref<const std::string&>());
    const auto position = key.get<std::size_t>();
    return table.is_array() && position <= table.size() ? &table[position - 1] : nullptr;
}

/// Whether the entries of `other` can go into `table`. `[]` and `{}` are both the empty record.
bool canJoin(const Json& table, const Json& other) {
    return table.is_structured() && other.is_structured() &&
           (table.type() == other.type() || table.empty() || other.empty());
}

}  // namespace

// Fills gaps in `main`: `[1]` with defaults `[5, 6]` becomes `[1, 6]`, or `[5, 6]` with
// `overwrite`. A null or empty `main` becomes a copy of the defaults, and tables that cannot join
// leave it as it was.
Json& insertDefaultKeys(Json& main, const Json& defaults, bool overwrite) {
    if (main.empty()) return main = defaults.is_null() ? Json::object() : defaults;
    if (!canJoin(main, defaults)) return main;
    forEachEntry(defaults, [&](const Json& key, const Json& value) {
        // Indexing creates a missing member or lengthens the array with nulls, which the test for
        // null below then fills.
        Json& own = key.is_string() ? main[key.get<std::string>()] : main[key.get<std::size_t>() - 1];
        if (canJoin(own, value)) {
            insertDefaultKeys(own, value, overwrite);
        } else if (own.is_null() || overwrite) {
            own = value;
        }
    });
    return main;
}

Json& merge(Json& t1, const Json& t2) {
    return insertDefaultKeys(t1, t2, true);
}

bool compare(const Json& t1, const Json& t2) {
    bool matched = true;
    forEachEntry(t2, [&](const Json& key, const Json& value) {
        const Json* other = find(t1, key);
        matched = matched && other &&
                  (value.is_structured() ? other->is_structured() && compare(value, *other) : *other == value);
    });
    return matched;
}

bool equals(const Json& t1, const Json& t2) {
    // One direction is not enough: `{"a":1,"b":2}` holds all of `{"a":1}` and matches it, but not
    // the other way round.
    return compare(t1, t2) && compare(t2, t1);
}

// Gives the key of the first match, a string for an object or a position from 1 for an array, and
// null when there is none.
Json search(const Json& table, const Json& value) {
    Json found;
    forEachEntry(table, [&](const Json& key, const Json& held) {
        if (found.is_null() && held == value) found = key;
    });
    return found;
}

std::size_t instances(const Json& list, const Json& value) {
    return static_cast<std::size_t>(std::count(list.begin(), list.end(), value));
}

void shuffle(Json& list, engine::Random& random) {
    engine::require(list.is_array(), "table.shuffle() expected a table, got nil");
    random.shuffle(list.get_ref<Json::array_t&>());
}

// Picks one element at random and leaves the list as it is; anything but an array with elements
// gives null.
Json sortElem(const Json& list, engine::Random& random) {
    return list.is_array() && !list.empty() ? random.pick(list) : Json();
}

void swap(Json& list, std::size_t i, std::size_t j) {
    // `at` throws for a position past the end, and for 0, which wraps to a huge index.
    list.at(i - 1).swap(list.at(j - 1));
}

void concatArray(Json& t1, const Json& t2) {
    // A copy, since the two may be one list.
    for (Json& element : Json(t2))
        t1.push_back(std::move(element));
}

Json concatArrayCopy(Json t1, const Json& t2) {
    concatArray(t1, t2);
    return t1;
}

void unionArray(Json& t1, const Json& t2) {
    for (const Json& element : t2) {
        // Checked against the growing `t1`, so repeats in `t2` go in once, while those already in
        // `t1` stay: `[1, 1]` with `[2, 2, 1]` gives `[1, 1, 2]`.
        if (instances(t1, element) == 0) t1.push_back(element);
    }
}

// Moves elements below the pivot to the front of the range and returns the pivot's final position.
// `[5, 1, 3]` with pivot 3 becomes `[1, 5, 3]` in the loop, then `[1, 3, 5]`, and gives 2.
std::size_t partition(Json& list, std::size_t left, std::size_t right, std::size_t pivotIndex, const Ordering& less) {
    swap(list, pivotIndex, right);
    // The reference stays good because the loop swaps only positions before `right`.
    const Json& pivot = list[right - 1];
    std::size_t stored = left;
    for (std::size_t index = left; index < right; ++index) {
        const Json& element = list.at(index - 1);
        if (less ? less(element, pivot) : element < pivot) swap(list, index, stored++);
    }
    swap(list, right, stored);
    return stored;
}

// Sorts positions `left` to `right`, both included: 2 to 3 of `[4, 3, 2, 1]` gives `[4, 2, 3, 1]`.
// A `right` past the end is cut to the size, and a range of fewer than two elements is left alone.
// `less` must be a strict ordering, as `std::sort` demands.
void quicksort(Json& list, std::size_t left, std::optional<std::size_t> right, const Ordering& less) {
    const std::size_t last = std::min(right.value_or(list.size()), list.size());
    if (left < 1 || last <= left) return;
    const auto range = std::span(list.get_ref<Json::array_t&>()).subspan(left - 1, last - left + 1);
    std::sort(range.begin(), range.end(), less ? less : std::less<Json>{});
}

}  // namespace bvkit::BVTable
