/// What a game tells the ads service.
#pragma once

#include <string>

#include "bvkit/BVCore/BVConfigSelectorByStore.hpp"

namespace bvkit {

struct BVAdsConfig {
    /// The ad-server configuration of each store: a web address or a local file.
    PerStore<std::string> url;
    /// The credit that switches banners and interstitials off while it is above 0.
    std::string noAdsCredit;
    std::string removeAdsProductName;
    bool disableDummyOnSimulator = false;
    /// What a tap on a drawn ad opens.
    std::string website;
    /// The maker's account number at the one network that takes it from the build.
    std::string publisherId;
};

}  // namespace bvkit
