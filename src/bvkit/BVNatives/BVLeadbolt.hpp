/// An ad network with the older contract. Without its plug-in it does nothing.
#pragma once

#include "bvkit/BVNatives/BVInterstitialModule.hpp"

namespace engine {
class LegacyAdPlugin;
}

namespace bvkit {

class BVCore;

class BVLeadbolt final : public BVInterstitialModule {
public:
    explicit BVLeadbolt(BVCore& core);

    /// Only the first call counts, even when it throws for want of an "appId". The callbacks are never called.
    void init(const Json& networkParams, Callback didClick, Callback didClose) override;
    void showInterstitial(const std::string& screen, LoadedCallback callback) override;
    void cacheScreen(const std::string& screen) override;
    void interstitialEnabled(bool enabled) override;

private:
    BVCore& core_;
    engine::LegacyAdPlugin* plugin_;
    bool started_ = false;
    LoadedCallback loaded_;
    Lifetime lifetime_;
};

}  // namespace bvkit
