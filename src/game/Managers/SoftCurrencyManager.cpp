/*
 * Posts the guest count as an achievement event at once on request and every second by a named
 * timer, which is stopped by the same name.
 */
#include "game/Managers/SoftCurrencyManager.hpp"

#include "game/Managers/Ledger.hpp"
#include "game/Signals.hpp"

namespace game {
namespace {

constexpr std::string_view kAutoUpdate = "kAutoUpdate";

}  // namespace

void SoftCurrencyManager::post() {
    notify(kAchievementEvent, "AmountGuests", ledger_.guests());
}

void SoftCurrencyManager::startAutoUpdate() {
    startTimer(
        kAutoUpdate, 1s, [this] { post(); }, kEndless);
}

void SoftCurrencyManager::stopAutoUpdate() {
    stopTimer(kAutoUpdate);
}

}  // namespace game
