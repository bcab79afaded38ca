/*
 * Reads the stored balances into a map once, adds the configured starting ones that are missing,
 * and from then on answers from the map. Adding and removing both end in `setCredits`, so its
 * check for finite quantities covers them too. A save writes the whole map, whichever balance
 * changed.
 */
#include "bvkit/BVEconomy/BVCredits.hpp"

#include <cmath>

#include <fmt/format.h>

#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVStorage/RecordShape.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToDisk.hpp"
#include "engine/core/Numbers.hpp"

namespace bvkit {
namespace {

/// A text that spells a number counts as that number; any other value is no balance.
Balances readBalances(Json record, BVTableToDisk& store) {
    Balances balances;
    for (const auto& [name, value] : record.items()) {
        if (value.is_number()) {
            balances[name] = value.get<double>();
        } else if (const auto spelled = engine::toNumber(value.is_string() ? value.get<std::string>() : "")) {
            balances[name] = *spelled;
            // The record is corrected as well, so that the type check below meets a number where a
            // text spelled one.
            value = *spelled;
        }
    }
    reportWrongTypes(store, BVCredits::kFileName, record, {{"*", 0}});
    return balances;
}

}  // namespace

BVCredits::BVCredits(BVCore& core, BVTableToDisk& store, const std::optional<BVCreditsConfig>& defaults)
    : errors_(core.errors),
      store_(store),
      balances_(readBalances(store.readObject(kFileName), store)),
      suspendOrExit_(core.onSuspendOrExit([this] { saveCredits(); })) {
    if (!defaults) {
        core.print("WARNING : BVCredits : init - BVCreditsConfig not found!");
        return;
    }
    // `insert` leaves existing names alone: a default of 100 does not replace a stored 30, nor a
    // stored 0. A deleted credit that has a default gets it back at the next start.
    balances_.insert(defaults->begin(), defaults->end());
    saveCredits();
}

double BVCredits::getCredits(std::string_view name) const {
    const auto found = balances_.find(name);
    return found == balances_.end() ? 0 : found->second;
}

void BVCredits::setCredits(std::string_view name, double quantity, Save when) {
    if (!std::isfinite(quantity)) {
        errors_.sendErrorHit(fmt::format("BVCredits: setCredits - '{}' would be {}; it stays {}", name, quantity,
                                         engine::toText(getCredits(name))));
        return;
    }
    balances_[std::string(name)] = quantity;
    if (when == Save::Now) saveCredits();
}

double BVCredits::addCredits(std::string_view name, double quantity, Save when) {
    const double balance = getCredits(name) + quantity;
    setCredits(name, balance, when);
    return balance;
}

double BVCredits::removeCredits(std::string_view name, double quantity, Save when) {
    // There is no lower bound: removing 5 from a balance of 3 leaves -2.
    return addCredits(name, -quantity, when);
}

void BVCredits::deleteCredits(std::string_view name, Save when) {
    // The name leaves the map altogether, so `getCredits` gives 0 for it and the next save drops
    // it from the file.
    balances_.erase(std::string(name));
    if (when == Save::Now) saveCredits();
}

void BVCredits::saveCredits() {
    store_.write(Json(balances_), kFileName);
}

}  // namespace bvkit
