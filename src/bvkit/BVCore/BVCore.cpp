/*
 * Sets up the shared services around the engine's runtime and takes them down again. It also
 * offers wrappers for system events and for work that may throw.
 */
#include "bvkit/BVCore/BVCore.hpp"

#include "bvkit/BVCore/BVTransitionImproved.hpp"
#include "engine/core/CallStack.hpp"
#include "engine/core/Clock.hpp"
#include "engine/device/Device.hpp"
#include "engine/render/Display.hpp"

namespace bvkit {

using engine::SystemEvent;

// Members are initialised in the order of their declaration, so `runtime` and `config` must be
// declared before the members that are built from them here.
BVCore::BVCore(engine::Runtime& engineRuntime, BVConfig configBV)
    : runtime(engineRuntime),
      config(std::move(configBV)),
      platform(BVPlatform::of(runtime.device().info)),
      screen(BVScreenDimensions::of(runtime.display().visibleBounds(), runtime.device().info.model)),
      storeSelector(config.store),
      loader(runtime.log(), config.redirections),
      transitionImproved_(std::make_unique<BVTransitionImproved>(runtime)) {}

BVCore::~BVCore() {
    // The runtime is cleared while the modules are still loaded and the members still exist.
    runtime.clear();
    loader.unloadAll();
}

std::string_view BVCore::libAsset(std::string_view file) {
    // The view points into the string kept in `libAssets_`, not into the temporary, and asking for
    // the same file again finds the stored one.
    return *libAssets_.insert(config.libAssetsFolder + std::string(file)).first;
}

double BVCore::epochSeconds() const {
    return runtime.clock().epochSeconds();
}

Subscription BVCore::onSuspendOrExit(Callback listener) {
    return runtime.loop().subscribe<SystemEvent>([listener = std::move(listener)](const SystemEvent& event) {
        if (event.isSuspendOrExit()) listener();
    });
}

Subscription BVCore::onResume(Callback listener) {
    return runtime.loop().subscribe<SystemEvent>([listener = std::move(listener)](const SystemEvent& event) {
        if (event.type == SystemEvent::Type::Resume) listener();
    });
}

bool BVCore::safeCall(const Callback& work) {
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        const std::string message = error.what();
        runtime.loop().report(
            {.errorMessage = message, .stackTrace = message + '\n' + engine::callStack(), .safeCall = true});
        return false;
    }
}

}  // namespace bvkit
