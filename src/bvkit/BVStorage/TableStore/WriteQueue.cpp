/*
 * Moves record writes from pending_ through committing_ to onDisk_, which remembers the highest
 * stored number of each key. One commit runs at a time: begin hands the pending batch to its
 * callback, and finish or fail must follow before isDue can be true again. Writes numbered from
 * stepStart on belong to the current step, which takeStep can pull back out. For that, replaced_
 * keeps the earlier steps' writes that the current step has overwritten.
 */
#include "bvkit/BVStorage/TableStore/WriteQueue.hpp"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

namespace bvkit {

using engine::Json;

void WriteQueue::add(const Key& key, Json data, std::uint64_t number, engine::Milliseconds since,
                     std::uint64_t stepStart) {
    putPending(key, std::move(data), number, since, stepStart);
    waitForWrite_ = false;
}

WriteBatch WriteQueue::takeStep(std::uint64_t stepStart) {
    WriteBatch step;
    WriteBatch earlier;
    for (std::size_t index = 0; index < pending_.records.size(); ++index) {
        auto& [key, data] = pending_.records[index];
        const std::uint64_t number = pending_.numbers[index];
        const engine::Milliseconds since = pending_.since[index];
        if (number < stepStart) {
            earlier.put(key, std::move(data), number, since);
            continue;
        }
        // With stepStart 10, a pending write 8 overwritten by 12 was saved in replaced_; 12 leaves
        // with the step and 8 is pending again.
        if (const std::optional<std::size_t> replaced = replaced_.indexOf(key)) earlier.putCopy(replaced_, *replaced);
        step.put(key, std::move(data), number, since);
    }
    replaced_ = {};
    pending_ = std::move(earlier);
    return step;
}

// Out of the header, where a record's JSON is only declared.
void WriteQueue::endStep() {
    // From here on takeStep can no longer bring back the writes that this step replaced.
    replaced_ = {};
}

void WriteQueue::putBack(WriteBatch writes) {
    pending_.putAll(std::move(writes));
    waitForWrite_ = false;
}

void WriteQueue::putPending(const Key& key, Json data, std::uint64_t number, engine::Milliseconds since,
                            std::uint64_t stepStart) {
    // Held later with this step, the newer write would take the earlier step's with it.
    if (const std::optional<std::size_t> known = pending_.indexOf(key);
        known && pending_.numbers[*known] < stepStart && number >= stepStart)
        replaced_.putCopy(pending_, *known);
    pending_.put(key, std::move(data), number, since);
}

std::optional<engine::Milliseconds> WriteQueue::unstoredSince() const {
    std::optional<engine::Milliseconds> oldest;
    // A write being committed may still fail, so its time counts as well.
    for (const WriteBatch* batch : {&pending_, &committing_}) {
        for (const engine::Milliseconds since : batch->since) {
            oldest = std::min(oldest.value_or(since), since);
        }
    }
    return oldest;
}

bool WriteQueue::isDue(bool leaving) const {
    // Leaving overrides the wait after a failure, but not a commit that is still running.
    return !running_ && !pending_.records.empty() && (leaving || !waitForWrite_);
}

void WriteQueue::begin(const std::function<void(const WriteBatch::Records&)>& start) {
    // The records stay in committing_ until finish, since a failure has to put them back.
    committing_ = std::exchange(pending_, {});
    running_ = true;
    start(committing_.records);
}

void WriteQueue::finish(const std::vector<Key>& failed, bool waitForWrite, std::uint64_t stepStart) {
    WriteBatch done = std::exchange(committing_, {});
    running_ = false;
    WriteBatch again;
    for (std::size_t index = 0; index < done.records.size(); ++index) {
        auto& [key, data] = done.records[index];
        const std::uint64_t number = done.numbers[index];
        if (std::ranges::find(failed, key) != failed.end()) {
            again.put(key, std::move(data), number, done.since[index]);
        } else {
            std::uint64_t& stored = onDisk_[key];
            // A lower number finishing later must not take back what is already known to be
            // stored.
            stored = std::max(stored, number);
        }
    }
    if (again.records.empty()) return;
    // What was written since is newer, and is not held back: a kill before the next write would lose it. What failed
    // goes to the disk again, also where this step has written its record again and is held: it was another step's.
    const bool writtenSince = !pending_.records.empty();
    // Failed writes go in first and the newer ones on top, through putPending: with stepStart 10,
    // a failed 8 met by a newer 12 lands in replaced_ and can still be restored.
    WriteBatch since = std::exchange(pending_, std::move(again));
    for (std::size_t index = 0; index < since.records.size(); ++index) {
        putPending(since.records[index].first, std::move(since.records[index].second), since.numbers[index],
                   since.since[index], stepStart);
    }
    waitForWrite_ = waitForWrite && !writtenSince;
}

void WriteQueue::fail(bool waitForWrite, std::uint64_t stepStart) {
    std::vector<Key> all;
    for (const auto& record : committing_.records) {
        all.push_back(record.first);
    }
    finish(all, waitForWrite, stepStart);
}

std::uint64_t WriteQueue::storable(const Key& key) const {
    // Gives 0 when the record is in neither batch.
    return std::max(pending_.numberOf(key), committing_.numberOf(key));
}

bool WriteQueue::isStored(const Key& key, std::uint64_t number) const {
    const auto found = onDisk_.find(key);
    // A higher stored number covers the older writes of the record too.
    return found != onDisk_.end() && found->second >= number;
}

}  // namespace bvkit
