/// Named timers that an object pauses, resumes and stops one by one or all together. They end with the object.
#pragma once

#include "bvkit/BVCore/HandleSlots.hpp"
#include "engine/core/Timers.hpp"

namespace bvkit {

class TimerControls {
public:
    explicit TimerControls(engine::Timers& timers) : timers_(timers) {}
    TimerControls(const TimerControls&) = delete;
    TimerControls& operator=(const TimerControls&) = delete;
    ~TimerControls() { stopAllTimers(); }

    /// Replaces whatever is held under `id`. `repeats` is the number of ticks, or `kEndless`.
    void startTimer(const SlotId& id, engine::Milliseconds delay, engine::Callback callback, int repeats = 1) {
        slots_.store(timers_.after(delay, std::move(callback), {.count = repeats}), id);
    }
    /// An anonymous timer; it follows the operations on all.
    void startTimer(engine::Milliseconds delay, engine::Callback callback, int repeats = 1) {
        slots_.store(timers_.after(delay, std::move(callback), {.count = repeats}), std::nullopt);
    }

    /// Running or paused.
    bool hasTimer(const SlotId& id) const { return slots_.find(id).isActive(); }
    void pauseTimer(const SlotId& id) { slots_.find(id).pause(); }
    void resumeTimer(const SlotId& id) { slots_.find(id).resume(); }
    void stopTimer(const SlotId& id) { slots_.cancel(id); }

    void pauseAllTimers() { slots_.forEach(&engine::Timer::pause); }
    void resumeAllTimers() { slots_.forEach(&engine::Timer::resume); }
    void stopAllTimers() { slots_.forEach(&engine::Timer::cancel); }

private:
    engine::Timers& timers_;
    HandleSlots<engine::Timer> slots_;
};

}  // namespace bvkit
