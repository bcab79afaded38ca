/// The one way by which earned guests reach the balance, so that the run's counter follows.
#pragma once

#include <string_view>

#include "bvkit/BVStorage/BVSettingsFile.hpp"

namespace bvkit {
class BVCredits;
}

namespace game {

class Ledger {
public:
    Ledger(bvkit::BVCredits& credits, bvkit::BVSettingsFile& settings) : credits_(credits), settings_(settings) {}

    double guests() const;
    /// Adds to the balance, which is saved as `when` says, and to the guests of the run, which wait for the next save.
    void earnGuests(double amount, bvkit::Save when = bvkit::Save::Deferred);
    /// Adds to a counter in the settings.
    void count(std::string_view key, double amount = 1, bvkit::Save when = bvkit::Save::Deferred);

    /// Keeps guests that a reward has promised under `key` in the settings, saved at once, until `payOwed`.
    void owe(std::string_view key, double amount);
    /// Earns what is owed under `key`, and saves it together with the counters; nothing when nothing is owed.
    void payOwed(std::string_view key);

private:
    bvkit::BVCredits& credits_;
    bvkit::BVSettingsFile& settings_;
};

}  // namespace game
