/// Which full-screen ad is up. The interstitial and the rewarded placement each give way to the other.
#pragma once

#include <optional>
#include <string_view>

#include "bvkit/BVCore/Vocabulary.hpp"

namespace bvkit {

/// Clears by itself after a while, in case a network never reports that its ad has closed.
class OnScreenFlag {
public:
    OnScreenFlag(engine::Timers& timers, Milliseconds autocancel) : timers_(timers), autocancel_(autocancel) {}

    bool isSet() const { return reset_.isActive(); }
    void set() {
        clear();
        reset_ = timers_.after(autocancel_, [] {}, {.registered = false});
    }
    void clear() { reset_.cancel(); }

private:
    engine::Timers& timers_;
    Milliseconds autocancel_;
    engine::Timer reset_;
};

struct AdsOnScreen {
    explicit AdsOnScreen(engine::Timers& timers) : interstitial(timers, 15s), video(timers, 60s) {}

    /// The warning for a request that has to be ignored; nothing while the screen is free.
    std::optional<std::string_view> obstacle() const {
        if (interstitial.isSet()) return "BVAds :: WARNING :: Interstitial currently on screen, ignoring call";
        if (video.isSet()) return "BVAds :: WARNING :: Incentivized interstitial currently on screen, ignoring call";
        return std::nullopt;
    }

    OnScreenFlag interstitial;
    OnScreenFlag video;
};

}  // namespace bvkit
