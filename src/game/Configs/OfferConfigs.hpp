/// The two free offers that real time refills.
#pragma once

#include "bvkit/BVEconomy/BVTrialsManager.hpp"
#include "game/BVConfig/BVCreditsConfig.hpp"

namespace game {

// Sets the limits of two refilling offers, each counted under its own key and credit; this one
// holds a single trial and waits 365 days for the next.
inline bvkit::BVTrialsConfig facebookOfferManagerConfig() {
    return {.key = "FacebookOfferManagerKey",
            .trialsCredit = std::string(kCreditFacebookOffer),
            .trialsForUpdate = 1,
            .maxTrials = 1,
            .updateTime = std::chrono::days(365)};
}

// Refill and maximum are both 3, so one period of a day can restore an offer that was used up.
inline bvkit::BVTrialsConfig videoOfferManagerConfig() {
    return {.key = "VideoOfferManagerKey",
            .trialsCredit = std::string(kCreditVideoOffer),
            .trialsForUpdate = 3,
            .maxTrials = 3,
            .updateTime = std::chrono::days(1)};
}

}  // namespace game
