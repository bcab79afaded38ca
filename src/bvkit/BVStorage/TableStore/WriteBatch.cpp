/*
 * Merges writes of the same record by number, keeping one entry for each key. The three vectors
 * run in parallel, so put appends to all of them or updates one index in each. Lookups scan the
 * records linearly through indexOf, and newestWrite compares several batches by numberOf, where 0
 * stands for absent.
 */
#include "bvkit/BVStorage/TableStore/WriteBatch.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace bvkit {

using engine::Json;

void WriteBatch::put(const Key& key, Json data, std::uint64_t number, engine::Milliseconds writtenAt) {
    const std::optional<std::size_t> index = indexOf(key);
    if (!index) {
        records.emplace_back(key, std::move(data));
        numbers.push_back(number);
        since.push_back(writtenAt);
        return;
    }
    // The time is merged before the number is compared, so a stale write still counts: number 5 at
    // 100 followed by number 3 at 40 keeps the data of 5 with the time 40. An equal number
    // replaces the data.
    since[*index] = std::min(since[*index], writtenAt);
    std::uint64_t& known = numbers[*index];
    if (number < known) return;
    records[*index].second = std::move(data);
    known = number;
}

void WriteBatch::putAll(WriteBatch from) {
    for (std::size_t index = 0; index < from.records.size(); ++index) {
        put(from.records[index].first, std::move(from.records[index].second), from.numbers[index], from.since[index]);
    }
}

void WriteBatch::putCopy(const WriteBatch& from, std::size_t index) {
    put(from.records[index].first, from.records[index].second, from.numbers[index], from.since[index]);
}

std::optional<std::size_t> WriteBatch::indexOf(const Key& key) const {
    const auto found = std::ranges::find(records, key, &Records::value_type::first);
    if (found == records.end()) return std::nullopt;
    return static_cast<std::size_t>(found - records.begin());
}

const Json* WriteBatch::find(const Key& key) const {
    const std::optional<std::size_t> index = indexOf(key);
    return index ? &records[*index].second : nullptr;
}

std::uint64_t WriteBatch::numberOf(const Key& key) const {
    const std::optional<std::size_t> index = indexOf(key);
    return index ? numbers[*index] : 0;
}

const Json* newestWrite(std::span<const WriteBatch* const> batches, const WriteBatch::Key& key) {
    const Json* newest = nullptr;
    std::uint64_t newestNumber = 0;
    for (const WriteBatch* batch : batches) {
        const std::uint64_t number = batch->numberOf(key);
        // Skips batches without the record, whose number is 0, and on a tie keeps the earlier
        // batch's write.
        if (number <= newestNumber) continue;
        newest = batch->find(key);
        newestNumber = number;
    }
    return newest;
}

}  // namespace bvkit
