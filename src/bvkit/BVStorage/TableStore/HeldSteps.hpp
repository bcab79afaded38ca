/// The steps held back while a record that they wrote is unread, whose write would bury what the disk holds of it:
/// held together with the later steps that write their records, until released, or given up by `abandon`.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "bvkit/BVStorage/TableStore/WriteBatch.hpp"
#include "bvkit/BVStorage/TableStore/WriteQueue.hpp"
#include "engine/core/Json.hpp"
#include "engine/core/Time.hpp"

namespace bvkit {

class HeldSteps {
public:
    using Key = WriteBatch::Key;

    /// The writes of a step that wrote an unread record: from the number of its first write to that of its last, which
    /// is open while the step goes on.
    struct BlindStep {
        Key unread;
        std::uint64_t first = 0;
        std::optional<std::uint64_t> last;

        bool holds(std::uint64_t number, std::uint64_t newest) const {
            return number >= first && number <= last.value_or(newest);
        }
    };
    /// What `abandon` gave up: the writes of the steps that wrote the record unread, and those steps.
    struct GivenUp {
        WriteBatch writes;
        std::vector<BlindStep> steps;
    };

    /// Whether the record's write is to be held, as it is unread, or held, or this step's writes are. Joins this step
    /// to the held writes of the record, taking this step's pending writes from `queue`, or opens held writes for it.
    bool holdsWriteOf(const Key& key, bool unread, std::uint64_t stepStart, WriteQueue& queue);
    /// Keeps the write with this step's held writes; a write of an unread record that is not unread any more lets go
    /// of what it held alone.
    void put(const Key& key, engine::Json data, std::uint64_t number, engine::Milliseconds since, bool unread,
             std::uint64_t stepStart, WriteQueue& queue);
    /// The writes held with the record go back to `queue`.
    void release(const Key& key, WriteQueue& queue);
    /// The steps that wrote the unread record while it was unread are dropped whole; the later steps held with them go
    /// back to `queue` once no other unread record holds them. Nothing if the record is not held unread.
    std::optional<GivenUp> abandon(const Key& key, std::uint64_t newest, WriteQueue& queue);
    /// Closes the steps that wrote a record unread at the write `newest`: writes from now on were not made with them.
    void endStep(std::uint64_t newest);

    /// The unread records of each set of writes that are held together.
    std::vector<std::vector<Key>> unread() const;
    /// The held writes of each set.
    std::vector<const WriteBatch*> writes() const;
    /// The held writes of each set in which the record is not unread.
    std::vector<const WriteBatch*> readable(const Key& key) const;

private:
    /// Writes held together, since they were made together with one that may not be stored yet.
    struct Held {
        WriteBatch writes;
        /// The records whose writes would bury what the disk holds of them, which this session has not read.
        std::set<Key> unread;
        /// The steps that wrote those records.
        std::vector<BlindStep> blind;
    };

    /// The held writes that the record's write belongs with, if any, after joining those of this step with them.
    std::optional<std::uint64_t> heldWith(const Key& key, std::uint64_t stepStart, WriteQueue& queue);
    /// Moves the writes of `from` to `into`.
    void join(std::uint64_t from, std::uint64_t into);
    /// Moves this step's pending writes to the held ones of `into`.
    void holdStep(std::uint64_t into, std::uint64_t stepStart, WriteQueue& queue);
    /// The held writes that the record belongs with, or nothing.
    std::optional<std::uint64_t> groupOf(const Key& key) const;
    /// Drops the writes of the steps that wrote `key` unread from the held writes `group`, and adds those steps to
    /// `blind`; gives what was dropped.
    WriteBatch dropBlindSteps(std::uint64_t group, const Key& key, std::uint64_t newest, std::vector<BlindStep>& blind);

    std::map<std::uint64_t, Held> held_;
    std::uint64_t lastHeld_ = 0;
    /// The held writes that this step's writes belong with.
    std::optional<std::uint64_t> stepHeld_;
};

}  // namespace bvkit
