/*
 * Books earned guests in the balance and the run's counter together, and holds promised guests in
 * the settings until they are paid.
 */
#include "game/Managers/Ledger.hpp"

#include "game/BVConfig/BVCreditsConfig.hpp"
#include "game/SettingsKeys.hpp"

namespace game {

double Ledger::guests() const {
    return credits_.getCredits(kCreditSoftCurrency);
}

void Ledger::earnGuests(double amount, bvkit::Save when) {
    credits_.addCredits(kCreditSoftCurrency, amount, when);
    count(keys::kTimelineGuests, amount);
}

void Ledger::count(std::string_view key, double amount, bvkit::Save when) {
    settings_.write(key, settings_.readNumber(key, 0) + amount, when);
}

void Ledger::owe(std::string_view key, double amount) {
    // Debts under one key add up: 100 and then 50 are paid as 150.
    count(key, amount, bvkit::Save::Now);
}

void Ledger::payOwed(std::string_view key) {
    const std::optional<double> owed = settings_.readNumber(key);
    if (!owed) return;
    earnGuests(*owed, bvkit::Save::Now);
    // Clearing the key keeps a later call from paying again.
    settings_.write(key, nullptr);
}

}  // namespace game
