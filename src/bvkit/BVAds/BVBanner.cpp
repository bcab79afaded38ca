/*
 * Loads one banner at a time and guards it with a lock under the network's name. The lock is
 * Waiting while the load runs, turns to Canceled when the banner is hidden meanwhile, and goes
 * when the answer or the timeout is dealt with. Success starts the cycle timer, which hides the
 * banner and draws a new network. Failure leads to the request that waited, or else to
 * showFallback().
 */
#include "bvkit/BVAds/BVBanner.hpp"

#include "bvkit/BVAds/Drawn/BVDummyBanner.hpp"
#include "bvkit/BVCore/BVCore.hpp"

namespace bvkit {
namespace {

constexpr std::string_view kDebugNetwork = BVDummyBanner::kName;
constexpr Milliseconds kBannerLoadTimeoutTime = 15s;
constexpr const char* kCycleTimer = "cycle";

}  // namespace

BVBanner::BVBanner(BVCore& core, BVNetworkLoader& loader)
    : core_(core),
      networks_(core, loader, AdType::Banner, "BannerScreen",
                {.blockUI =
                     [this] {
                         // Keeps the banner from being replaced while the UI is blocked. Only the
                         // next banner that loads starts the cycle again.
                         timers_.stopTimer(kCycleTimer);
                         core_.notification.notify(kBVWillBlockUI);
                     }}),
      timers_(core.runtime.timers()) {}

std::vector<std::string> BVBanner::getAvailableNetworks() {
    return {"mopub",  "mmedia", "smaato", "amazon",   "applovin",
            "inmobi", "adx-1",  "adx-2",  "startapp", std::string(kDebugNetwork)};
}

void BVBanner::setDebugMode(bool enabled) {
    networks_.setDebugMode(enabled, kDebugNetwork);
}

void BVBanner::showBanner(const std::optional<std::string>& network) {
    const std::string name = network ? *network : networks_.drawName();
    // A canceled load still holds its lock, so a request made right after hideBanner() waits as
    // well. Since load() is reached only without locks, there is at most one lock.
    if (!networkLocks_.empty()) {
        nextRequest_ = name;
        return;
    }
    currentNetwork_ = networks_.isDebugMode() ? kDebugNetwork : name;
    if (AdNetworkAdapter* adapter = networks_.find(currentNetwork_)) return load(*adapter);
    core_.print("BVAds :: Warning : Trying to display banner from unavailable network or no network enabled");
}

void BVBanner::load(AdNetworkAdapter& adapter) {
    // The name in an adapter's answer is not used: entries that share an adapter would answer for each other.
    const SlotId timeOut = "timeOut " + currentNetwork_;
    // Both the adapter's answer and the timeout end here, and whichever comes second finds no
    // lock.
    const auto report = [this, timeOut, network = currentNetwork_](bool loaded) {
        timers_.stopTimer(timeOut);
        const Lock lock = lockOf(network);
        if (loaded) return onLoaded(network, lock);
        // The lock is read again, since the banner may be hidden meanwhile.
        timers_.startTimer(1ms, [this, network, late = lock == Lock::None] {
            // An answer that was late when it came stays late, even if the same network has been
            // locked again by a new load since.
            onNotLoaded(network, late ? Lock::None : lockOf(network));
        });
    };
    // Lock, timeout and flag are set before the adapter is called, so an answer from inside the
    // call finds them in place.
    networkLocks_[currentNetwork_] = Lock::Waiting;
    timers_.startTimer(timeOut, kBannerLoadTimeoutTime, [report] { report(false); });
    hasActiveBanner_ = true;
    adapter.showBanner(position_, anchor_, [report](bool loaded, const std::string&) { report(loaded); });
}

BVBanner::Lock BVBanner::lockOf(const std::string& network) const {
    const auto found = networkLocks_.find(network);
    return found == networkLocks_.end() ? Lock::None : found->second;
}

void BVBanner::onLoaded(const std::string& network, Lock lock) {
    usedBackfill_.clear();
    if (lock == Lock::Waiting) {
        networkLocks_.erase(network);
        startCycling();
    } else if (lock == Lock::Canceled) {
        moveOnFrom(network);
    } else {
        core_.print("BVBanner :: Warning :: Somehow reached an unreachable state (late response)");
    }
}

void BVBanner::onNotLoaded(const std::string& network, Lock lock) {
    if (lock == Lock::None) {
        // A late failure must not take down the banner of the network that stood in for it.
        if (network == currentNetwork_ && networkLocks_.empty()) hideBanner();
    } else if (!moveOnFrom(network) && lock == Lock::Waiting) {
        showFallback();
    }
}

bool BVBanner::moveOnFrom(const std::string& network) {
    // Copied first, because hideBanner() forgets the waiting request. The lock must go before
    // showBanner(), which would otherwise only queue the request again.
    const std::optional<std::string> request = nextRequest_;
    networkLocks_.erase(network);
    hideBanner();
    if (request) showBanner(request);
    return request.has_value();
}

void BVBanner::hideBanner() {
    // Locks are marked, not erased: the network still owes an answer, and no other load may start
    // before that or the timeout.
    for (auto& [network, lock] : networkLocks_) {
        lock = Lock::Canceled;
    }
    timers_.stopTimer(kCycleTimer);
    AdNetworkAdapter* adapter = networks_.find(currentNetwork_);
    if (std::exchange(hasActiveBanner_, false) && adapter) adapter->hideBanner();
    nextRequest_.reset();
}

void BVBanner::startCycling() {
    if (config_.cyclingPeriod <= 0s) return;
    timers_.startTimer(kCycleTimer, config_.cyclingPeriod, [this] {
        hideBanner();
        showBanner();
    });
}

// Takes the lowest priority number above 0, leaving out the network that just failed and those
// already used as a fallback. With A at 1, B at 2 and C at 3, and A drawn first, failures lead
// from A to B, then A, then C. After C none is left, and the set is emptied for the next round.
void BVBanner::showFallback() {
    std::map<double, std::string> byPriority;
    for (const auto& [name, adapter] : networks_.byName()) {
        const double priority = networks_.rank(*adapter, &NetworkRank::backfillPriority);
        if (priority > 0 && name != currentNetwork_ && !usedBackfill_.contains(name))
            byPriority.emplace(priority, name);
    }
    if (byPriority.empty()) return usedBackfill_.clear();
    usedBackfill_.insert(byPriority.begin()->second);
    showBanner(byPriority.begin()->second);
}

}  // namespace bvkit
