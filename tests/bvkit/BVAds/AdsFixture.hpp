/// The library with an ad server on loopback and scripted plug-ins.
#pragma once

#include <algorithm>
#include <memory>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bvkit/BVAds/AdSignals.hpp"
#include "bvkit/BVAds/BVAds.hpp"
#include "bvkit/BVAudio/VideoSignals.hpp"
#include "bvkit/BVContents/BVBackKeyListeners.hpp"
#include "bvkit/BVLibrary.hpp"
#include "bvkit/BVLibraryConfig.hpp"
#include "engine/device/AdPlugin.hpp"
#include "engine/device/Device.hpp"
#include "engine/net/HttpClient.hpp"
#include "support/JournalLines.hpp"
#include "support/LoopbackServer.hpp"
#include "support/TestHost.hpp"

namespace bvkit {

/// Notes what it is asked; the test makes its reports.
struct ScriptedAdPlugin final : engine::AdPlugin {
    // Writes one entry for the whole call, with a dash for each identifier not given: "b" and an
    // empty one make "init b -". The place of each identifier therefore stays readable.
    void init(const engine::AdIdentifiers& identifiers) override {
        calls.emplace_back("init");
        for (const auto& identifier : identifiers)
            calls.back() += " " + identifier.value_or("-");
    }
    void showBanner(Point topLeft, const engine::BannerFormat& format) override {
        bannerAt = topLeft;
        // The phone flag has three states: phone, tablet, or a dash when unset. No identifier on a
        // phone with a small banner gives "- phone smallBanner". A later banner overwrites the
        // format and place, while the calls keep adding up.
        bannerFormat =
            fmt::format("{} {} {}", format.identifier.value_or("-"),
                        format.phone ? (*format.phone ? "phone" : "tablet") : "-", format.sizeName.value_or("-"));
        calls.emplace_back("banner");
    }
    void hideBanner() override { calls.emplace_back("hide"); }
    void cacheInterstitial(const std::string& location) override { calls.push_back("cache" + location); }
    void showInterstitial(const std::string& location) override { calls.push_back("show" + location); }
    // The test sets the answer, which is the same for every location.
    bool hasInterstitialReady(const std::string&) override { return ready; }
    void cacheIncentivizedInterstitial() override { calls.emplace_back("cacheVideo"); }
    void showIncentivizedInterstitial() override { calls.emplace_back("showVideo"); }
    void enableMoreGamesCache() override { calls.emplace_back("cacheMoreGames"); }
    void showMoreGames() override { calls.emplace_back("moreGames"); }
    void backKeyPressed() override { calls.emplace_back("back"); }

    // The members filled from here on are what a test calls to make a report. They are empty until
    // the library registers its callbacks, so a report has to come after the launch.
    void registerBlockInterface(Callback callback) override { block = callback; }
    // Just the start is kept. A video's end is reported through videoClosed.
    void registerVideoCallbacks(Callback start, Callback) override { videoStarted = start; }
    void registerBannerLoadedCallback(Report report) override { bannerLoaded = report; }
    void registerInterstitialLoadedCallback(LocatedReport report) override { loaded = report; }
    void registerInterstitialClosedCallback(Callback callback) override { closed = callback; }
    void registerIncentivizedInterstitialLoadedCallback(Report report) override { videoLoaded = report; }
    void registerIncentivizedInterstitialClosedCallback(Report report) override { videoClosed = report; }
    void registerMoreGamesClosedCallback(Callback callback) override { moreGamesClosed = callback; }

    // Compares whole entries, so "cache" does not count "cacheVan".
    long count(std::string_view call) const { return std::ranges::count(calls, call); }

    std::vector<std::string> calls;
    Point bannerAt;
    std::string bannerFormat;
    bool ready = false;
    Callback block, videoStarted, closed, moreGamesClosed;
    Report bannerLoaded, videoLoaded, videoClosed;
    LocatedReport loaded;
};

class AdsFixture : public testing::Test {
protected:
    AdsFixture() {
        config.analytics = {.propertyId = PerStore<std::string>{.google = "property"}};
        config.ads = {.url = {.google = server.url("/ads.json")},
                      .noAdsCredit = "noAds",
                      .website = "https://example.test/",
                      .publisherId = "123456789"};
    }

    /// Starts the library afresh, on the same saves.
    void launch(const support::ServedReply& reply) {
        // Assigning the new library alone would build it while the old one still lived, and two
        // would share the runtime. The reset ends the old one first.
        library.reset();
        server.reply("/ads.json", reply);
        library = std::make_unique<BVLibrary>(host.runtime(), config);
        // The first wait brings in the server's reply, the second gives the library frames to act
        // on it.
        host.runtime().http().waitUntilIdle();
        host.wait(50ms);
    }
    /// `networks` are the elements of that list, `screens` the members of that record.
    void launch(std::string_view networks, std::string_view screens = "", std::string_view configs = "") {
        // Doubled braces are fmt's escapes for single ones. Without arguments but an empty list,
        // the body is {"networks": [], "types": {"interstitials": {}}, "configs": {}}.
        launch({.body = fmt::format(R"({{"networks": [{}], "types": {{"interstitials": {{{}}}}}, "configs": {{{}}}}})",
                                    networks, screens, configs)});
    }
    // Giving `rest` replaces the default weight, so a network meant to be drawn has to repeat it.
    // It must not be empty, as the comma before it would then spoil the JSON.
    static std::string entry(std::string_view name, std::string_view type, std::string_view rest = R"("weight": 1)") {
        return fmt::format(R"({{"name": "{}", "type": ["{}"], "enabled": true, {}}})", name, type, rest);
    }

    ScriptedAdPlugin& plugIn(const std::string& name) {
        // Each call makes a new plug-in with an empty record, even under a name used before. The
        // device shares its ownership, and the reference lasts only as long as the plug-in does.
        const auto plugin = std::make_shared<ScriptedAdPlugin>();
        host.runtime().device().provide<engine::AdPlugin>(plugin, name);
        return *plugin;
    }
    void hear(Signal<> signal) {
        // Needs a launched library, whose core it registers with. The signal is copied into the
        // listener, as the parameter is gone by the time it is heard.
        subscriptions.push_back(
            library->core().notification.registerListener(signal, [this, signal] { heard.emplace_back(signal.name); }));
    }
    void playVideo(const IncentivizedOfferParams& params = {}) {
        // A verdict is added when the library answers, which may be later or not at all, so there
        // can be fewer verdicts than calls.
        ads().showIncentivizedOffer([this](bool completed) { verdicts.push_back(completed); },
                                    kBVAdsIncentivizedInterstitialType, params);
    }
    void tapClose() {
        // Taps 10 units in from the right and top edges: with the right at 320 and the top at 0,
        // that is (310, 10).
        host.tap({library->core().screen.screenRight - 10, library->core().screen.screenTop + 10});
        host.wait(50ms);
    }
    BVAds& ads() { return library->ads(); }

    // The order of these members matters. They are destroyed from the last to the first, so the
    // subscriptions end before the library, and the library before the host whose runtime it was
    // given.
    support::LoopbackServer server;
    support::TestHost host;
    BVLibraryConfig config;
    std::unique_ptr<BVLibrary> library;
    std::vector<bool> verdicts;
    std::vector<std::string> heard;
    std::vector<Subscription> subscriptions;
};

}  // namespace bvkit
