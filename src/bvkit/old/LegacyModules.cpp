#include "bvkit/old/LegacyModules.hpp"

#include <memory>
#include <string>
#include <string_view>

#include "bvkit/BVAnalytics/BVAnalytics.hpp"
#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVCore/BVTransition.hpp"
#include "bvkit/BVEconomy/BVProductsDB.hpp"
#include "bvkit/old/BVAnalyticsV1.hpp"
#include "bvkit/old/BVProductsDBV1.hpp"
#include "bvkit/old/BVTransitionV1.hpp"

namespace bvkit {
namespace {

/// The module is made from `lent` at its first request. A name with a version is one of the legacy folder.
template <typename Module, typename... Lent>
void define(BVCore& core, std::string_view name, Lent&... lent) {
    const bool versioned = name.find('-') != std::string_view::npos;
    std::string path = versioned ? std::string(BVRequire::kLegacyFolder) : core.config.libPath;
    core.loader.define<Module>(path.append(name), [&lent...] { return std::make_shared<Module>(lent...); });
}

/// For a current version that the library has already made, and owns.
template <typename Service>
void lend(BVCore& core, std::string_view name, Service& service) {
    core.loader.define<Service>(core.config.libPath + std::string(name),
                                [&service] { return std::shared_ptr<Service>(&service, [](Service*) {}); });
}

}  // namespace

void defineLegacyModules(const LegacyServices& services) {
    BVCore& core = services.core;

    lend(core, "BVAnalytics", services.analytics);
    define<BVAnalyticsV1>(core, "BVAnalytics-v1", core);

    define<BVTransition>(core, "BVTransition", core.runtime.tweens());
    define<BVTransitionV1>(core, "BVTransition-v1", core.runtime.tweens());

    define<BVProductsDB>(core, "BVProductsDB", core, services.credits);
    define<BVProductsDBV1>(core, "BVProductsDB-v1", core, services.credits);
}

}  // namespace bvkit
