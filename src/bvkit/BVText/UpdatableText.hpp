/// A number text, with or without a shadow, that counts to a new value in timed steps.
#pragma once

#include <string>

#include "bvkit/BVCore/BVTimer.hpp"
#include "bvkit/BVText/ShadowText.hpp"

namespace engine {
class Runtime;
}

namespace bvkit {

struct Counter {
    double value = 0;
    /// See `formatNumber`.
    std::string stringFormat = "%d";
};

class UpdatableText final : public ShadowText, public TimerControls {
public:
    /// The options' own text gives way to the counter's.
    UpdatableText(engine::Runtime& runtime, const engine::TextOptions& text, Counter counter = {},
                  const ShadowOptions& shadow = {});

    double value() const { return counter_.value; }
    const std::string& stringFormat() const { return counter_.stringFormat; }
    std::string getLabel(double value) const;

    /// Replaces a running count. The first step is made at once, and a count outlasts the text's removal.
    void setValue(double value, Milliseconds updateTime = 0ms, Milliseconds updateTick = 20ms,
                  Callback onComplete = {});
    void pause() { pauseAllTimers(); }
    void resume() { resumeAllTimers(); }
    void stop() { stopAllTimers(); }

private:
    struct Count {
        double target = 0;
        double increment = 0;
        int stepsLeft = 0;
        Callback onComplete;
    };

    void step();

    Counter counter_;
    Count count_;
};

}  // namespace bvkit
