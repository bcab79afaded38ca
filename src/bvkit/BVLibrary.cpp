#include "bvkit/BVLibrary.hpp"

#include "bvkit/BVLibraryConfig.hpp"

namespace bvkit {

BVLibrary::BVLibrary(engine::Runtime& runtime, const BVLibraryConfig& config) : core_(runtime, config.configBV) {
    tableToDisk_ = std::make_unique<BVTableToDisk>(core_, config.tableToDisk);
    settings_ = std::make_unique<BVSettingsFile>(core_, *tableToDisk_, config.settings);
}

BVLibrary::~BVLibrary() {
    // What is on the stage may use any service as it goes, so it goes first.
    core_.runtime.clear();
    core_.loader.unloadAll();
}

}  // namespace bvkit
