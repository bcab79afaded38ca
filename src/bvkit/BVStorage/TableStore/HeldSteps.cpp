/*
 * Keeps writes out of the queue in numbered groups while an unread record holds them back.
 * `holdsWriteOf` comes first: it settles the step's group in `stepHeld_`, which `put` relies on,
 * and `endStep` closes the step. Groups that one step touches are joined. `release` hands a
 * group's writes back to the queue, while `abandon` drops those of the steps that wrote a record
 * unread.
 */
#include "bvkit/BVStorage/TableStore/HeldSteps.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

#include <nlohmann/json.hpp>

namespace bvkit {

using engine::Json;

// Existing groups are tried before a new one is opened, so a record that is held already gets no
// second group. After true, `stepHeld_` is set; after false, it is empty.
bool HeldSteps::holdsWriteOf(const Key& key, bool unread, std::uint64_t stepStart, WriteQueue& queue) {
    if (heldWith(key, stepStart, queue)) return true;
    if (!unread) return false;
    const std::uint64_t group = ++lastHeld_;
    held_[group];
    // What the step wrote before goes with it.
    holdStep(group, stepStart, queue);
    stepHeld_ = group;
    return true;
}

// The write joins its group before anything is let go, so that a release hands it to the queue
// with the others. That release erases the group that `held` refers to, so nothing may use `held`
// after it.
void HeldSteps::put(const Key& key, Json data, std::uint64_t number, engine::Milliseconds since, bool unread,
                    std::uint64_t stepStart, WriteQueue& queue) {
    Held& held = held_.at(stepHeld_.value());
    held.writes.put(key, std::move(data), number, since);
    if (unread) {
        held.unread.insert(key);
        // A step that starts at 5 and writes the same unread record twice leaves one entry for it,
        // with `first` 5.
        const bool known = std::ranges::any_of(
            held.blind, [&](const BlindStep& step) { return step.unread == key && step.first == stepStart; });
        if (!known) held.blind.push_back({.unread = key, .first = stepStart});
    } else if (held.unread.erase(key) > 0) {
        // The record may be written after all: the steps that wrote it unread stand.
        std::erase_if(held.blind, [&key](const BlindStep& step) { return step.unread == key; });
        // Nothing else holds them back.
        if (held.unread.empty()) release(key, queue);
    }
}

std::optional<std::uint64_t> HeldSteps::heldWith(const Key& key, std::uint64_t stepStart, WriteQueue& queue) {
    const std::optional<std::uint64_t> own = groupOf(key);
    if (own && stepHeld_ && *own != *stepHeld_) join(*own, *stepHeld_);
    // The step's group wins, since after a join `own` names a group that is erased.
    const std::optional<std::uint64_t> group = stepHeld_ ? stepHeld_ : own;
    if (group && stepHeld_ != group) {
        // A later write of a held record holds back the step that it is made in.
        holdStep(*group, stepStart, queue);
        stepHeld_ = group;
    }
    return group;
}

void HeldSteps::join(std::uint64_t from, std::uint64_t into) {
    // `from` and `into` must differ: the source is erased before the target is looked up, and `at`
    // would throw.
    Held joined = std::move(held_.at(from));
    held_.erase(from);
    Held& held = held_.at(into);
    held.writes.putAll(std::move(joined.writes));
    held.unread.merge(joined.unread);
    held.blind.insert(held.blind.end(), joined.blind.begin(), joined.blind.end());
    if (stepHeld_ == from) stepHeld_ = into;
}

void HeldSteps::holdStep(std::uint64_t into, std::uint64_t stepStart, WriteQueue& queue) {
    held_.at(into).writes.putAll(queue.takeStep(stepStart));
}

void HeldSteps::endStep(std::uint64_t newest) {
    for (auto& [group, held] : held_) {
        for (BlindStep& step : held.blind) {
            // A step closed earlier keeps its end: one that ran from 5 to 8 must not come to cover
            // write 9 of a later step.
            if (!step.last) step.last = newest;
        }
    }
    stepHeld_.reset();
}

std::optional<std::uint64_t> HeldSteps::groupOf(const Key& key) const {
    for (const auto& [group, held] : held_) {
        // A number of 0 means that the batch lacks the record, so no write may be numbered 0.
        if (held.writes.numberOf(key) != 0) return group;
    }
    return std::nullopt;
}

void HeldSteps::release(const Key& key, WriteQueue& queue) {
    const std::optional<std::uint64_t> group = groupOf(key);
    if (!group) return;
    Held released = std::move(held_.at(*group));
    held_.erase(*group);
    queue.putBack(std::move(released.writes));
    // Otherwise this step's next write would be sent to an erased group, and `at` would throw.
    if (stepHeld_ == group) stepHeld_.reset();
}

std::optional<HeldSteps::GivenUp> HeldSteps::abandon(const Key& key, std::uint64_t newest, WriteQueue& queue) {
    const std::optional<std::uint64_t> group = groupOf(key);
    if (!group || !held_.at(*group).unread.contains(key)) return std::nullopt;
    GivenUp givenUp;
    givenUp.writes = dropBlindSteps(*group, key, newest, givenUp.steps);
    Held& held = held_.at(*group);
    if (held.writes.records.empty()) {
        held_.erase(*group);
        if (stepHeld_ == group) stepHeld_.reset();
    } else if (held.unread.empty()) {
        // What later steps wrote with them was written from what those steps read: it goes on to the disk.
        release(held.writes.records.front().first, queue);
    }
    return givenUp;
}

// Selects by write number, not by key: with a blind step from 5 to 8, writes 5 and 7 are dropped
// whatever records they are of, and 9 is kept. A step still open reaches to `newest`.
WriteBatch HeldSteps::dropBlindSteps(std::uint64_t group, const Key& key, std::uint64_t newest,
                                     std::vector<BlindStep>& blind) {
    Held& held = held_.at(group);
    const auto ofKey = [&key](const BlindStep& step) { return step.unread == key; };
    std::ranges::copy_if(held.blind, std::back_inserter(blind), ofKey);
    std::erase_if(held.blind, ofKey);
    WriteBatch dropped;
    WriteBatch kept;
    for (std::size_t index = 0; index < held.writes.records.size(); ++index) {
        const std::uint64_t number = held.writes.numbers[index];
        const bool blindly =
            std::ranges::any_of(blind, [&](const BlindStep& step) { return step.holds(number, newest); });
        (blindly ? dropped : kept)
            .put(held.writes.records[index].first, std::move(held.writes.records[index].second), number,
                 held.writes.since[index]);
    }
    held.writes = std::move(kept);
    // A record whose every unread write went with those steps holds nothing back any more.
    std::erase_if(held.unread, [&held](const Key& unread) {
        return std::ranges::none_of(held.blind, [&unread](const BlindStep& step) { return step.unread == unread; });
    });
    return dropped;
}

std::vector<std::vector<HeldSteps::Key>> HeldSteps::unread() const {
    std::vector<std::vector<Key>> groups;
    for (const auto& entry : held_) {
        groups.emplace_back(entry.second.unread.begin(), entry.second.unread.end());
    }
    return groups;
}

// The pointers lead into `held_` and last only until their group is erased, by a release, a join
// or an abandon.
std::vector<const WriteBatch*> HeldSteps::writes() const {
    std::vector<const WriteBatch*> batches;
    for (const auto& entry : held_) {
        batches.push_back(&entry.second.writes);
    }
    return batches;
}

std::vector<const WriteBatch*> HeldSteps::readable(const Key& key) const {
    std::vector<const WriteBatch*> batches;
    for (const auto& entry : held_) {
        // A batch is given even if it has no write of the record.
        if (!entry.second.unread.contains(key)) batches.push_back(&entry.second.writes);
    }
    return batches;
}

}  // namespace bvkit
