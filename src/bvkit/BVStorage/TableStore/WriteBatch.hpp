/// Writes of records kept together, one for each record: its newest write, the write's number and when the oldest of
/// the writes that it stands for was made.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Files.hpp"
#include "engine/core/Json.hpp"
#include "engine/core/Time.hpp"

namespace bvkit {

struct WriteBatch {
    /// A record's file name and directory.
    using Key = std::pair<std::string, engine::Directory>;
    using Records = std::vector<std::pair<Key, engine::Json>>;

    Records records;
    /// The number of each record's write.
    std::vector<std::uint64_t> numbers;
    /// When the oldest of the writes of each record that this one stands for was made.
    std::vector<engine::Milliseconds> since;

    /// Keeps the newer of the two writes of a record, and the time of the older.
    void put(const Key& key, engine::Json data, std::uint64_t number, engine::Milliseconds writtenAt);
    void putAll(WriteBatch from);
    /// Puts the write at `index` of `from`, with its number and time, into this batch.
    void putCopy(const WriteBatch& from, std::size_t index);
    /// Where the record's write is, if it is here.
    std::optional<std::size_t> indexOf(const Key& key) const;
    /// The record's write, or null.
    const engine::Json* find(const Key& key) const;
    /// The number of the record's write, or 0.
    std::uint64_t numberOf(const Key& key) const;
};

/// The newest write of the record among `batches`, or null.
const engine::Json* newestWrite(std::span<const WriteBatch* const> batches, const WriteBatch::Key& key);

}  // namespace bvkit
