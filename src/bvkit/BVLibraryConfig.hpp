// A game's configuration of the library: one record for each service that takes one.
#pragma once

#include "bvkit/BVCore/BVConfig.hpp"
#include "bvkit/BVI18n/BVI18nConfig.hpp"
#include "bvkit/BVStorage/BVSettingsFile.hpp"
#include "bvkit/BVStorage/BVTableToDisk.hpp"

namespace bvkit {

struct BVLibraryConfig {
    BVConfig configBV;
    BVTableToDiskConfig tableToDisk;
    BVSettingsConfig settings;
    BVI18nConfig i18n;
};

}  // namespace bvkit
