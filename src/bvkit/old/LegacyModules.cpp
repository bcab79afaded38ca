/*
 * Registers factories with the core's loader, so that a module is built only when something
 * requires it. `define` covers modules that are made from references alone, `lend` covers services
 * that already exist, and the remaining ones get their own lambdas because they also copy
 * configuration. Services are captured by reference and must therefore outlive the loader's use of
 * them, whereas the `LegacyServices` struct itself is needed only during the call.
 */
#include "bvkit/old/LegacyModules.hpp"

#include <memory>
#include <string>
#include <string_view>

#include "bvkit/BVAnalytics/BVAnalytics.hpp"
#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVCore/BVTransition.hpp"
#include "bvkit/BVEconomy/BVProductsDB.hpp"
#include "bvkit/old/BVAnalyticsV1.hpp"
#include "bvkit/old/BVFBV1.hpp"
#include "bvkit/old/BVFBV2.hpp"
#include "bvkit/old/BVProductsDBV1.hpp"
#include "bvkit/old/BVStyleV1.hpp"
#include "bvkit/old/BVTransitionV1.hpp"
#include "bvkit/old/BVTrialsManagerV1.hpp"
#include "bvkit/old/BVTwitterV1.hpp"

namespace bvkit {
namespace {

/// The module is made from `lent` at its first request. A name with a version is one of the legacy folder.
template <typename Module, typename... Lent>
void define(BVCore& core, std::string_view name, Lent&... lent) {
    // The dash decides the folder: "BVTransition-v1" goes under `kLegacyFolder`, "BVTransition"
    // under `libPath`. The lambda refers to the lent objects themselves, not to the parameters, so
    // it stays valid after this function returns.
    const bool versioned = name.find('-') != std::string_view::npos;
    std::string path = versioned ? std::string(BVRequire::kLegacyFolder) : core.config.libPath;
    core.loader.define<Module>(path.append(name), [&lent...] { return std::make_shared<Module>(lent...); });
}

/// For a current version that the library has already made, and owns.
template <typename Service>
void lend(BVCore& core, std::string_view name, Service& service) {
    // The empty deleter lets the loader hold a shared pointer without ever destroying the service,
    // which belongs to someone else.
    core.loader.define<Service>(core.config.libPath + std::string(name),
                                [&service] { return std::shared_ptr<Service>(&service, [](Service*) {}); });
}

/// The library itself defines the current social client.
void defineSocialClients(const LegacyServices& services) {
    BVCore& core = services.core;
    BVAnalytics& analytics = services.analytics;
    const FBServices lent{core, services.settings, analytics};
    const std::string old(BVRequire::kLegacyFolder);
    const std::string protocol = old + "ExternalLibraries.Twitter-v1";

    // `fb` is copied into each lambda, because the configuration that `services` refers to need
    // not exist any more when the module is loaded.
    core.loader.define<BVFBV1>(
        old + "BVFB-v1", [lent, fb = services.fb] { return std::make_shared<BVFBV1>(lent.core, lent.settings, fb); });
    core.loader.define<BVFBV2>(old + "BVFB-v2",
                               [lent, fb = services.fb] { return std::make_shared<BVFBV2>(lent, fb); });

    core.loader.define<BVTwitter>(core.config.libPath + "BVTwitter", [&core, &analytics, config = services.twitter] {
        return std::make_shared<BVTwitter>(core, analytics, config);
    });
    core.loader.define<TwitterV1>(
        protocol, [&core, url = services.twitter.apiUrl] { return std::make_shared<TwitterV1>(core, url); });
    core.loader.define<BVTwitterV1>(old + "BVTwitter-v1", [&core, &analytics, &store = services.store, protocol,
                                                           config = services.twitter] {
        // The protocol is required inside the factory, so it is loaded together with the first
        // BVTwitter-v1 and not while the modules are being defined.
        return std::make_shared<BVTwitterV1>(core, store, analytics, *core.loader.require<TwitterV1>(protocol), config);
    });
}

}  // namespace

void defineLegacyModules(const LegacyServices& services) {
    BVCore& core = services.core;

    lend(core, "BVAnalytics", services.analytics);
    define<BVAnalyticsV1>(core, "BVAnalytics-v1", core);

    defineSocialClients(services);

    define<BVTransition>(core, "BVTransition", core.runtime.tweens());
    define<BVTransitionV1>(core, "BVTransition-v1", core.runtime.tweens());

    define<BVProductsDB>(core, "BVProductsDB", core, services.credits);
    define<BVProductsDBV1>(core, "BVProductsDB-v1", core, services.credits);

    lend(core, "BVStyle", services.ui.style);
    // Written out instead of using `define`, which would keep only references: `ui` and the
    // stylesheet have to be copied.
    core.loader.define<BVStyleV1>(
        std::string(BVRequire::kLegacyFolder) + "BVStyle-v1",
        [ui = services.ui, sheet = services.style] { return std::make_shared<BVStyleV1>(ui, sheet); });

    // The plain name gives the `Factory`, while the versioned name gives the manager itself.
    define<BVTrialsManager::Factory>(core, "BVTrialsManager", core, services.settings, services.credits);
    define<BVTrialsManagerV1>(core, "BVTrialsManager-v1", core, services.settings, services.credits);
}

}  // namespace bvkit
