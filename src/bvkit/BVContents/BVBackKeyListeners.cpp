/*
 * Listens for key events from construction on and, when the back key is released, calls the first
 * entry of an ordered list unless a live lock holds it back. An entry is found again by its id,
 * since its place shifts as others come and go. Locks are kept in a list of their own, so taking
 * one leaves the listeners and their order untouched.
 */
#include "bvkit/BVContents/BVBackKeyListeners.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "bvkit/BVCore/BVGameObject.hpp"
#include "bvkit/BVI18n/BVI18n.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/Dialogs.hpp"

namespace bvkit {

BackKeyTracker::BackKeyTracker(const BVGameObject& owner) : BackKeyTracker(owner.lifetime()) {}

std::string BackKeyTracker::describe() const {
    return owner_ ? fmt::format("object: {}", fmt::ptr(owner_)) : fmt::format("\"{}\"", name_);
}

BVBackKeyListeners::BVBackKeyListeners(BVCore& core, const BVI18n& i18n)
    : core_(core),
      i18n_(i18n),
      keys_(core.runtime.onKey.subscribe([this](const engine::KeyEvent& event) { return handle(event); })) {}

bool BVBackKeyListeners::handle(const engine::KeyEvent& event) {
    const bool isBackKey = event.keyName == "back" || (event.keyName == "b" && core_.platform.simulator);
    if (!isBackKey || event.phase != engine::KeyEvent::Phase::Up) return false;
    // The release counts as handled even when a lock or an empty list means that nothing is
    // called.
    if (!listeners_.empty() && !isLocked()) engine::call(listeners_.front().listener);
    return true;
}

Subscription BVBackKeyListeners::insertBackKeyListener(Callback listener, int index) {
    // With three listeners, index 1 gives position 0 and index 9 gives 3, the end; 0 and below
    // also give 0.
    const int position = std::clamp(index - 1, 0, static_cast<int>(listeners_.size()));
    // Ids count up from 1, so none equals the 0 that exit alerts share.
    listeners_.insert(listeners_.begin() + position, {++lastId_, std::move(listener)});
    return Subscription(lifetime_.guard([this, id = lastId_] { remove(id); }));
}

Subscription BVBackKeyListeners::addBackKeyListener(Callback listener) {
    removeBackKeyListener();
    return insertBackKeyListener(std::move(listener));
}

void BVBackKeyListeners::insertConfirmExit(std::size_t position) {
    listeners_.insert(listeners_.begin() + std::ptrdiff_t(position), {kConfirmExit, [this] { confirmExitApp(); }});
}

void BVBackKeyListeners::remove(int id) {
    // The entry may be gone already, since addBackKeyListener empties the list while older
    // subscriptions may still be held.
    const auto found = std::ranges::find(listeners_, id, &Entry::id);
    if (found != listeners_.end()) listeners_.erase(found);
}

void BVBackKeyListeners::confirmExitApp() {
    // A second request while the alert is open does nothing.
    if (std::exchange(openedConfirmExitAlert_, true)) return;
    constexpr int kConfirmButton = 1;
    core_.runtime.device().get<engine::Dialogs>().showAlert(
        {.title = i18n_.t("BVBackKeyListenerExitTitle"),
         .message = i18n_.t("BVBackKeyListenerExitDescription"),
         .buttons = {i18n_.t("BVBackKeyListenerConfirmExit"), i18n_.t("BVBackKeyListenerCancelExit")}},
        lifetime_.guard([this](int button) {
            openedConfirmExitAlert_ = false;
            if (button == kConfirmButton) core_.runtime.requestExit();
        }));
}

void BVBackKeyListeners::lock(const BackKeyTracker& tracker) {
    if (isLockedBy(tracker)) fail(tracker, "lock : Cannot lock - listeners are already locked by this tracker.");
    // isLocked only skips trackers whose owner has gone; they are dropped here, so that they don't
    // pile up.
    std::erase_if(lockTrackers_, std::mem_fn(&BackKeyTracker::isGone));
    lockTrackers_.push_back(tracker);
}

void BVBackKeyListeners::unlock(const BackKeyTracker& tracker) {
    if (!isLockedBy(tracker)) fail(tracker, "unlock : Cannot unlock - listeners are not locked by this tracker.");
    std::erase(lockTrackers_, tracker);
}

bool BVBackKeyListeners::isLocked() const {
    return !std::ranges::all_of(lockTrackers_, &BackKeyTracker::isGone);
}

bool BVBackKeyListeners::isLockedBy(const BackKeyTracker& tracker) const {
    // Owners compare by address, which a new object may take over from one that has gone, so an
    // ended lock must not match.
    return std::ranges::any_of(lockTrackers_, [&](const auto& held) { return !held.isGone() && held == tracker; });
}

void BVBackKeyListeners::fail(const BackKeyTracker& tracker, std::string_view reason) const {
    core_.print(tracker.describe());
    throw engine::Error(fmt::format("ERROR : BVBackKeyListeners : {}", reason));
}

}  // namespace bvkit
