/// The placement of full-screen ads at the opening of a screen. It decides whether one is shown, and keeps ads ready
/// for each screen, loading for one screen at a time.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "bvkit/BVAds/AcceptedNetworks.hpp"
#include "bvkit/BVAds/BVNetworkOrdering.hpp"
#include "bvkit/BVCore/BVTimer.hpp"

namespace bvkit {

class BVTableToDisk;
struct AdsOnScreen;

class BVInterstitial {
public:
    /// Serves every tag without a definition of its own.
    static constexpr const char* kDefaultScreen = "defaultScreen";
    static constexpr std::string_view kInterstitialInfoFile = "BVInterstitialInfo.json";

    BVInterstitial(BVCore& core, BVNetworkLoader& loader, BVTableToDisk& store, AdsOnScreen& onScreen);

    /// The networks of a screen that names none.
    static std::vector<std::string> getAvailableNetworks();

    void setDebugMode(bool enabled);
    void setConfiguration(const InterstitialConfig& config) { config_ = config; }
    void addNetwork(const NetworkEntry& entry) { networks_.add(entry); }
    /// After the networks. A screen is set up when it is first used, so that very many cost nothing until then.
    void addScreensInfo(InterstitialScreens screens);

    /// Gives whether an ad was shown, or may be as soon as it has loaded.
    bool showInterstitial(const std::string& screenTag);
    /// Null without one.
    Ad hasInterstitialReady(const std::string& screenTag);
    void ignorePendingInterstitial() { canDisplayInterstitial_.clear(); }
    bool isOnScreen() const;
    void printDebugInformation();

private:
    /// A screen in use.
    struct Screen {
        BVNetworkOrdering ordering;
        const ScreenDefinition* definition;
        /// The built-in screen has none before its first request. Those of the configuration hold only the ads loaded
        /// for them, and share `sharedAds_`.
        std::optional<std::vector<Ad>> cache;
    };

    std::string resolve(const std::string& tag) const { return definitions_.contains(tag) ? tag : kDefaultScreen; }
    /// Sets a defined screen up when it is first used.
    Screen& screen(const std::string& tag);
    bool isBuiltIn(const std::string& tag) const { return builtInDefault_ && tag == kDefaultScreen; }
    bool hasCache(const std::string& tag) const;
    /// Empty without a cache set.
    std::vector<Ad> cacheOf(const std::string& tag);

    void countRequest();
    std::optional<std::string_view> reasonToRefuse(const std::string& tag) const;
    bool passCutOff(const ScreenDefinition& definition);
    /// An ad that a network holds although no cache does, since it came too late.
    Ad findLateAd(const std::string& tag);
    bool decideDisplay(const std::string& tag);
    void display(const Ad& ad, const std::string& tag);
    void onClosed();

    void queue(const std::string& tag);
    bool isQueued(const std::string& tag) const;
    /// Still in the queue of the start, or being cached from it.
    bool waitsFromStart(const std::string& tag) const;
    bool waitsFromStart(const std::string& tag, const ScreenDefinition& definition) const;
    void queueScreensWithoutAd();
    void runQueue();
    void cacheScreen(const std::string& tag);
    void finishCaching(bool success);
    void advanceStart(std::size_t cached);
    void addToCaches(const Ad& ad);
    void removeFromCaches(const Ad& ad);

    void onResume();
    void dropStaleAds();

    BVCore& core_;
    BVTableToDisk& store_;
    AdsOnScreen& onScreen_;
    AcceptedNetworks networks_;
    InterstitialConfig config_;
    /// Requests over the installation's life.
    double showCount_;
    std::optional<Milliseconds> lastTimeShown_;
    ScreenDefinitions definitions_;
    /// The built-in definition serves, since the configuration gives none of that name.
    bool builtInDefault_ = false;
    /// Those set up.
    std::map<std::string, Screen> screens_;
    /// The ads that serve every screen that lists their network.
    std::vector<Ad> sharedAds_;
    std::set<std::string> canDisplayInterstitial_;
    /// The screens of the start, which come first in the queue, and how many of them have been cached.
    std::vector<std::string> startQueue_;
    std::size_t startCached_ = 0;
    double nextStartPriority_ = 0;
    /// The screens queued since, after them; the first stays in it while it is being cached.
    std::deque<std::string> cacheQueue_;
    std::set<std::string> queued_;
    /// The queued screens that were asked for an ad.
    std::set<std::string> awaitingDisplay_;
    bool caching_ = false;
    double suspendTime_;
    TimerControls timers_;
    Subscription suspend_;
    Subscription resume_;
};

}  // namespace bvkit
