/// Every balance of the player, by name. Memory is the truth; the file follows at each saving write, and at suspend
/// and exit.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "bvkit/BVStorage/BVSettingsFile.hpp"

namespace bvkit {

/// Credit name to quantity.
using Balances = std::map<std::string, double, std::less<>>;

/// The starting balances.
using BVCreditsConfig = Balances;

/// Balances may be fractional and have no bounds, but are always finite: a change to infinity or NaN is reported and
/// leaves the balance as it was.
class BVCredits {
public:
    static constexpr std::string_view kFileName = "BVCreditsFile.json";

    BVCredits(BVCore& core, BVTableToDisk& store, const std::optional<BVCreditsConfig>& defaults);
    BVCredits(const BVCredits&) = delete;
    BVCredits& operator=(const BVCredits&) = delete;

    /// 0 for a name that was never written.
    double getCredits(std::string_view name) const;
    void setCredits(std::string_view name, double quantity, Save when = Save::Now);
    // These give the new balance.
    double addCredits(std::string_view name, double quantity = 1, Save when = Save::Now);
    double removeCredits(std::string_view name, double quantity = 1, Save when = Save::Now);
    void deleteCredits(std::string_view name, Save when = Save::Now);

    void saveCredits();

    const Balances& balances() const { return balances_; }

private:
    ErrorSink& errors_;
    BVTableToDisk& store_;
    Balances balances_;
    engine::Subscription suspendOrExit_;
};

}  // namespace bvkit
