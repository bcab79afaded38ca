#include "bvkit/BVAds/BVInterstitial.hpp"

#include <algorithm>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "bvkit/BVAds/AdSignals.hpp"
#include "bvkit/BVAds/AdsOnScreen.hpp"
#include "bvkit/BVAds/Drawn/BVDummyInterstitial.hpp"
#include "bvkit/BVAds/NetworkChain.hpp"
#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVStorage/BVTableToDisk.hpp"
#include "bvkit/BVStorage/RecordShape.hpp"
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

std::vector<ScreenDefinition::Network> networksOf(const ScreenDefinition& definition) {
    if (definition.networks) return *definition.networks;
    std::vector<ScreenDefinition::Network> networks;
    for (const std::string& name : BVInterstitial::getAvailableNetworks()) {
        networks.push_back({.name = name});
    }
    return networks;
}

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

void BVInterstitial::addScreensInfo(const ScreenDefinitions& definitions) {
    defineScreen(kDefaultScreen, {.prob = 0.3, .initialLoadPriority = -1});
    std::multimap<double, std::string> byLoadPriority;
    for (const auto& [tag, definition] : definitions) {
        Screen& screen = defineScreen(tag, definition);
        if (!screen.cache) screen.cache.emplace();
        const double priority = definition.initialLoadPriority.value_or(std::numeric_limits<double>::infinity());
        if (priority >= 0) byLoadPriority.emplace(priority, tag);
    }
    for (const auto& [priority, tag] : byLoadPriority) {
        queue(tag);
    }
}

BVInterstitial::Screen& BVInterstitial::defineScreen(const std::string& tag, const ScreenDefinition& definition) {
    std::vector<ScreenDefinition::Network> named = networksOf(definition);
    if (networks_.isDebugMode()) named.push_back({.name = std::string(kDebugNetwork)});

    NetworkList adapters;
    for (const auto& [name, rank] : named) {
        AdNetworkAdapter* adapter = networks_.find(name);
        if (!adapter) continue;
        if (rank.weight || rank.backfillPriority) adapter->addExtraConfiguration(AdType::Interstitial, tag, rank);
        adapters.push_back(adapter);
    }
    Screen screen{BVNetworkOrdering(core_.runtime.random(), AdType::Interstitial, tag, adapters), definition};
    screen.ordering.generateNewOrderedNetworkList();
    if (auto earlier = screens_.extract(tag)) screen.cache = std::move(earlier.mapped().cache);
    return screens_.emplace(tag, std::move(screen)).first->second;
}

bool BVInterstitial::showInterstitial(const std::string& screenTag) {
    const std::string tag = resolve(screenTag);
    countRequest();
    if (const auto reason = reasonToRefuse(tag)) {
        core_.print(*reason);
        return false;
    }
    Screen& screen = screens_.at(tag);
    canDisplayInterstitial_.insert(tag);
    if (!screen.cache) screen.cache.emplace();
    if (!passCutOff(screen)) return false;

    if (hasInterstitialReady(tag)) return decideDisplay(tag);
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
    if (showCount_ <= config_.showAfterCalls) return "BVAds :: WARNING :: Still skipping calls";
    if (const auto obstacle = onScreen_.obstacle()) return obstacle;
    if (!screens_.contains(tag)) return "BVAds :: WARNING :: Unknown screen, BVInterstitial not configurated";
    return std::nullopt;
}

bool BVInterstitial::passCutOff(const Screen& screen) {
    const Milliseconds now = core_.runtime.now();
    if (!screen.definition.ignoreCutOff && lastTimeShown_ && now - *lastTimeShown_ < config_.cutOffTimer) return false;
    lastTimeShown_ = now;
    return true;
}

Ad BVInterstitial::hasInterstitialReady(const std::string& screenTag) {
    const auto found = screens_.find(resolve(screenTag));
    if (found == screens_.end() || !found->second.cache) return nullptr;
    return found->second.ordering.firstOf(*found->second.cache);
}

Ad BVInterstitial::findLateAd(const std::string& tag) {
    for (AdNetworkAdapter* adapter : screens_.at(tag).ordering.getOrderedNetworkList()) {
        if (const Ad ad = adapter->getPreparedInterstitial(tag)) {
            ad->network = adapter;
            return ad;
        }
    }
    return nullptr;
}

