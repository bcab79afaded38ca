/*
 * Reads the ad server's JSON reply into typed values, filling in defaults and dropping what no
 * placement would use. `AdServerConfig::parse` keeps the parsed document for as long as it runs
 * and hands its parts to `readConfigs`, `readEntry` and `readScreen`, which copy out what they
 * keep. Only a text that is no JSON object makes it fail; a faulty part costs just that part.
 * `InterstitialScreens` then works out the loading order once, when it is built.
 */
#include "bvkit/BVAds/AdServerConfig.hpp"

#include <algorithm>
#include <array>
#include <limits>

#include <nlohmann/json.hpp>

#include "bvkit/BVAds/BVNetworkLoader.hpp"

namespace bvkit {
namespace {

using engine::boolAt;
using engine::member;
using engine::numberAt;
using engine::textAt;

struct KnownType {
    std::string_view name;
    /// What a placement offers it to; nothing for a type that is only printed.
    std::optional<AdType> placement;
};

/// What a network entry's `type` may name.
constexpr std::array<KnownType, 6> kAdTypes{{{"banner", AdType::Banner},
                                             {"interstitial", AdType::Interstitial},
                                             {"incentivizedInterstitial", AdType::IncentivizedInterstitial},
                                             {"moreGames", AdType::MoreGames},
                                             {"alert", std::nullopt},
                                             {"sound", std::nullopt}}};

/// Every key of `networkParams` that an adapter reads; the rest is not kept.
constexpr std::array<std::string_view, 13> kParamKeys{"appId",
                                                      "appSignature",
                                                      "appToken",
                                                      "appSecret",
                                                      "devId",
                                                      "bannerId",
                                                      "interstitialId",
                                                      "phoneBannerId",
                                                      "phoneInterstitialId",
                                                      "tabletBannerId",
                                                      "tabletInterstitialId",
                                                      "phoneBannerSize",
                                                      "tabletBannerSize"};

// Servers write an empty record and an empty list alike.
bool isRecord(const Json& value) {
    // `[]` passes as a record without members, while `[1]` does not.
    return value.is_object() || (value.is_array() && value.empty());
}

bool isList(const Json& value) {
    return value.is_array() || (value.is_object() && value.empty());
}

template <typename Visit>
void forEachElement(const Json& list, const Visit& visit) {
    // An empty object that `isList` takes for a list has nothing to visit, so only arrays are
    // walked.
    if (list.is_array()) std::for_each(list.begin(), list.end(), visit);
}

NetworkParams readParams(const Json& record) {
    NetworkParams params{.autorefresh = boolAt(record, "autorefresh").value_or(false)};
    for (const std::string_view key : kParamKeys) {
        // Numbers become their digits, so an identifier of 1234 is kept as "1234" and adapters
        // read texts alone. A fraction, a boolean or a nested value is left out.
        const Json& value = member(record, key);
        if (value.is_string()) params.texts.emplace(key, value.get<std::string>());
        // Some networks number their identifiers.
        if (value.is_number_integer()) params.texts.emplace(key, value.dump());
    }
    return params;
}

NetworkEntry readEntry(const Json& record, std::string name) {
    const double commonWeight = numberAt(record, "weight").value_or(0);
    // A type's own weight wins over the common one, and the priority falls back to 1. With
    // `weight` 5 and `bannerWeight` 2, banners get 2 and interstitials 5. With neither, the weight
    // is 0, which `AcceptedNetworks::weightedNames` leaves out.
    const auto rank = [&](std::string_view weight, std::string_view priority) {
        return NetworkRank{numberAt(record, weight).value_or(commonWeight), numberAt(record, priority).value_or(1)};
    };
    NetworkEntry entry{.name = std::move(name),
                       .enabled = boolAt(record, "enabled").value_or(false),
                       .ranks = {{AdType::Banner, rank("bannerWeight", "bannerBackfillPriority")},
                                 {AdType::Interstitial, rank("interstitialWeight", "interstitialBackfillPriority")},
                                 {AdType::IncentivizedInterstitial,
                                  rank("incentivizedInterstitialWeight", "incentivizedInterstitialBackfill")},
                                 {AdType::MoreGames, {.weight = numberAt(record, "moreGamesWeight").value_or(1)}}},
                       .networkParams = readParams(member(record, "networkParams"))};
    // A placement passes over an entry that is disabled or whose network cannot serve its type, without a word.
    const auto isUsed = [&](const KnownType& type) {
        return !type.placement || (entry.enabled && BVNetworkLoader::serves(entry.name, *type.placement));
    };
    forEachElement(member(record, "type"), [&](const Json& type) {
        if (!type.is_string()) return;
        const auto known = std::ranges::find(kAdTypes, type.get_ref<const std::string&>(), &KnownType::name);
        // An unknown type is dropped, and one named twice is kept once, so the placements can go
        // by `hasType`.
        if (known != kAdTypes.end() && isUsed(*known) && !entry.hasType(known->name)) {
            entry.type.emplace_back(known->name);
        }
    });
    return entry;
}

ScreenDefinition readScreen(const Json& record) {
    ScreenDefinition screen{.prob = numberAt(record, "prob").value_or(1),
                            .initialLoadPriority = numberAt(record, "initialLoadPriority"),
                            .ignoreCutOff = boolAt(record, "ignoreCutOff").value_or(false)};
    const Json& networks = member(record, "networks");
    // An empty list differs from an absent one: it leaves the screen with no network, where an
    // absent one stands for every known network. It also has to be set before the loop below,
    // which adds to it.
    if (isList(networks)) screen.networks.emplace();
    forEachElement(networks, [&](const Json& network) {
        // A network may be given as a bare name or as a record with a name. One without a name is
        // skipped.
        const auto name = network.is_string() ? network.get<std::string>() : textAt(network, "name");
        if (!name) return;
        // No defaults are filled in here, unlike in `readEntry`, so a weight or priority that the
        // screen does not give stays absent.
        screen.networks->push_back(
            {*name, {numberAt(network, "interstitialWeight"), numberAt(network, "interstitialBackfillPriority")}});
    });
    return screen;
}

void readConfigs(const Json& configs, AdServerConfig& server) {
    server.debug = boolAt(configs, "debug").value_or(false);
    // A section counts as soon as it is there, even when it is empty: `"banner": []` gives a
    // `BannerConfig` with its default period. When it is missing, the optional stays empty and
    // `BVAds::configure` leaves that placement as it is.
    if (const Json& banner = member(configs, "banner"); isRecord(banner)) {
        server.banner.emplace();
        if (const auto period = numberAt(banner, "cyclingPeriod")) server.banner->cyclingPeriod = Seconds(*period);
    }
    if (const Json& interstitial = member(configs, "interstitial"); isRecord(interstitial)) {
        server.interstitial = {Seconds(numberAt(interstitial, "cutOffTimer").value_or(-1)),
                               numberAt(interstitial, "showAfterCalls").value_or(0)};
    }
    // Nothing inside this section is read; its presence is all that counts.
    server.hasIncentivizedInterstitial = isRecord(member(configs, "incentivizedInterstitial"));
    if (const Json& moreGames = member(configs, "moreGames"); isRecord(moreGames)) {
        server.moreGames = {boolAt(moreGames, "cache").value_or(false),
                            Milliseconds(numberAt(moreGames, "delayCacheFor").value_or(0))};
    }
}

}  // namespace

bool NetworkEntry::hasType(std::string_view wanted) const {
    return std::ranges::find(type, wanted) != type.end();
}

double ScreenDefinition::loadPriority() const {
    // Infinity is above every finite priority, so a screen without one passes the test for 0 or
    // more and sorts last.
    return initialLoadPriority.value_or(std::numeric_limits<double>::infinity());
}

// With priorities a: 2, b: none, c: 0, d: -1 and e: 2, the order is c, a, e, b, and d is left out.
InterstitialScreens::InterstitialScreens(ScreenDefinitions screens) : definitions(std::move(screens)) {
    // Points at the keys of the member `definitions`, not of the parameter, which has been moved
    // from. The map does not change while the pointers are in use, and the tags are copied out at
    // the end, so none of them outlives the constructor.
    std::vector<std::pair<double, const std::string*>> order;
    for (const auto& [tag, definition] : definitions) {
        if (definition.loadPriority() >= 0) order.emplace_back(definition.loadPriority(), &tag);
    }
    // The tags come in their order, so equal priorities keep it.
    std::ranges::stable_sort(order, {}, &std::pair<double, const std::string*>::first);
    initialLoadOrder.reserve(order.size());
    for (const auto& [priority, tag] : order) {
        initialLoadOrder.push_back(*tag);
    }
}

NetworkEntry NetworkEntry::forDebug(std::string_view name, AdType type) {
    // Holds a rank for `type` alone and leaves the list of types empty. It goes straight to
    // `AcceptedNetworks::add`, which looks up the rank of its own type; for another type that
    // lookup would throw.
    return {.name = std::string(name), .enabled = true, .ranks = {{type, {.weight = 100, .backfillPriority = 1}}}};
}

std::optional<AdServerConfig> AdServerConfig::parse(std::string_view text) {
    const std::optional<Json> document = engine::parseJson(text);
    if (!document || !document->is_object()) return std::nullopt;

    // From here on nothing fails the whole reply: a document without any known member gives a
    // configuration of defaults.
    AdServerConfig server;
    readConfigs(member(*document, "configs"), server);
    forEachElement(member(*document, "networks"), [&](const Json& record) {
        auto name = textAt(record, "name");
        if (!name) return;
        // An entry with no type left is never offered to a placement.
        if (NetworkEntry entry = readEntry(record, std::move(*name)); !entry.type.empty()) {
            server.networks.push_back(std::move(entry));
        }
    });
    // An empty record still sets `interstitialScreens`, with no screens in it, while a missing one
    // leaves it absent.
    if (const Json& screens = member(member(*document, "types"), "interstitials"); isRecord(screens)) {
        ScreenDefinitions definitions;
        for (const auto& [tag, record] : screens.items()) {
            if (isRecord(record)) definitions.emplace(tag, readScreen(record));
        }
        server.interstitialScreens.emplace(std::move(definitions));
    }
    return server;
}

}  // namespace bvkit
