/// The host without a display or a sound card, on a clock that moves only with its steps.
#pragma once

#include "engine/core/Clock.hpp"
#include "engine/render/Bitmap.hpp"
#include "host/Host.hpp"

namespace host {

class HeadlessHost : public Host {
public:
    /// Noon on 1 June 2026, UTC.
    static constexpr engine::Seconds kDefaultNow{1780315200};

    explicit HeadlessHost(const HostOptions& options, engine::Seconds now = kDefaultNow);

    /// One step of 1/60 s; nothing is drawn.
    void step();
    /// The fewest steps that cover `time`.
    void wait(engine::Milliseconds time);
    /// Moves the wall clock alone.
    void away(engine::Seconds time);

    // Each is delivered at once.
    void down(engine::Point at, engine::TouchId id = 1);
    void move(engine::Point to, engine::TouchId id = 1);
    void up(engine::Point at, engine::TouchId id = 1);
    void tap(engine::Point at);
    void back();

    /// Builds the draw list of the scene as it stands, without rasterising it.
    const engine::DrawList& buildDrawList();
    /// Builds it and rasterises it.
    const engine::DrawList& draw();
    engine::Bitmap screenshot();
    /// Made at the first call.
    engine::Renderer& renderer() { return window().renderer(); }

    static int stepsIn(engine::Milliseconds time);

private:
    engine::ManualClock& clock_;
};

}  // namespace host
