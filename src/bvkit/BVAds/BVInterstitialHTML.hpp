/// An interstitial of the older contract: an HTML ad from a web address, shown in the device's web popup.
#pragma once

#include <functional>
#include <string>

#include "bvkit/BVCore/BVTimer.hpp"
#include "bvkit/BVNatives/BVInterstitialModule.hpp"
#include "engine/net/HttpClient.hpp"

namespace bvkit {

class BVCore;

class BVInterstitialHTML final : public BVInterstitialModule {
public:
    /// In the temporary directory, the only one whose files the ad may load.
    static constexpr const char* kAdFile = "interstitialHTML.html";

    explicit BVInterstitialHTML(BVCore& core);
    ~BVInterstitialHTML() override { remove(); }

    /// Reads "requestUrl", "requestType" and "requestParams".
    void init(const Json& networkParams, Callback didClick, Callback didClose) override;
    /// A cached ad is shown again and again.
    void showInterstitial(const std::string& screen, LoadedCallback loaded) override;
    void cacheScreen(const std::string& screen) override;
    void interstitialEnabled(bool enabled) override { enabled_ = enabled; }

private:
    /// `done` learns whether an ad is in the file now.
    void download(std::function<void(bool)> done);
    void display();
    bool onUrlRequest(const std::string& url);
    void close(const Callback& callback);
    void remove();

    BVCore& core_;
    engine::HttpRequest request_;
    Callback didClick_;
    Callback didClose_;
    bool cached_ = false;
    bool enabled_ = true;
    Ref<engine::Node> view_;
    TimerControls timers_;
    Lifetime lifetime_;
};

}  // namespace bvkit
