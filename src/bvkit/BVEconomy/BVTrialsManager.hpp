/// A credit that real time tops up: each whole period adds a step, between a minimum and a maximum. It refills only
/// when it is asked to `check`.
#pragma once

#include <string>

#include "bvkit/BVEconomy/BVCredits.hpp"
#include "engine/core/Time.hpp"

namespace bvkit {

struct BVTrialsConfig {
    /// The settings key of the saved state; managers with one key share it.
    std::string key = "kTrialsManagerDefaultKey";
    std::string trialsCredit;
    /// A negative step drains the credit.
    double trialsForUpdate = 1;
    double maxTrials = 50;
    double minTrials = 0;
    engine::Seconds updateTime{10};
};

class BVTrialsManager {
public:
    struct TimeCheck {
        /// The clock stands before the last update.
        bool isNegative;
        engine::Seconds absoluteDifference;
        engine::Seconds difference;
    };

    /// What the loader gives for this component's name, since a game may have several managers.
    class Factory {
    public:
        Factory(BVCore& core, BVSettingsFile& settings, BVCredits& credits)
            : core_(core), settings_(settings), credits_(credits) {}

        BVTrialsManager create(BVTrialsConfig config) const { return {core_, settings_, credits_, std::move(config)}; }

    private:
        BVCore& core_;
        BVSettingsFile& settings_;
        BVCredits& credits_;
    };

    BVTrialsManager(BVCore& core, BVSettingsFile& settings, BVCredits& credits, BVTrialsConfig config);

    /// Starts the first period, unless one was started before.
    void init();
    /// Adds the steps of the whole periods that have passed; the rest of a period is dropped.
    void check(Save when = Save::Now);
    /// Adds that many steps, and leaves the balance within its bounds.
    void update(double times = 1, Save when = Save::Now);
    /// With `shouldFix`, a period that lies in the future starts again from now.
    TimeCheck checkForNegativeTime(bool shouldFix);

    /// Whole seconds since the epoch; now, when none is saved.
    double getLastUpdateTime() const;
    /// Negative once a period has passed.
    engine::Seconds timeToUpdate() const { return config_.updateTime - sinceLastUpdate(); }
    /// By the rate alone, without the time that has passed; infinite for a balance that the steps lead away from.
    engine::Seconds timeToTrials(double target) const;
    engine::Seconds timeToMinTrials() const { return timeToTrials(config_.minTrials); }
    engine::Seconds timeToMaxTrials() const { return timeToTrials(config_.maxTrials); }
    engine::Seconds timeToFullTrials() const { return timeToMaxTrials(); }

    double getCurrentTrials() const { return credits_.getCredits(config_.trialsCredit); }
    double addCurrentTrials(double amount) { return credits_.addCredits(config_.trialsCredit, amount); }
    double getMaxTrials() const { return config_.maxTrials; }
    bool isMaxed() const { return getCurrentTrials() >= config_.maxTrials; }
    bool isMin() const { return getCurrentTrials() <= config_.minTrials; }

    double getTrialsForUpdate() const { return config_.trialsForUpdate; }
    void setTrialsForUpdate(double step) { config_.trialsForUpdate = step; }
    engine::Seconds getUpdateTime() const { return config_.updateTime; }
    void setUpdateTime(engine::Seconds period) { config_.updateTime = period; }

private:
    std::optional<double> savedUpdateTime() const;
    engine::Seconds sinceLastUpdate() const;
    /// At the bound towards which the steps lead.
    bool isSaturated() const;
    void restartPeriod(Save when);

    BVCore& core_;
    BVSettingsFile& settings_;
    BVCredits& credits_;
    BVTrialsConfig config_;
};

}  // namespace bvkit
