#include "bvkit/BVLibrary.hpp"

#include "bvkit/BVLibraryConfig.hpp"

namespace bvkit {

BVLibrary::BVLibrary(engine::Runtime& runtime, const BVLibraryConfig& config) : core_(runtime, config.configBV) {}

BVLibrary::~BVLibrary() {
    // What is on the stage may use any service as it goes, so it goes first.
    core_.runtime.clear();
    core_.loader.unloadAll();
}

}  // namespace bvkit
