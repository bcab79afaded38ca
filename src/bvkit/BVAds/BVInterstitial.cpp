/*
 * Loads interstitials ahead of time, screen by screen, and shows them on request. Screens wait in
 * two queues, first the ordered one of the start and then the one filled by use; runQueue() takes
 * one screen at a time and pauses while an ad is up. An ad made for a screen goes to that screen's
 * cache, others are shared among the screens that accept their network. A request shows a ready
 * ad, or waits in `awaitingDisplay_` until finishCaching() lets decideDisplay() settle it. Closing
 * an ad sets the queues going again.
 */
#include "bvkit/BVAds/BVInterstitial.hpp"

#include <algorithm>
#include <iterator>
#include <tuple>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "bvkit/BVAds/AdSignals.hpp"
#include "bvkit/BVAds/AdsOnScreen.hpp"
#include "bvkit/BVAds/Drawn/BVDummyInterstitial.hpp"
#include "bvkit/BVAds/NetworkChain.hpp"
#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVStorage/RecordShape.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToDisk.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/Random.hpp"

namespace bvkit {
namespace {

constexpr std::string_view kDebugNetwork = BVDummyInterstitial::kName;
constexpr Milliseconds kTimeToTryNext = 5s;
constexpr Milliseconds kPrepareTimeLimit = 15s;
constexpr Seconds kSuspendTimeToMarkNoAdOnScreen = 30s;
constexpr Seconds kSuspendTimeToInvalidateCheck = 8h;

template <typename List, typename Value>
void appendOnce(List& list, const Value& value) {
    if (std::ranges::find(list, value) == list.end()) list.push_back(value);
}

// A definition without a list of its own accepts every network of this placement, with default
// ranks.
std::vector<ScreenDefinition::Network> networksOf(const ScreenDefinition& definition) {
    if (definition.networks) return *definition.networks;
    std::vector<ScreenDefinition::Network> networks;
    for (const std::string& name : BVInterstitial::getAvailableNetworks()) {
        networks.push_back({.name = name});
    }
    return networks;
}

// The count is kept on disk, so requests from earlier runs count too; without a usable value it
// starts at 0.
double readShowCount(BVTableToDisk& store) {
    constexpr std::string_view kName = BVInterstitial::kInterstitialInfoFile;
    const Json info = store.readObject(kName);
    reportWrongTypes(store, kName, info, {{"showCount", 0}});
    return engine::numberAt(info, "showCount").value_or(0);
}

}  // namespace

BVInterstitial::BVInterstitial(BVCore& core, BVNetworkLoader& loader, BVTableToDisk& store, AdsOnScreen& onScreen)
    : core_(core),
      store_(store),
      onScreen_(onScreen),
      networks_(core, loader, AdType::Interstitial, kDefaultScreen,
                {.interstitialClose = [this] { onClosed(); },
                 .interstitialInvalidate =
                     [this](const Ad& ad) {
                         // The ad has to leave the caches first, or its screen would still look
                         // supplied and would not be queued.
                         removeFromCaches(ad);
                         queueScreensWithoutAd();
                     }}),
      showCount_(readShowCount(store)),
      suspendTime_(core.epochSeconds()),
      timers_(core.runtime.timers()),
      suspend_(core.onSuspendOrExit([this] { suspendTime_ = core_.epochSeconds(); })),
      resume_(core.onResume([this] { onResume(); })) {}

std::vector<std::string> BVInterstitial::getAvailableNetworks() {
    return {std::string(kDebugNetwork),
            "chartboost",
            "playhaven",
            "mopub",
            "vungle",
            "mmedia",
            "smaato",
            "applovin",
            "inmobi",
            "adx-1",
            "adx-2",
            "mobilecore",
            "startapp"};
}

void BVInterstitial::setDebugMode(bool enabled) {
    networks_.setDebugMode(enabled, kDebugNetwork);
}

bool BVInterstitial::isOnScreen() const {
    return onScreen_.interstitial.isSet();
}

// Networks and debug mode must be in place before this call: it sets up the default screen, and
// screen() picks a screen's adapters just once. The definitions must stay where they are
// afterwards, since each Screen points to its own.
void BVInterstitial::addScreensInfo(InterstitialScreens screens) {
    engine::require(definitions_.empty(), "BVAds :: Error :: interstitial screens are added once");
    // The default definition is added only if the game brought none, and `builtInDefault_`
    // remembers which it was. Its priority of -1 keeps it out of the loading at the start.
    definitions_ = std::move(screens.definitions);
    builtInDefault_ =
        definitions_.emplace(kDefaultScreen, ScreenDefinition{.prob = 0.3, .initialLoadPriority = -1}).second;
    // The one screen that serves every other tag is ready at once.
    screen(kDefaultScreen);
    startQueue_ = std::move(screens.initialLoadOrder);
    advanceStart(0);
    runQueue();
}

// Sets a screen up on first use, so the cost is spread out when there are many. The tag must be
// defined, otherwise at() throws.
BVInterstitial::Screen& BVInterstitial::screen(const std::string& tag) {
    if (const auto found = screens_.find(tag); found != screens_.end()) return found->second;
    const ScreenDefinition& definition = definitions_.at(tag);
    std::vector<ScreenDefinition::Network> named = networksOf(definition);
    if (networks_.isDebugMode()) named.push_back({.name = std::string(kDebugNetwork)});

    NetworkList adapters;
    for (const auto& [name, rank] : named) {
        AdNetworkAdapter* adapter = networks_.find(name);
        // A network that the definition names but that was not added is left out.
        if (!adapter) continue;
        if (rank.weight || rank.backfillPriority) adapter->addExtraConfiguration(AdType::Interstitial, tag, rank);
        adapters.push_back(adapter);
    }
    Screen entry{BVNetworkOrdering(core_.runtime.random(), AdType::Interstitial, tag, adapters), &definition, {}};
    entry.ordering.generateNewOrderedNetworkList();
    // The built-in default screen gets its cache only when showInterstitial() first uses it. Until
    // then hasCache() denies it one, and no ads are loaded for it.
    if (!isBuiltIn(tag)) entry.cache.emplace();
    return screens_.emplace(tag, std::move(entry)).first->second;
}

bool BVInterstitial::hasCache(const std::string& tag) const {
    if (!isBuiltIn(tag)) return definitions_.contains(tag);
    const auto found = screens_.find(tag);
    return found != screens_.end() && found->second.cache;
}

std::vector<Ad> BVInterstitial::cacheOf(const std::string& tag) {
    // Ads loaded for a screen set it up, so one that is not has only the shared ones.
    if (!hasCache(tag) || (!screens_.contains(tag) && sharedAds_.empty())) return {};
    Screen& entry = screen(tag);
    std::vector<Ad> ads = *entry.cache;
    // The built-in screen already holds the shared ads it accepts, as addToCaches() puts them
    // there; adding them here would double them.
    if (isBuiltIn(tag)) return ads;
    std::ranges::copy_if(sharedAds_, std::back_inserter(ads),
                         [&](const Ad& ad) { return entry.ordering.hasNetwork(*ad->network).has_value(); });
    return ads;
}

// True means that an ad was handed to its network or that the request waits for a load; the draw
// in decideDisplay() may still turn the latter down.
bool BVInterstitial::showInterstitial(const std::string& screenTag) {
    const std::string tag = resolve(screenTag);
    // Refused requests count as well; otherwise the count would never get past `showAfterCalls`.
    countRequest();
    if (const auto reason = reasonToRefuse(tag)) {
        core_.print(*reason);
        return false;
    }
    Screen& entry = screen(tag);
    canDisplayInterstitial_.insert(tag);
    if (!entry.cache) entry.cache.emplace();
    if (!passCutOff(*entry.definition)) return false;

    if (hasInterstitialReady(tag)) return decideDisplay(tag);
    // An ad that a network has prepared but that reached no cache is shown directly, without the
    // draw against `prob`.
    if (const Ad late = findLateAd(tag)) {
        display(late, tag);
    } else {
        awaitingDisplay_.insert(tag);
        queue(tag);
    }
    return true;
}

void BVInterstitial::countRequest() {
    store_.write({{"showCount", ++showCount_}}, kInterstitialInfoFile);
}

std::optional<std::string_view> BVInterstitial::reasonToRefuse(const std::string& tag) const {
    // The count already includes the current request: with `showAfterCalls` at 3, requests 1 to 3
    // are skipped and the fourth goes on.
    if (showCount_ <= config_.showAfterCalls) return "BVAds :: WARNING :: Still skipping calls";
    if (const auto obstacle = onScreen_.obstacle()) return obstacle;
    if (!definitions_.contains(tag)) return "BVAds :: WARNING :: Unknown screen, BVInterstitial not configurated";
    return std::nullopt;
}

bool BVInterstitial::passCutOff(const ScreenDefinition& definition) {
    const Milliseconds now = core_.runtime.now();
    if (!definition.ignoreCutOff && lastTimeShown_ && now - *lastTimeShown_ < config_.cutOffTimer) return false;
    // The time is that of the last request that passed, whether or not an ad followed. With a
    // cut-off of 60 s and requests at 0, 50 and 70 s, the second is refused and leaves the time
    // alone, so the third passes.
    lastTimeShown_ = now;
    return true;
}

Ad BVInterstitial::hasInterstitialReady(const std::string& screenTag) {
    const std::string tag = resolve(screenTag);
    const std::vector<Ad> ads = cacheOf(tag);
    return ads.empty() ? nullptr : screen(tag).ordering.firstOf(ads);
}

Ad BVInterstitial::findLateAd(const std::string& tag) {
    for (AdNetworkAdapter* adapter : screen(tag).ordering.getOrderedNetworkList()) {
        if (const Ad ad = adapter->getPreparedInterstitial(tag)) {
            // display() reaches the network through the ad, so it has to be filled in here.
            ad->network = adapter;
            return ad;
        }
    }
    return nullptr;
}

// Also runs some time after the request, when a load has finished, so it checks again whether the
// screen still wants the ad and whether another one is up.
bool BVInterstitial::decideDisplay(const std::string& tag) {
    if (!canDisplayInterstitial_.contains(tag)) {
        core_.print("BVAds :: WARNING :: Display aborted due to ignore pending");
        return false;
    }
    // With `prob` at 0.3, a draw of 0.29 shows the ad and one of 0.3 does not; at 0 no ad passes.
    if (isOnScreen() || core_.runtime.random().uniform() >= screen(tag).definition->prob) return false;
    const Ad ad = hasInterstitialReady(tag);
    if (ad) display(ad, tag);
    return ad != nullptr;
}

void BVInterstitial::display(const Ad& ad, const std::string& tag) {
    core_.notification.notify(kBVWillBlockUI);
    // Set before the network is called, so that a closing reported from inside the call is not
    // overwritten.
    onScreen_.interstitial.set();
    core_.safeCall([&] { ad->network->displayInterstitial(ad, tag); });
    removeFromCaches(ad);
    // The shown screen is queued even if it has more ads. The other screens follow, as a shared ad
    // may have been their last one. While the ad is up both calls only fill the queue; loading
    // goes on after onClosed().
    queue(tag);
    queueScreensWithoutAd();
}

void BVInterstitial::onClosed() {
    // Cleared before the event, so a listener may ask for the next ad at once.
    onScreen_.interstitial.clear();
    core_.safeCall([this] { core_.notification.notify(kBVInterstitialClosedEvent); });
    timers_.startTimer(0ms, [this] { runQueue(); });
}

void BVInterstitial::queue(const std::string& tag) {
    if (!isQueued(tag)) {
        queued_.insert(tag);
        cacheQueue_.push_back(tag);
    }
    // Runs even when the screen was queued already, which gets an idle queue going.
    runQueue();
}

bool BVInterstitial::isQueued(const std::string& tag) const {
    return queued_.contains(tag) || waitsFromStart(tag);
}

bool BVInterstitial::waitsFromStart(const std::string& tag) const {
    const auto found = definitions_.find(tag);
    return found != definitions_.end() && waitsFromStart(tag, found->second);
}

// Tells without a search whether a screen is still ahead in the start queue, by comparing it with
// the next entry. If that is "menu" with priority 2, then "pause" with 2 still waits, while "shop"
// with 1 has had its turn. The entry being loaded counts as waiting, and negative priorities never
// do.
bool BVInterstitial::waitsFromStart(const std::string& tag, const ScreenDefinition& definition) const {
    if (startCached_ == startQueue_.size()) return false;
    const double priority = definition.loadPriority();
    // The queue of the start is in this order.
    return priority >= 0 && std::tie(priority, tag) >= std::tie(nextStartPriority_, startQueue_[startCached_]);
}

void BVInterstitial::queueScreensWithoutAd() {
    // With very many screens, most still wait from the start: those are passed over without a look-up.
    for (const auto& [tag, definition] : definitions_) {
        if (waitsFromStart(tag, definition) || queued_.contains(tag)) continue;
        if (hasCache(tag) && !hasInterstitialReady(tag)) queue(tag);
    }
}

void BVInterstitial::runQueue() {
    if (caching_ || isOnScreen()) return;
    const bool fromStart = startCached_ < startQueue_.size();
    if (!fromStart && cacheQueue_.empty()) return;
    caching_ = true;
    // The entry stays in its queue until finishCaching(), so isQueued() holds during the load and
    // the reference passed on stays valid.
    cacheScreen(fromStart ? startQueue_[startCached_] : cacheQueue_.front());
}

void BVInterstitial::cacheScreen(const std::string& tag) {
    // The end always comes from a timer. Called directly, finishCaching() would remove the tag
    // still in use here, and a row of screens without networks would nest one call in another.
    const auto finishSoon = [this](bool success) {
        timers_.startTimer(0ms, [this, success] { finishCaching(success); });
    };
    Screen& entry = screen(tag);
    // Such a screen would never pass the draw, so nothing is loaded for it.
    if (entry.definition->prob == 0) return finishSoon(false);
    const NetworkList& networks = entry.ordering.generateNewOrderedNetworkList();
    if (networks.empty()) {
        core_.print("BVAds :: WARNING :: No networks configured for " + tag);
        return finishSoon(false);
    }
    // The chain may report more than once. Each ad is kept, but only the first report ends the
    // step; a second one would take the next screen off the queue.
    const auto report = [this, finishSoon, reported = std::make_shared<bool>(false)](const Ad& ad) {
        if (ad) addToCaches(ad);
        if (!std::exchange(*reported, true)) finishSoon(ad != nullptr);
    };
    runChain(timers_, {networks, tag, kTimeToTryNext, kPrepareTimeLimit, report});
}

void BVInterstitial::finishCaching(bool success) {
    std::string tag;
    // The start queue moves on only here once loading has begun, so this test finds the same entry
    // that runQueue() chose.
    if (startCached_ < startQueue_.size()) {
        tag = startQueue_[startCached_];
        advanceStart(startCached_ + 1);
    } else {
        tag = cacheQueue_.front();
        cacheQueue_.pop_front();
        queued_.erase(tag);
    }
    // The erasing comes first in the condition, so a failed load also ends the request, and a
    // later load for this screen shows nothing unasked.
    if (awaitingDisplay_.erase(tag) > 0 && success) timers_.startTimer(0ms, [this, tag] { decideDisplay(tag); });
    caching_ = false;
    runQueue();
}

// Keeps `nextStartPriority_` in step with the next entry, as waitsFromStart() compares with both.
// At the end the list is released and the index set to 0, which equals the size again and so means
// that nothing waits.
void BVInterstitial::advanceStart(std::size_t cached) {
    startCached_ = cached;
    if (startCached_ < startQueue_.size()) {
        nextStartPriority_ = definitions_.at(startQueue_[startCached_]).loadPriority();
    } else {
        startQueue_ = {};
        startCached_ = 0;
    }
}

void BVInterstitial::addToCaches(const Ad& ad) {
    // An ad made for one screen goes nowhere else, and is not kept if that screen has no cache.
    if (ad->screen) {
        if (hasCache(*ad->screen)) appendOnce(*screen(*ad->screen).cache, ad);
        return;
    }
    appendOnce(sharedAds_, ad);
    // A default screen defined by the game gets the shared ads through cacheOf(), like the others;
    // only the built-in one keeps them in its own cache.
    if (!builtInDefault_) return;
    Screen& builtIn = screen(kDefaultScreen);
    if (builtIn.cache && builtIn.ordering.hasNetwork(*ad->network)) appendOnce(*builtIn.cache, ad);
}

void BVInterstitial::removeFromCaches(const Ad& ad) {
    std::erase(sharedAds_, ad);
    // No further caches need a look: other screens see a shared ad only through `sharedAds_`. For
    // an ad without a screen both tags are the same, and the second pass finds nothing.
    for (const std::string& tag : {ad->screen.value_or(kDefaultScreen), std::string(kDefaultScreen)}) {
        const auto found = screens_.find(tag);
        if (found != screens_.end() && found->second.cache) std::erase(*found->second.cache, ad);
    }
}

// After 45 s away, an ad still marked as on screen is taken as closed, which lets the queue move
// again. After 9 h the cached ads are checked too. Closing comes first, because nothing is loaded
// while the mark is set.
void BVInterstitial::onResume() {
    const Seconds away(core_.epochSeconds() - suspendTime_);
    if (away > kSuspendTimeToMarkNoAdOnScreen && isOnScreen()) onClosed();
    if (away > kSuspendTimeToInvalidateCheck) dropStaleAds();
}

void BVInterstitial::dropStaleAds() {
    // Collects into a separate list, since removeFromCaches() changes the caches. An ad held both
    // as shared and by the built-in screen is entered once, so its network is asked once.
    std::vector<Ad> ads = sharedAds_;
    for (const auto& [tag, entry] : screens_) {
        for (const Ad& ad : entry.cache.value_or(std::vector<Ad>())) {
            appendOnce(ads, ad);
        }
    }
    for (const Ad& ad : ads) {
        if (!ad->network->validateCache(ad)) removeFromCaches(ad);
    }
    queueScreensWithoutAd();
}

void BVInterstitial::printDebugInformation() {
    core_.print("screensCache");
    for (const auto& [tag, definition] : definitions_) {
        if (!hasCache(tag)) continue;
        core_.print(tag + ": ");
        // A shared ad is listed under each screen that can use it, with "nil" for its screen.
        for (const Ad& ad : cacheOf(tag)) {
            core_.print(
                fmt::format("\t[{} - {}/{}]", fmt::ptr(ad.get()), ad->network->name(), ad->screen.value_or("nil")));
        }
    }
}

}  // namespace bvkit
