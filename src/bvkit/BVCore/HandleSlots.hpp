/// The timers or tweens that an object keeps, under names or under numbers that it hands out.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace bvkit {

/// A name, or the number that an anonymous one was given.
class SlotId {
public:
    SlotId(const char* name) : key_(std::string(name)) {}
    SlotId(std::string_view name) : key_(std::string(name)) {}
    SlotId(std::string name) : key_(std::move(name)) {}
    SlotId(int number) : key_(number) {}

    /// 0 for a name.
    int number() const { return std::holds_alternative<int>(key_) ? std::get<int>(key_) : 0; }

    friend bool operator==(const SlotId&, const SlotId&) = default;

private:
    std::variant<int, std::string> key_;
};

/// `Handle` has `pause`, `resume`, `cancel` and `isActive`. A cancel may run callbacks that use, or destroy, the slots.
template <typename Handle>
class HandleSlots {
public:
    /// Keeps `handle` under `id`, or under one more than the highest number in use. What it replaces is cancelled.
    SlotId store(Handle handle, std::optional<SlotId> id) {
        std::erase_if(slots_, [](const Slot& slot) { return !slot.handle.isActive(); });
        const SlotId chosen = id ? std::move(*id) : SlotId(highestNumber() + 1);
        Handle replaced = take(chosen);
        slots_.push_back({chosen, std::move(handle)});
        replaced.cancel();
        return chosen;
    }

    /// An ended handle when nothing is kept under `id`.
    Handle find(const SlotId& id) const {
        const auto found = std::ranges::find(slots_, id, &Slot::id);
        return found == slots_.end() ? Handle() : found->handle;
    }

    void cancel(const SlotId& id) { take(id).cancel(); }

    /// Calls the member function on each handle that is kept now.
    void forEach(void (Handle::*operation)()) const {
        for (Slot& slot : std::vector(slots_)) {
            (slot.handle.*operation)();
        }
    }

private:
    struct Slot {
        SlotId id;
        Handle handle;
    };

    Handle take(const SlotId& id) {
        Handle handle = find(id);
        std::erase_if(slots_, [&id](const Slot& slot) { return slot.id == id; });
        return handle;
    }

    int highestNumber() const {
        int highest = 0;
        for (const Slot& slot : slots_) {
            highest = std::max(highest, slot.id.number());
        }
        return highest;
    }

    std::vector<Slot> slots_;
};

}  // namespace bvkit
