/*
 * Holds weak references and, on each tick of one endless timer, drops the expired ones and prints
 * the rest. The timer's name doubles as the running flag: `start` looks for it and `stop` removes
 * it.
 */
#include "bvkit/BVCore/BVLeakDetector.hpp"

#include <utility>

#include <fmt/format.h>

#include "bvkit/BVCore/BVCore.hpp"

namespace bvkit {
namespace {

constexpr auto kLeakDetector = "kLeakDetector";

}  // namespace

BVLeakDetector::BVLeakDetector(BVCore& core) : TimerControls(core.runtime.timers()), core_(core) {}

void BVLeakDetector::start(LeakDetectorConfig config) {
    if (hasTimer(kLeakDetector)) return;
    if (!config.print) config.print = [&core = core_](const void* object) { core.print(fmt::to_string(object)); };
    // The timer's function owns a copy of the configuration, since the argument is gone when the
    // first tick comes.
    startTimer(
        kLeakDetector, config.delay, [this, config] { report(config); }, kEndless);
}

void BVLeakDetector::stop() {
    stopTimer(kLeakDetector);
}

void BVLeakDetector::report(const LeakDetectorConfig& config) {
    std::erase_if(objects_, [](const Tracked& object) { return object.expired(); });
    // Copies, because the print function may change the detector.
    const auto alive = objects_;
    const BVCore& core = core_;
    const std::string stamp = fmt::format("{} {:.0f}", fmt::ptr(this), core.epochSeconds());
    core.print("= BVLeakDetector START = : " + stamp);
    for (const Tracked& object : alive) {
        // The lock keeps the object alive while it is printed. One that died after the copy was
        // made is skipped, yet it is still in the count below.
        if (const auto held = object.lock()) config.print(held.get());
    }
    core.print(fmt::format("Vel objects tracked: {}", alive.size()));
    core.print("= BVLeakDetector  END  = : " + stamp);
}

}  // namespace bvkit
