/// Tells the loader about the earlier versions of components, and about the current ones under their plain names.
#pragma once

#include "bvkit/BVContents/Presentation.hpp"

namespace bvkit {

class BVAnalytics;
class BVCore;
class BVCredits;
class BVSettingsFile;
class BVTableToDisk;
class Stylesheet;
struct BVFBConfig;
struct BVTwitterConfig;

/// What the modules are lent when they are loaded.
struct LegacyServices {
    BVCore& core;
    BVCredits& credits;
    BVAnalytics& analytics;
    BVSettingsFile& settings;
    BVTableToDisk& store;
    Presentation ui;
    // These three are copied.
    const Stylesheet& style;
    const BVFBConfig& fb;
    const BVTwitterConfig& twitter;
};

/// Nothing is made until it is asked for: `loader.require<BVTransitionV1>("bvkit.BVTransition-v1")`.
void defineLegacyModules(const LegacyServices& services);

}  // namespace bvkit
