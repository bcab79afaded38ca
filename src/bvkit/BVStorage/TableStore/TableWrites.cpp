/*
 * Tracks each write of a record by a rising number while it moves between batches: pending,
 * committing, and then either stored or pending again. Writes that may not be stored yet sit in
 * held groups beside that path, and join the pending ones when their group is released. A step is
 * the range of numbers since the last endStep, which begin also calls, and it decides which writes
 * are held or dropped together. Callers who wait for the disk are matched by record and number,
 * and their callbacks are collected for takeStored rather than run here.
 */
#include "bvkit/BVStorage/TableStore/TableWrites.hpp"

#include <algorithm>
#include <iterator>
#include <ranges>
#include <utility>

#include <nlohmann/json.hpp>

namespace bvkit {

using engine::Json;

TableWrites::TableWrites(Clock clock) : clock_(std::move(clock)) {}

void TableWrites::write(const Key& key, Json data) {
    add(key, std::move(data), false);
}

void TableWrites::hold(const Key& key, Json data) {
    add(key, std::move(data), true);
}

// The number is taken first, so it is newer than whatever heldWith or holdPending moves. If a step
// starts at 5, writes B as 5, holds A as 6 and writes C as 7, then B is moved from the pending
// writes into the new group, and C follows through stepHeld_.
void TableWrites::add(const Key& key, Json data, bool unread) {
    const std::uint64_t number = ++lastNumber_;
    const engine::Milliseconds now = clock_ ? clock_() : engine::Milliseconds{};
    std::optional<std::uint64_t> group = heldWith(key);
    if (!group && unread) {
        group = ++lastHeld_;
        // The entry must exist before holdPending, which looks the group up with at.
        held_[*group];
        // What the step wrote before goes with it.
        holdPending(*group);
        stepHeld_ = group;
    }
    if (!group) {
        putPending(key, std::move(data), number, now);
        waitForWrite_ = false;
        return;
    }
    Held& held = held_.at(*group);
    put(held.writes, key, std::move(data), number, now);
    if (unread) {
        held.unread.insert(key);
        // One entry for each unread record and step is enough. It starts at the step's first
        // number, not at this write's, so that giving the step up also drops what it wrote before.
        const bool known = std::ranges::any_of(
            held.blind, [&](const BlindStep& step) { return step.unread == key && step.first == stepStart_; });
        if (!known) held.blind.push_back({.unread = key, .first = stepStart_});
    } else if (held.unread.erase(key) > 0) {
        // The record may be written after all: the steps that wrote it unread stand.
        std::erase_if(held.blind, [&key](const BlindStep& step) { return step.unread == key; });
        // Nothing else holds them back.
        if (held.unread.empty()) release(key);
    }
}

std::optional<std::uint64_t> TableWrites::heldWith(const Key& key) {
    const std::optional<std::uint64_t> own = groupOf(key);
    // After the join the group own is gone, which is why stepHeld_ is preferred below.
    if (own && stepHeld_ && *own != *stepHeld_) join(*own, *stepHeld_);
    const std::optional<std::uint64_t> group = stepHeld_ ? stepHeld_ : own;
    if (group && stepHeld_ != group) {
        // A later write of a held record holds back the step that it is made in.
        holdPending(*group);
        stepHeld_ = group;
    }
    return group;
}

// The two groups must differ, as from is erased before into is looked up. A record written in both
// keeps its newer write.
void TableWrites::join(std::uint64_t from, std::uint64_t into) {
    Held joined = std::move(held_.at(from));
    held_.erase(from);
    Held& held = held_.at(into);
    putAll(held.writes, std::move(joined.writes));
    held.unread.merge(joined.unread);
    held.blind.insert(held.blind.end(), joined.blind.begin(), joined.blind.end());
    if (stepHeld_ == from) stepHeld_ = into;
}

// Closes the number ranges still open. For a step that began at 5 and wrote up to 7, last becomes
// 7 and the next step starts at 8; a range closed by an earlier step keeps its end.
void TableWrites::endStep() {
    for (auto& [group, held] : held_) {
        for (BlindStep& step : held.blind) {
            if (!step.last) step.last = lastNumber_;
        }
    }
    stepHeld_.reset();
    stepStart_ = lastNumber_ + 1;
    replaced_ = {};
}

// Splits the pending writes at stepStart_. With a step starting at 5, pending A at 3 and B at 6,
// and B's earlier write 4 in replaced_, A 3 and B 4 stay pending while B 6 moves to the group.
void TableWrites::holdPending(std::uint64_t into) {
    Batch& held = held_.at(into).writes;
    Batch earlier;
    for (std::size_t index = 0; index < pending_.records.size(); ++index) {
        auto& [key, data] = pending_.records[index];
        const std::uint64_t number = pending_.numbers[index];
        const engine::Milliseconds since = pending_.since[index];
        if (number < stepStart_) {
            put(earlier, key, std::move(data), number, since);
            continue;
        }
        if (const std::optional<std::size_t> replaced = indexIn(replaced_, key)) putCopy(earlier, replaced_, *replaced);
        put(held, key, std::move(data), number, since);
    }
    replaced_ = {};
    pending_ = std::move(earlier);
}

// The earlier write is copied before put overwrites it. A second write of the record in the same
// step finds a number that is not below stepStart_, so the copy of the earlier step's write stays
// as it is.
void TableWrites::putPending(const Key& key, Json data, std::uint64_t number, engine::Milliseconds since) {
    // Held later with this step, the newer write would take the earlier step's with it.
    if (const std::optional<std::size_t> known = indexIn(pending_, key);
        known && pending_.numbers[*known] < stepStart_ && number >= stepStart_)
        putCopy(replaced_, pending_, *known);
    put(pending_, key, std::move(data), number, since);
}

// heldWith joins groups before a record could be written into two of them, so the first match is
// enough.
std::optional<std::uint64_t> TableWrites::groupOf(const Key& key) const {
    for (const auto& [group, held] : held_) {
        if (numberIn(held.writes, key) != 0) return group;
    }
    return std::nullopt;
}

void TableWrites::release(const Key& key) {
    // The key may refer into this very group, as when abandon calls, so it must not be used once
    // the writes have been moved.
    const std::optional<std::uint64_t> group = groupOf(key);
    if (!group) return;
    Held released = std::move(held_.at(*group));
    held_.erase(*group);
    // An older pending write of the same record gives way to the held one, since put goes by
    // number.
    putAll(pending_, std::move(released.writes));
    // Without this, the step's next write would look for a group that no longer exists.
    if (stepHeld_ == group) stepHeld_.reset();
    waitForWrite_ = false;
}

// Does nothing unless the record is still held unread. What is left of the group is erased if
// empty, released if no unread record remains, and otherwise stays held for the others.
void TableWrites::abandon(const Key& key) {
    const std::optional<std::uint64_t> group = groupOf(key);
    if (!group || !held_.at(*group).unread.contains(key)) return;
    std::vector<BlindStep> steps;
    const Batch dropped = dropBlindSteps(*group, key, steps);
    Held& held = held_.at(*group);
    if (held.writes.records.empty()) {
        held_.erase(*group);
        if (stepHeld_ == group) stepHeld_.reset();
    } else if (held.unread.empty()) {
        // What later steps wrote with them was written from what those steps read: it goes on to the disk.
        release(held.writes.records.front().first);
    }
    // This has to follow the release, because whether a dropped write is lost depends on what is
    // pending by then.
    forgetDroppedWrites(dropped, steps);
}

// Only the newest write of each record is at hand, and its number decides. If the step given up
// spans 5 to 7 and a later step wrote B again as 8, B is kept with the later data, while a record
// last written as 6 is dropped.
TableWrites::Batch TableWrites::dropBlindSteps(std::uint64_t group, const Key& key, std::vector<BlindStep>& blind) {
    Held& held = held_.at(group);
    const auto ofKey = [&key](const BlindStep& step) { return step.unread == key; };
    std::ranges::copy_if(held.blind, std::back_inserter(blind), ofKey);
    std::erase_if(held.blind, ofKey);
    Batch dropped;
    Batch kept;
    for (std::size_t index = 0; index < held.writes.records.size(); ++index) {
        const std::uint64_t number = held.writes.numbers[index];
        const bool blindly =
            std::ranges::any_of(blind, [&](const BlindStep& step) { return step.holds(number, lastNumber_); });
        put(blindly ? dropped : kept, held.writes.records[index].first, std::move(held.writes.records[index].second),
            number, held.writes.since[index]);
    }
    held.writes = std::move(kept);
    // A record whose every unread write went with those steps holds nothing back any more.
    std::erase_if(held.unread, [&held](const Key& unread) {
        return std::ranges::none_of(held.blind, [&unread](const BlindStep& step) { return step.unread == unread; });
    });
    return dropped;
}

// A waiter for number 5 of a record whose write 5 was dropped goes on waiting if write 8 of it is
// pending, since storing a later write counts for the earlier one.
void TableWrites::forgetDroppedWrites(const Batch& dropped, const std::vector<BlindStep>& steps) {
    // A write that was given up, and no earlier write of its record that is not stored, can ever reach the disk.
    const auto isLost = [&](const auto& awaited) {
        const auto& [record, number] = awaited;
        return number <= numberIn(dropped, record) && !isStored(record, number) && storable(record) < number;
    };
    std::erase_if(waiting_, [&](Waiter& waiter) {
        // The maximum needs at least one entry. That holds because whenStored queues only waiters
        // that await something, and those left with nothing are removed below.
        const std::uint64_t newest = std::ranges::max(waiter.awaits | std::views::values);
        // It asked within a step that is given up, or right after it: that step is what it waits for.
        if (std::ranges::any_of(steps, [&](const BlindStep& step) { return step.holds(newest, lastNumber_); }))
            return true;
        std::erase_if(waiter.awaits, isLost);
        return waiter.awaits.empty();
    });
    // What remains of a waiter may be stored already, and then no later commit would be sure to
    // report it.
    collectStored();
}

// Gives only the unread records of each group, not the other records whose writes are held with
// them.
std::vector<std::vector<TableWrites::Key>> TableWrites::held() const {
    std::vector<std::vector<Key>> groups;
    for (const auto& entry : held_) {
        groups.emplace_back(entry.second.unread.begin(), entry.second.unread.end());
    }
    return groups;
}

// The highest number wins, whichever batch it is in. A held write of a record that is itself
// unread is passed over, but other records in its group count. The pointer refers into a batch, so
// it must not be kept across calls that change the writes.
const Json* TableWrites::find(const Key& key) const {
    // An earlier step's write stays pending beside the held write of this step that replaced it.
    const Json* newest = nullptr;
    std::uint64_t newestNumber = 0;
    const auto consider = [&](const Batch& batch) {
        const std::uint64_t number = numberIn(batch, key);
        if (number <= newestNumber) return;
        newest = findIn(batch, key);
        newestNumber = number;
    };
    consider(pending_);
    consider(committing_);
    for (const auto& entry : held_) {
        if (!entry.second.unread.contains(key)) consider(entry.second.writes);
    }
    return newest;
}

bool TableWrites::isDue(bool leaving) const {
    return !committing_.running && !pending_.records.empty() && (leaving || !waitForWrite_);
}

// No other commit may be running, or its writes would be overwritten here. Ending the step first
// gives writes made during the commit a new step, so a later hold cannot reach for those already
// handed over.
void TableWrites::begin(const std::function<void(const Records&)>& start) {
    endStep();
    committing_ = std::exchange(pending_, {});
    committing_.running = true;
    try {
        start(committing_.records);
    } catch (...) {
        // The writes must be pending again before the exception leaves, and they are postponed so
        // that the next step does not simply try again.
        fail(true);
        throw;
    }
}

// Taking the batch out first also clears its running flag. When nothing failed, the pending writes
// and waitForWrite_ stay as they are.
void TableWrites::finish(const std::vector<Key>& failed, bool waitForWrite) {
    Batch done = std::exchange(committing_, {});
    Batch again;
    for (std::size_t index = 0; index < done.records.size(); ++index) {
        auto& [key, data] = done.records[index];
        const std::uint64_t number = done.numbers[index];
        if (std::ranges::find(failed, key) != failed.end()) {
            put(again, key, std::move(data), number, done.since[index]);
        } else {
            std::uint64_t& stored = onDisk_[key];
            // A new entry starts at 0, and a known one never goes down.
            stored = std::max(stored, number);
        }
    }
    if (again.records.empty()) {
        collectStored();
        return;
    }
    // What was written since is newer, and is not held back: a kill before the next write would lose it. What failed
    // goes to the disk again, also where this step has written its record again and is held: it was another step's.
    const bool writtenSince = !pending_.records.empty();
    Batch since = std::exchange(pending_, std::move(again));
    for (std::size_t index = 0; index < since.records.size(); ++index) {
        // Suppose A 3 failed and the current step wrote A 4 meanwhile. A 4 becomes the pending
        // write and A 3 goes to replaced_, from where holdPending can bring it back if this step
        // is held.
        putPending(since.records[index].first, std::move(since.records[index].second), since.numbers[index],
                   since.since[index]);
    }
    waitForWrite_ = waitForWrite && !writtenSince;
    collectStored();
}

// The keys are copied because finish empties the committing batch.
void TableWrites::fail(bool waitForWrite) {
    std::vector<Key> all;
    for (const auto& record : committing_.records) {
        all.push_back(record.first);
    }
    finish(all, waitForWrite);
}

// A record can be in more than one batch, and its highest number is awaited: with A 3 committing
// and A 5 and B 4 pending, the waiter needs A 5 and B 4. With nothing on its way the callback is
// ready at once, but it is still only given out by takeStored.
void TableWrites::whenStored(engine::Callback then) {
    Waiter waiter{.then = std::move(then), .awaits = {}};
    const auto awaitAll = [&waiter](const Batch& batch) {
        for (std::size_t index = 0; index < batch.records.size(); ++index) {
            std::uint64_t& number = waiter.awaits[batch.records[index].first];
            number = std::max(number, batch.numbers[index]);
        }
    };
    awaitAll(committing_);
    awaitAll(pending_);
    for (const auto& entry : held_) {
        awaitAll(entry.second.writes);
    }
    if (waiter.awaits.empty()) {
        stored_.push_back(std::move(waiter.then));
    } else {
        waiting_.push_back(std::move(waiter));
    }
}

// A write that is only held has no storable number as high as its own, so waiting for it gives no
// reason to commit.
bool TableWrites::isAwaited() const {
    return std::ranges::any_of(waiting_, [this](const Waiter& waiter) {
        return std::ranges::any_of(waiter.awaits, [this](const auto& awaited) {
            return !isStored(awaited.first, awaited.second) && storable(awaited.first) >= awaited.second;
        });
    });
}

std::vector<engine::Callback> TableWrites::takeStored() {
    return std::exchange(stored_, {});
}

void TableWrites::forgetWaiters() {
    waiting_.clear();
    stored_.clear();
}

// The three lists of a batch run in parallel, so each record has the same index in all of them. If
// write 6 made at 200 is known and write 4 made at 100 comes in, the data and number of 6 stay,
// but the time becomes 100.
void TableWrites::put(Batch& batch, const Key& key, Json data, std::uint64_t number, engine::Milliseconds since) {
    const auto found = std::ranges::find(batch.records, key, &Records::value_type::first);
    if (found == batch.records.end()) {
        batch.records.emplace_back(key, std::move(data));
        batch.numbers.push_back(number);
        batch.since.push_back(since);
        return;
    }
    const auto index = static_cast<std::size_t>(found - batch.records.begin());
    batch.since[index] = std::min(batch.since[index], since);
    std::uint64_t& known = batch.numbers[index];
    if (number < known) return;
    found->second = std::move(data);
    known = number;
}

void TableWrites::putAll(Batch& batch, Batch from) {
    for (std::size_t index = 0; index < from.records.size(); ++index) {
        put(batch, from.records[index].first, std::move(from.records[index].second), from.numbers[index],
            from.since[index]);
    }
}

std::optional<std::size_t> TableWrites::indexIn(const Batch& batch, const Key& key) {
    const auto found = std::ranges::find(batch.records, key, &Records::value_type::first);
    if (found == batch.records.end()) return std::nullopt;
    return static_cast<std::size_t>(found - batch.records.begin());
}

const Json* TableWrites::findIn(const Batch& batch, const Key& key) {
    const std::optional<std::size_t> index = indexIn(batch, key);
    return index ? &batch.records[*index].second : nullptr;
}

// 0 can stand for no write, since the first number given out is 1.
std::uint64_t TableWrites::numberIn(const Batch& batch, const Key& key) {
    const std::optional<std::size_t> index = indexIn(batch, key);
    return index ? batch.numbers[*index] : 0;
}

void TableWrites::putCopy(Batch& batch, const Batch& from, std::size_t index) {
    put(batch, from.records[index].first, from.records[index].second, from.numbers[index], from.since[index]);
}

std::optional<engine::Milliseconds> TableWrites::unstoredSince() const {
    std::optional<engine::Milliseconds> oldest;
    for (const Batch* batch : {&pending_, &committing_}) {
        for (const engine::Milliseconds since : batch->since) {
            // The first time seen is compared with itself, which starts the minimum without a
            // special case.
            oldest = std::min(oldest.value_or(since), since);
        }
    }
    return oldest;
}

std::uint64_t TableWrites::storable(const Key& key) const {
    return std::max(numberIn(pending_, key), numberIn(committing_, key));
}

// A later write of the record replaces the earlier one on the disk, so a higher stored number
// counts as well.
bool TableWrites::isStored(const Key& key, std::uint64_t number) const {
    const auto found = onDisk_.find(key);
    return found != onDisk_.end() && found->second >= number;
}

void TableWrites::collectStored() {
    const auto isDone = [this](const Waiter& waiter) {
        return std::ranges::all_of(waiter.awaits,
                                   [this](const auto& awaited) { return isStored(awaited.first, awaited.second); });
    };
    // The partition is stable on both sides, so callbacks come out in the order in which they were
    // asked for, and those still waiting keep theirs.
    const auto firstWaiting = std::stable_partition(waiting_.begin(), waiting_.end(), isDone);
    for (auto waiter = waiting_.begin(); waiter != firstWaiting; ++waiter) {
        stored_.push_back(std::move(waiter->then));
    }
    waiting_.erase(waiting_.begin(), firstWaiting);
}

}  // namespace bvkit
