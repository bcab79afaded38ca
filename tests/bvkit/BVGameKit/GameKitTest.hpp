/// The fixture of the game kit's tests: the library on a test host, and a way to collect application-wide events.
#pragma once

#include <memory>
#include <vector>

#include "bvkit/BVCore/BVCore.hpp"
#include "engine/scene/Shapes.hpp"
#include "support/PresentationTest.hpp"

namespace bvkit {

class GameKitTest : public support::PresentationTest {
protected:
    /// The events of that type from now on.
    template <typename Event>
    std::vector<Event>& collect() {
        const auto events = std::make_shared<std::vector<Event>>();
        collecting_.push_back(
            host.runtime().loop().subscribe<Event>([events](const Event& event) { events->push_back(event); }));
        return *events;
    }

    template <typename Event>
    static auto phasesOf(const std::vector<Event>& events) {
        std::vector<decltype(Event::phase)> phases;
        for (const Event& event : events)
            phases.push_back(event.phase);
        return phases;
    }

    static auto IsAt(double x, double y, double tolerance = 1e-6) {
        return testing::FieldsAre(testing::DoubleNear(x, tolerance), testing::DoubleNear(y, tolerance));
    }

    void addBackdrop() { host.stage().add<engine::Rect>(Point{160, 240}, Size{320, 480}, Color{0.12, 0.09, 0.25}); }

private:
    std::vector<Subscription> collecting_;
};

}  // namespace bvkit
