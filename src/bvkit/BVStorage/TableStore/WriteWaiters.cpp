/*
 * Matches callbacks against write numbers: a waiter notes the highest number it saw for each
 * record and is done once the queue reports that number, or a later one, stored. Finished
 * callbacks move from `waiting_` to `stored_` and are handed out by `takeStored`; none is called
 * here. The queue is passed in at each check, so waiters advance only when `collectStored` or
 * `forgetGivenUp` runs.
 */
#include "bvkit/BVStorage/TableStore/WriteWaiters.hpp"

#include <algorithm>
#include <ranges>
#include <utility>

#include <nlohmann/json.hpp>

namespace bvkit {

void WriteWaiters::add(engine::Callback then, const std::vector<const WriteBatch*>& writes) {
    Waiter waiter{.then = std::move(then), .awaits = {}};
    for (const WriteBatch* batch : writes) {
        for (std::size_t index = 0; index < batch->records.size(); ++index) {
            // A record seen for the first time starts at 0, so the order of the batches does not
            // matter: 4 and 7 leave 7.
            std::uint64_t& number = waiter.awaits[batch->records[index].first];
            number = std::max(number, batch->numbers[index]);
        }
    }
    if (waiter.awaits.empty()) {
        stored_.push_back(std::move(waiter.then));
    } else {
        waiting_.push_back(std::move(waiter));
    }
}

bool WriteWaiters::isAwaited(const WriteQueue& queue) const {
    return std::ranges::any_of(waiting_, [&queue](const Waiter& waiter) {
        return std::ranges::any_of(waiter.awaits, [&queue](const auto& awaited) {
            return !queue.isStored(awaited.first, awaited.second) && queue.storable(awaited.first) >= awaited.second;
        });
    });
}

void WriteWaiters::collectStored(const WriteQueue& queue) {
    const auto isDone = [&queue](const Waiter& waiter) {
        return std::ranges::all_of(
            waiter.awaits, [&queue](const auto& awaited) { return queue.isStored(awaited.first, awaited.second); });
    };
    // The stable partition keeps the order of asking on both sides.
    const auto firstWaiting = std::stable_partition(waiting_.begin(), waiting_.end(), isDone);
    for (auto waiter = waiting_.begin(); waiter != firstWaiting; ++waiter) {
        stored_.push_back(std::move(waiter->then));
    }
    waiting_.erase(waiting_.begin(), firstWaiting);
}

void WriteWaiters::forgetGivenUp(const HeldSteps::GivenUp& givenUp, std::uint64_t newest, const WriteQueue& queue) {
    // A write that was given up, and no earlier write of its record that is not stored, can ever reach the disk.
    const auto isLost = [&](const auto& awaited) {
        const auto& [record, number] = awaited;
        // With 5 awaited, 6 given up and 3 storable the wait is lost; with 8 storable, that write
        // will fulfil it.
        return number <= givenUp.writes.numberOf(record) && !queue.isStored(record, number) &&
               queue.storable(record) < number;
    };
    std::erase_if(waiting_, [&](Waiter& waiter) {
        // `awaits` has an entry here, as the maximum needs: `add` and the erasure below leave no
        // empty waiter in the list.
        const std::uint64_t newestAwaited = std::ranges::max(waiter.awaits | std::views::values);
        // It asked within a step that is given up, or right after it: that step is what it waits for.
        if (std::ranges::any_of(givenUp.steps,
                                [&](const HeldSteps::BlindStep& step) { return step.holds(newestAwaited, newest); }))
            return true;
        std::erase_if(waiter.awaits, isLost);
        return waiter.awaits.empty();
    });
    // Dropping a lost record can leave a waiter whose other writes are all stored already.
    collectStored(queue);
}

std::vector<engine::Callback> WriteWaiters::takeStored() {
    return std::exchange(stored_, {});
}

void WriteWaiters::forget() {
    waiting_.clear();
    stored_.clear();
}

}  // namespace bvkit
