#include "bvkit/BVLibrary.hpp"

#include "bvkit/BVAudio/BVAudio.hpp"
#include "bvkit/BVI18n/BVI18n.hpp"
#include "bvkit/BVLibraryConfig.hpp"

namespace bvkit {

BVLibrary::BVLibrary(engine::Runtime& runtime, const BVLibraryConfig& config) : core_(runtime, config.configBV) {
    tableToDisk_ = std::make_unique<BVTableToDisk>(core_, config.tableToDisk);
    settings_ = std::make_unique<BVSettingsFile>(core_, *tableToDisk_, config.settings);
    i18n_ = std::make_unique<BVI18n>(core_, config.i18n);
    audio_ = std::make_unique<BVAudio>(core_, *settings_);
}

BVLibrary::~BVLibrary() {
    // What is on the stage may use any service as it goes, so it goes first.
    core_.runtime.clear();
    core_.loader.unloadAll();
}

}  // namespace bvkit
