#include "bvkit/BVInteraction/BVInterAppCommunication.hpp"

#include "bvkit/BVAnalytics/BVAnalytics.hpp"
#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVInteraction/BVURLSchemeHandler.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/System.hpp"

namespace bvkit {

void BVInterAppCommunication::redirectTo(std::string_view id, const Json& data, const SecureOptions& options) const {
    if (const auto found = config_.find(id); found != config_.end()) redirectTo(found->second, data, options);
}

void BVInterAppCommunication::redirectTo(const TargetApplication& target, const Json& data,
                                         const SecureOptions& options) const {
    const std::string appName = services_.build.appName.value_or("");
    const Json record{{"bundleId", services_.build.bundleId.value_or("")}, {"appName", appName}, {"data", data}};
    if (!isRefused(BVURLSchemeHandler::buildURL(target.scheme, services_.dataAuth.secureData(record, options)))) return;
    services_.analytics.sendEventHit("BV-Cross Promotion", "Will open app : " + appName);
    BVStoreRedirector(services_.core).redirect(target.listing);
}

bool BVInterAppCommunication::isRefused(const std::string& url) const {
    try {
        return !services_.core.runtime.device().get<engine::System>().openUrl(url);
    } catch (const engine::Error& error) {
        services_.core.print(std::string("BVInterAppCommunication :: WARNING :: ") + error.what());
        return false;
    }
}

}  // namespace bvkit
