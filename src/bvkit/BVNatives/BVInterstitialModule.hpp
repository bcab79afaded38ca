/// The contract of interstitial modules from before the mediation. No placement uses it.
#pragma once

#include <functional>
#include <string>

#include "bvkit/BVCore/Vocabulary.hpp"

namespace bvkit {

/// Every operation does nothing until it is overridden, so this is also the template for a new module.
class BVInterstitialModule {
public:
    using LoadedCallback = std::function<void(bool loaded)>;

    virtual ~BVInterstitialModule() = default;

    virtual void init(const Json& /*networkParams*/, Callback /*didClick*/, Callback /*didClose*/) {}
    virtual void showInterstitial(const std::string& /*screen*/, LoadedCallback) {}
    virtual void cacheScreen(const std::string& /*screen*/) {}
    virtual void interstitialEnabled(bool) {}
    /// The older name of the same switch.
    void adsEnabled(bool enabled) { interstitialEnabled(enabled); }
};

}  // namespace bvkit
