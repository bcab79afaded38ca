/// Operations on JSON records and lists. A JSON value is copied deeply by assignment, and a `const Json&` is its
/// read-only view. A null member counts as absent; positions in lists count from 1.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>

#include "engine/core/Json.hpp"

namespace engine {
class Random;
}

namespace bvkit::BVTable {

using engine::Json;
/// The standard order of JSON values when empty.
using Ordering = std::function<bool(const Json&, const Json&)>;

/// Completes `main` from `defaults`, at every level. With `overwrite` the defaults win where both have a value.
Json& insertDefaultKeys(Json& main, const Json& defaults, bool overwrite = false);
/// Deep merge into `t1`; nothing is removed from it.
Json& merge(Json& t1, const Json& t2);
/// Whether every entry of `t2` is matched in `t1`. The two swap roles at each level.
bool compare(const Json& t1, const Json& t2);
bool equals(const Json& t1, const Json& t2);

/// The first key (a text, or a position) that holds `value`; null when none does.
Json search(const Json& table, const Json& value);
std::size_t instances(const Json& list, const Json& value);

void shuffle(Json& list, engine::Random& random);
/// A random element; null for an empty list.
Json sortElem(const Json& list, engine::Random& random);
void swap(Json& list, std::size_t i, std::size_t j);

void concatArray(Json& t1, const Json& t2);
Json concatArrayCopy(Json t1, const Json& t2);
/// Appends the elements that `t1` does not hold yet.
void unionArray(Json& t1, const Json& t2);

/// Puts what is less than the pivot before it, within `left` to `right`; gives the pivot's new position.
std::size_t partition(Json& list, std::size_t left, std::size_t right, std::size_t pivotIndex,
                      const Ordering& less = {});
void quicksort(Json& list, std::size_t left = 1, std::optional<std::size_t> right = {}, const Ordering& less = {});

}  // namespace bvkit::BVTable
