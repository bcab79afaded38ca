#include "game/StartUp/Fiestora.hpp"

#include "bvkit/BVLibrary.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/System.hpp"
#include "game/BVConfig/LibraryConfig.hpp"

namespace game {

Fiestora::Fiestora(engine::Runtime& runtime) : runtime_(runtime) {
    library_ = std::make_unique<bvkit::BVLibrary>(runtime, libraryConfig(runtime.settings()));

    auto& system = runtime.device().get<engine::System>();
    system.setStatusBarHidden(true);
    system.setIdleTimer(false);
}

Fiestora::~Fiestora() {
    // The screens use the managers as they go, so they go first.
    runtime_.clear();
}

}  // namespace game
