/*
 * Keeps table writes in memory until a commit stores them, and tracks who waits for that. Each
 * write takes the next `lastNumber_` and goes to `pending_`, at once or by way of `held_`; `begin`
 * moves it to `committing_`, and `finish` or `fail` either notes its number in `onDisk_` or makes
 * it pending again. Waiters are judged by comparing their numbers with `onDisk_`. Their callbacks
 * are not called here but gathered for `takeStored`.
 */
#include "bvkit/BVStorage/TableWrites.hpp"

#include <algorithm>
#include <iterator>

#include <nlohmann/json.hpp>

namespace bvkit {

using engine::Json;

void TableWrites::write(const Key& key, Json data) {
    // A held write of the record is older than this one; if it stayed, a later `release` would put
    // its old data over the new.
    held_.erase(key);
    put(pending_, key, std::move(data), ++lastNumber_);
    waitForWrite_ = false;
}

void TableWrites::hold(const Key& key, Json data) {
    // The number is taken now and not at the release, so whoever asks from here on waits for this
    // write too.
    held_.insert_or_assign(key, std::pair{std::move(data), ++lastNumber_});
}

void TableWrites::release(const Key& key) {
    const auto found = held_.find(key);
    if (found == held_.end()) return;
    auto [data, number] = std::move(found->second);
    held_.erase(found);
    // The number from `hold` is kept, since waiters know the write by it. It is above any pending
    // one of the record, because `write` drops the held entry.
    put(pending_, key, std::move(data), number);
    waitForWrite_ = false;
}

void TableWrites::abandon(const Key& key) {
    const auto found = held_.find(key);
    if (found == held_.end()) return;
    const std::uint64_t number = found->second.second;
    held_.erase(found);
    // Whoever waits for it, or for an earlier write of the record that is not stored, is left waiting.
    std::erase_if(waiting_, [&](const Waiter& waiter) {
        // With 9 abandoned and 6 pending, a waiter for 9 is dropped uncalled, whatever else it
        // awaits, while a waiter for 6 stays.
        const auto awaited = waiter.awaits.find(key);
        return awaited != waiter.awaits.end() && awaited->second <= number && !isStored(key, awaited->second) &&
               storable(key) < awaited->second;
    });
}

std::vector<TableWrites::Key> TableWrites::held() const {
    std::vector<Key> keys;
    for (const auto& entry : held_) {
        keys.push_back(entry.first);
    }
    return keys;
}

const Json* TableWrites::find(const Key& key) const {
    // Pending goes first, being newer than what is committing. Held writes are not looked at, so
    // their data stays unseen until the release. The pointer leads into the batch and is good only
    // until the batches change.
    for (const Batch* batch : {&pending_, &committing_}) {
        const auto found = std::ranges::find(batch->records, key, &Records::value_type::first);
        if (found != batch->records.end()) return &found->second;
    }
    return nullptr;
}

bool TableWrites::isDue(bool leaving) const {
    return !committing_.running && !pending_.records.empty() && (leaving || !waitForWrite_);
}

void TableWrites::begin(const std::function<void(const Records&)>& start) {
    // Needs `isDue` first: a batch that is still committing would be overwritten. Writes made
    // during the commit gather in the emptied `pending_`.
    committing_ = std::exchange(pending_, {});
    committing_.running = true;
    try {
        start(committing_.records);
    } catch (...) {
        // Makes the whole batch pending again and postpones it, so that the caller sees the
        // exception with no commit left running.
        fail(true);
        throw;
    }
}

void TableWrites::finish(const std::vector<Key>& failed, bool waitForWrite) {
    Batch done = std::exchange(committing_, {});
    Batch again;
    for (std::size_t index = 0; index < done.records.size(); ++index) {
        auto& [key, data] = done.records[index];
        const std::uint64_t number = done.numbers[index];
        if (std::ranges::find(failed, key) != failed.end()) {
            put(again, key, std::move(data), number);
        } else {
            std::uint64_t& stored = onDisk_[key];
            // The stored number never goes down; a record's first one is compared with 0.
            stored = std::max(stored, number);
        }
    }
    if (!again.records.empty()) {
        // What was written since is newer, and is not held back: a kill before the next write would lose it.
        const bool writtenSince = !pending_.records.empty();
        // The failed writes are already in `again`, so newer ones go over them: with 4 failed and
        // 7 pending for one record, the data and number of 7 remain, in the place of 4.
        for (std::size_t index = 0; index < pending_.records.size(); ++index) {
            auto& [key, data] = pending_.records[index];
            put(again, key, std::move(data), pending_.numbers[index]);
        }
        pending_ = std::move(again);
        waitForWrite_ = waitForWrite && !writtenSince;
    }
    // Comes after `onDisk_` is updated, which it reads. A partly failed commit can still complete
    // some waiters.
    collectStored();
}

void TableWrites::fail(bool waitForWrite) {
    std::vector<Key> all;
    for (const auto& record : committing_.records) {
        all.push_back(record.first);
    }
    finish(all, waitForWrite);
}

void TableWrites::whenStored(engine::Callback then) {
    Waiter waiter{.then = std::move(then), .awaits = {}};
    // Takes the highest number of each record over all three places: 3 committing, 5 pending and 8
    // held means waiting for 8.
    for (const Batch* batch : {&committing_, &pending_}) {
        for (std::size_t index = 0; index < batch->records.size(); ++index) {
            std::uint64_t& number = waiter.awaits[batch->records[index].first];
            number = std::max(number, batch->numbers[index]);
        }
    }
    for (const auto& [key, write] : held_) {
        std::uint64_t& number = waiter.awaits[key];
        number = std::max(number, write.second);
    }
    if (waiter.awaits.empty()) {
        stored_.push_back(std::move(waiter.then));
    } else {
        waiting_.push_back(std::move(waiter));
    }
}

bool TableWrites::isAwaited() const {
    return std::ranges::any_of(waiting_, [this](const Waiter& waiter) {
        return std::ranges::any_of(waiter.awaits, [this](const auto& awaited) {
            // A held write does not count until its release: with 8 awaited and 5 pending, a
            // commit would not help this waiter.
            return !isStored(awaited.first, awaited.second) && storable(awaited.first) >= awaited.second;
        });
    });
}

std::vector<engine::Callback> TableWrites::takeStored() {
    // The list is emptied before the caller runs the callbacks, so that each is given out once and
    // one that asks again gets into a new list.
    return std::exchange(stored_, {});
}

void TableWrites::forgetWaiters() {
    waiting_.clear();
    stored_.clear();
}

// `records` and `numbers` run in parallel, so both change together. A replaced record keeps its
// place in the batch.
void TableWrites::put(Batch& batch, const Key& key, Json data, std::uint64_t number) {
    const auto found = std::ranges::find(batch.records, key, &Records::value_type::first);
    if (found == batch.records.end()) {
        batch.records.emplace_back(key, std::move(data));
        batch.numbers.push_back(number);
    } else {
        found->second = std::move(data);
        batch.numbers[static_cast<std::size_t>(found - batch.records.begin())] = number;
    }
}

std::uint64_t TableWrites::numberIn(const Batch& batch, const Key& key) {
    const auto found = std::ranges::find(batch.records, key, &Records::value_type::first);
    // 0 stands for no write; numbers are counted up before use and start above it.
    return found == batch.records.end() ? 0 : batch.numbers[static_cast<std::size_t>(found - batch.records.begin())];
}

std::uint64_t TableWrites::storable(const Key& key) const {
    return std::max(numberIn(pending_, key), numberIn(committing_, key));
}

bool TableWrites::isStored(const Key& key, std::uint64_t number) const {
    const auto found = onDisk_.find(key);
    // A later write covers the earlier ones of its record: with 7 stored, 5 counts as stored.
    return found != onDisk_.end() && found->second >= number;
}

void TableWrites::collectStored() {
    const auto isDone = [this](const Waiter& waiter) {
        return std::ranges::all_of(waiter.awaits,
                                   [this](const auto& awaited) { return isStored(awaited.first, awaited.second); });
    };
    const auto firstWaiting = std::stable_partition(waiting_.begin(), waiting_.end(), isDone);
    for (auto waiter = waiting_.begin(); waiter != firstWaiting; ++waiter) {
        stored_.push_back(std::move(waiter->then));
    }
    waiting_.erase(waiting_.begin(), firstWaiting);
}

}  // namespace bvkit
