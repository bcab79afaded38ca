/*
 * Turns touches into taps and keeps their recent number in a ring of samples, from which the tap
 * income learns the pace.
 */
#include "game/Managers/TapManager.hpp"

#include <numeric>

#include "engine/scene/Shapes.hpp"
#include "game/Managers/Economy.hpp"

namespace game {

TapManager::TapManager(Economy& economy, TappedHouse& house)
    : BVGameObject(economy.core), economy_(economy), house_(house) {
    const auto catcher = add<engine::Rect>(core().screen.center(), core().screen.size());
    catcher->setVisible(false);
    catcher->setHitTestable(true);
}

void TapManager::onStart() {
    keepUntilStop(onTouch.subscribe([this](const TouchEvent& touch) {
        // Only the start of a touch counts, so a held or dragged finger makes one tap.
        if (touch.phase == TouchPhase::Began) tap(touch.position);
        return true;
    }));
    startTimer(
        kDeltaTimeUpdateTapCount, [this] { updateTapCount(); }, kEndless);
}

void TapManager::tap(Point position) {
    engine::call(judge_);
    notify(kTapHouse);
    // The setting governs the animation and the label alone; the tap is announced and counted
    // either way.
    if (economy_.settings.readBool(keys::kSpecialEffectsEnabled, true)) {
        house_.setTapAnimation();
        notify(kShowLabel, {.position = position});
    }
    economy_.ledger.count(keys::kTimelineTaps);
    ++tapsInSample_;
}

void TapManager::updateTapCount() {
    // Overwrites the oldest sample, so the sum covers just the window. Slots not yet filled count
    // as zero, which makes the pace climb gradually at first.
    tapsPerDeltaTime_[cursor_] = std::exchange(tapsInSample_, 0);
    cursor_ = (cursor_ + 1) % kNumDeltaTimes;
    const int taps = std::accumulate(tapsPerDeltaTime_.begin(), tapsPerDeltaTime_.end(), 0);
    economy_.tap.setTapFrequency(taps / kDeltaTimeTotalTapCount.count());
}

}  // namespace game
