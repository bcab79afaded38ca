/// The first timed refill: one credit for the whole application. Unlike in `BVTrialsManager`, the time that the credit
/// spends full counts for the next check, and a balance above the maximum stays.
#pragma once

#include <optional>
#include <string>

#include "bvkit/BVEconomy/BVTrialsManager.hpp"

namespace bvkit {

struct BVTrialsConfigV1 {
    std::string trialsCredit;
    double trialsForUpdate = 1;
    double maxTrials = 50;
    engine::Seconds updateTime{10};
};

/// Everything else throws before the first `init`.
class BVTrialsManagerV1 {
public:
    BVTrialsManagerV1(BVCore& core, BVSettingsFile& settings, BVCredits& credits);

    /// Starts the first period, unless one was started before. Throws without the name of a credit.
    void init(const BVTrialsConfigV1& config);
    /// Adds the steps of the whole periods that have passed; the rest of a period is dropped.
    void check();
    /// Adds that many steps, up to the maximum.
    void update(double multipleUpdates = 1);

    /// Negative once a period has passed.
    engine::Seconds timeToUpdate() const;
    bool isMaxed() const;
    /// By the rate alone, without the time that has passed.
    engine::Seconds timeToFullTrials() const;

private:
    const BVTrialsManager& refill() const;

    BVCore& core_;
    BVSettingsFile& settings_;
    BVCredits& credits_;
    std::optional<BVTrialsManager> refill_;
};

}  // namespace bvkit