bool BVInterstitial::decideDisplay(const std::string& tag) {
    if (!canDisplayInterstitial_.contains(tag)) {
        core_.print("BVAds :: WARNING :: Display aborted due to ignore pending");
        return false;
    }
    if (isOnScreen() || core_.runtime.random().uniform() >= screens_.at(tag).definition.prob) return false;
    const Ad ad = hasInterstitialReady(tag);
    if (ad) display(ad, tag);
    return ad != nullptr;
}

void BVInterstitial::display(const Ad& ad, const std::string& tag) {
    core_.notification.notify(kBVWillBlockUI);
    onScreen_.interstitial.set();
    core_.safeCall([&] { ad->network->displayInterstitial(ad, tag); });
    removeFromCaches(ad);
    queue(tag);
    queueScreensWithoutAd();
}

void BVInterstitial::onClosed() {
    onScreen_.interstitial.clear();
    core_.safeCall([this] { core_.notification.notify(kBVInterstitialClosedEvent); });
    timers_.startTimer(0ms, [this] { runQueue(); });
}

void BVInterstitial::queue(const std::string& tag) {
    if (queued_.insert(tag).second) cacheQueue_.push_back(tag);
    runQueue();
}

void BVInterstitial::queueScreensWithoutAd() {
    for (const auto& [tag, screen] : screens_) {
        if (screen.cache && !hasInterstitialReady(tag)) queue(tag);
    }
}

void BVInterstitial::runQueue() {
    if (caching_ || cacheQueue_.empty() || isOnScreen()) return;
    caching_ = true;
    cacheScreen(cacheQueue_.front());
}

void BVInterstitial::cacheScreen(const std::string& tag) {
    const auto finishSoon = [this](bool success) {
        timers_.startTimer(0ms, [this, success] { finishCaching(success); });
    };
    Screen& screen = screens_.at(tag);
    if (screen.definition.prob == 0) return finishSoon(false);
    const NetworkList& networks = screen.ordering.generateNewOrderedNetworkList();
    if (networks.empty()) {
        core_.print("BVAds :: WARNING :: No networks configured for " + tag);
        return finishSoon(false);
    }
    const auto report = [this, finishSoon, reported = std::make_shared<bool>(false)](const Ad& ad) {
        if (ad) addToCaches(ad);
        if (!std::exchange(*reported, true)) finishSoon(ad != nullptr);
    };
    runChain(timers_, {networks, tag, kTimeToTryNext, kPrepareTimeLimit, report});
}

void BVInterstitial::finishCaching(bool success) {
    const std::string tag = cacheQueue_.front();
    cacheQueue_.pop_front();
    queued_.erase(tag);
    if (awaitingDisplay_.erase(tag) > 0 && success) timers_.startTimer(0ms, [this, tag] { decideDisplay(tag); });
    caching_ = false;
    runQueue();
}

void BVInterstitial::addToCaches(const Ad& ad) {
    for (auto& [tag, screen] : screens_) {
        const bool suits = ad->screen ? ad->screen == tag : screen.ordering.hasNetwork(*ad->network).has_value();
        if (suits && screen.cache) appendOnce(*screen.cache, ad);
    }
}

void BVInterstitial::removeFromCaches(const Ad& ad) {
    for (auto& [tag, screen] : screens_) {
        if (screen.cache) std::erase(*screen.cache, ad);
    }
}

void BVInterstitial::onResume() {
    const Seconds away(core_.epochSeconds() - suspendTime_);
    if (away > kSuspendTimeToMarkNoAdOnScreen && isOnScreen()) onClosed();
    if (away > kSuspendTimeToInvalidateCheck) dropStaleAds();
}

void BVInterstitial::dropStaleAds() {
    std::vector<Ad> ads;
    for (const auto& [tag, screen] : screens_) {
        for (const Ad& ad : screen.cache.value_or(std::vector<Ad>())) {
            appendOnce(ads, ad);
        }
    }
    for (const Ad& ad : ads) {
        if (!ad->network->validateCache(ad)) removeFromCaches(ad);
    }
    queueScreensWithoutAd();
}

void BVInterstitial::printDebugInformation() const {
    core_.print("screensCache");
    for (const auto& [tag, screen] : screens_) {
        if (!screen.cache) continue;
        core_.print(tag + ": ");
        for (const Ad& ad : *screen.cache) {
            core_.print(
                fmt::format("\t[{} - {}/{}]", fmt::ptr(ad.get()), ad->network->name(), ad->screen.value_or("nil")));
        }
    }
}

}  // namespace bvkit
