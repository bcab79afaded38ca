/*
 * Counts by adding a fixed increment at each timer tick and rewriting the label through
 * `getLabel`. `setValue` plans the count in `count_`, and `step` carries it out.
 */
#include "bvkit/BVText/UpdatableText.hpp"

#include <cmath>

#include "bvkit/BVCore/NumberFormat.hpp"
#include "engine/Runtime.hpp"

namespace bvkit {

UpdatableText::UpdatableText(engine::Runtime& runtime, const engine::TextOptions& text, Counter counter,
                             const ShadowOptions& shadow)
    : ShadowText(runtime.assets(), text, shadow), TimerControls(runtime.timers()), counter_(std::move(counter)) {
    setText(getLabel(value()));
}

std::string UpdatableText::getLabel(double value) const {
    return formatNumber(counter_.stringFormat, value);
}

void UpdatableText::setValue(double value, Milliseconds updateTime, Milliseconds updateTick, Callback onComplete) {
    // The timer's callback holds this reference, so the text lives on until its count ends.
    const auto self = weak_from_this().lock();
    // 100ms in ticks of 20ms gives 5 steps: one at once and 4 from the timer.
    const double steps = updateTick >= 1ms && updateTime > 0ms ? updateTime / updateTick : 1;
    stop();
    count_ = {.target = value,
              .increment = (value - counter_.value) / steps,
              .stepsLeft = static_cast<int>(std::ceil(steps)),
              .onComplete = std::move(onComplete)};
    // One repeating timer keeps its pace; a chain of single ones would lose part of a frame at every link.
    if (count_.stepsLeft > 1)
        startTimer(
            updateTick, [this, self] { step(); }, count_.stepsLeft - 1);
    step();
}

void UpdatableText::step() {
    const bool last = --count_.stepsLeft == 0;
    // The last step takes the target itself, so rounding in the increments cannot leave the value
    // beside it.
    counter_.value = last ? count_.target : counter_.value + count_.increment;
    if (!isRemoved()) setText(getLabel(counter_.value));
    if (last) engine::call(std::exchange(count_.onComplete, nullptr));
}

}  // namespace bvkit
