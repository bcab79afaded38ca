/*
 * Creates the frame-rate overlay on request and binds two keys to the engine's draw modes. Both
 * are made once: a later request for the overlay gives back the first group and ignores its
 * parameters, and the kept key subscription turns a second binding away.
 */
#include "bvkit/BVCore/BVDebug.hpp"

#include <memory>

#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVCore/FPSOverlay.hpp"
#include "engine/scene/Stage.hpp"

namespace bvkit {
namespace {

using engine::DrawMode;
using engine::KeyEvent;

/// Long enough for the first screen to be on the stage, under the overlay.
constexpr auto kOverlayDelay = 200ms;

}  // namespace

BVDebug::BVDebug(BVCore& core) : core_(core), timers_(core.runtime.timers()) {}

Ref<engine::Group> BVDebug::showFPS(const FPSOverlayParams& params) {
    if (!overlay_) {
        overlay_ = std::make_shared<FPSOverlay>(core_, params);
        timers_.startTimer(kOverlayDelay, [this] { core_.runtime.stage().insert(overlay_); });
    }
    return overlay_;
}

void BVDebug::addDebugToggles(const DebugToggleParams& params) {
    if (!core_.config.debug || keys_) return;
    const bool android = core_.platform.android;
    const std::string wireframe = params.wireframe.value_or(android ? "volumeUp" : "v");
    const std::string hybrid = params.physicsHybrid.value_or(android ? "volumeDown" : "n");
    engine::Runtime& runtime = core_.runtime;
    keys_ = runtime.onKey.subscribe([&runtime, wireframe, hybrid](const KeyEvent& key) {
        // Acts on release, so holding a key down switches once. Any other key gives false.
        if (key.phase != KeyEvent::Phase::Up || (key.keyName != wireframe && key.keyName != hybrid)) return false;
        const DrawMode mode = key.keyName == wireframe ? DrawMode::Wireframe : DrawMode::Hybrid;
        // The key of the current mode leads back to normal, while the other key switches straight
        // across: Wireframe to Hybrid, for example.
        runtime.setDrawMode(runtime.drawMode() == mode ? DrawMode::Normal : mode);
        return true;
    });
}

}  // namespace bvkit
