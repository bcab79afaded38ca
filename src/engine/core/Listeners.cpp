/*
 * Keeps listeners in a vector sorted by a number that only grows, so a dispatch that loses its
 * place to a change finds it again by binary search. A subscription knows its entry by that number
 * and holds the state weakly, while a running dispatch holds it strongly.
 */
#include "engine/core/Listeners.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

struct ListenerList::State {
    struct Entry {
        std::uint64_t number;
        std::shared_ptr<const void> listener;
    };

    /// The oldest entry with at least that number.
    std::vector<Entry>::iterator from(std::uint64_t number) {
        return std::ranges::lower_bound(entries, number, {}, &Entry::number);
    }

    std::vector<Entry> entries;
    // Not reset by `clear`, so a subscription from before it cannot remove a newer listener.
    std::uint64_t nextNumber = 0;
};

bool ListenerList::empty() const {
    return !state_ || state_->entries.empty();
}

void ListenerList::clear() {
    // What a listener captured may come back to this list as it goes, so the list is in order first.
    if (state_) const auto leaving = std::exchange(state_->entries, {});
}

Subscription ListenerList::append(std::shared_ptr<const void> listener) {
    if (!state_) state_ = std::make_shared<State>();
    const std::uint64_t number = state_->nextNumber++;
    state_->entries.push_back({number, std::move(listener)});
    return Subscription([weakState = std::weak_ptr(state_), number] {
        const auto state = weakState.lock();
        if (!state) return;
        const auto entry = state->from(number);
        if (entry == state->entries.end() || entry->number != number) return;
        // Destroyed only after the erase, since what the listener captured may call this list as
        // it goes.
        const auto leaving = std::move(entry->listener);
        state->entries.erase(entry);
    });
}

void ListenerList::forEach(const std::function<void(const void*)>& visit) const {
    const auto state = state_;
    if (!state) return;
    // Listeners added during the dispatch get this number or a higher one and are not visited.
    const std::uint64_t end = state->nextNumber;
    for (auto next = state->entries.begin(); next != state->entries.end() && next->number < end;) {
        // The copy keeps a listener that removes itself alive through its call; the iterator may
        // be invalid afterwards, hence the new search.
        const State::Entry entry = *next;
        visit(entry.listener.get());
        next = state->from(entry.number + 1);
    }
}

}  // namespace engine
