/*
 * Turns a network's parameters into what its plug-in needs, by a table of networks and their setup
 * functions. A lookup by configuration name gives the table entry; the adapter tests the
 * parameters against the entry's keys and then calls its `setUp`. That works out the identifiers,
 * the banner size and format, and whether banners and interstitials are possible on this device.
 * The setup functions keep no state and read just their input. Networks with similar keys share
 * helpers and correct the result where they differ.
 */
#include "bvkit/BVNatives/NetworkProfiles.hpp"

#include <algorithm>

#include <fmt/format.h>

namespace bvkit {
namespace {

using engine::AdIdentifiers;

constexpr Size kPhoneBanner{320, 50};
constexpr Size kLargeBanner{728, 90};
constexpr const char* kSmallBanner = "smallBanner";

// A missing setting counts as "smallBanner", so a tablet gets the smaller size unless told
// otherwise.
std::string tabletSizeName(const SetupInput& in) {
    return in.params.text("tabletBannerSize").value_or(kSmallBanner);
}

/// For the networks with one size on phones and two on tablets.
Size bannerSize(const SetupInput& in, Size smallOnTablet) {
    // Phones ignore the size setting. On a tablet a name other than "smallBanner" gives 728x90;
    // with `smallOnTablet` at 480x60, a missing name gives 480x60.
    if (!in.tablet) return kPhoneBanner;
    return tabletSizeName(in) == kSmallBanner ? smallOnTablet : kLargeBanner;
}

// The device is folded into the name: a phone gives "phone", whatever the tablet setting says.
engine::BannerFormat bySizeName(const SetupInput& in) {
    return {.sizeName = in.tablet ? tabletSizeName(in) : "phone"};
}

// Here the name is the tablet setting on phones too, so `phone` is what tells the devices apart.
engine::BannerFormat byDeviceAndSizeName(const SetupInput& in) {
    return {.phone = !in.tablet, .sizeName = tabletSizeName(in)};
}

// The identifiers are present even if one of the two is missing, so the plug-in is still started.
// With just a `bannerId`, banners can be shown but interstitials are not cached.
NetworkSetup withOneIdPerType(const SetupInput& in, engine::BannerFormat format) {
    const auto bannerId = in.params.text("bannerId");
    const auto interstitialId = in.params.text("interstitialId");
    return {.identifiers = AdIdentifiers{bannerId, interstitialId},
            .bannerSize = bannerSize(in, {480, 60}),
            .bannerFormat = std::move(format),
            .canShowBanner = bannerId.has_value(),
            .canCacheInterstitial = interstitialId.has_value()};
}

std::optional<std::string> deviceBannerId(const SetupInput& in) {
    return in.params.text(in.tablet ? "tabletBannerId" : "phoneBannerId");
}

std::optional<std::string> deviceInterstitialId(const SetupInput& in) {
    return in.params.text(in.tablet ? "tabletInterstitialId" : "phoneInterstitialId");
}

// No size name is read here: a tablet gets 728x90 and a phone 320x50. The two flags look at this
// device's own keys, so a phone that was given only `tabletBannerId` shows no banner.
NetworkSetup withIdsPerDevice(const SetupInput& in, AdIdentifiers identifiers) {
    return {.identifiers = std::move(identifiers),
            .bannerSize = in.tablet ? kLargeBanner : kPhoneBanner,
            .bannerFormat = {.phone = !in.tablet},
            .canShowBanner = deviceBannerId(in).has_value(),
            .canCacheInterstitial = deviceInterstitialId(in).has_value()};
}

NetworkSetup setUpAdX(const SetupInput& in) {
    return withOneIdPerType(in, bySizeName(in));
}

NetworkSetup setUpMMedia(const SetupInput& in) {
    return withOneIdPerType(in, byDeviceAndSizeName(in));
}

NetworkSetup setUpAmazonAds(const SetupInput& in) {
    return {.identifiers = AdIdentifiers{in.params.text("appId")},
            .bannerSize = bannerSize(in, {600, 90}),
            .bannerFormat = byDeviceAndSizeName(in)};
}

NetworkSetup setUpInMobi(const SetupInput& in) {
    const std::string size = tabletSizeName(in);
    // Tested on tablets only, where the name decides the size. "mediumBanner" is refused on a
    // tablet but passes on a phone; a missing name has become "smallBanner" by now and passes.
    engine::require(!in.tablet || size == kSmallBanner || size == "largeBanner",
                    fmt::format("BVAds :: Error :: BVInMobi received unknown bannerSize: {0} (tablet: true, "
                                "info.tabletBannerSize: {0})",
                                size));
    return {.identifiers = AdIdentifiers{in.params.text("appId")},
            .bannerSize = bannerSize(in, {468, 60}),
            .bannerFormat = bySizeName(in)};
}

NetworkSetup setUpMoPub(const SetupInput& in) {
    NetworkSetup setup = withIdsPerDevice(in, {deviceInterstitialId(in), in.appstoreID});
    // The plug-in's `init` takes the interstitial's identifier, so without one it is skipped.
    // Banners still work, because their identifier travels in the banner format with each request.
    if (!setup.canCacheInterstitial) setup.identifiers.reset();
    setup.bannerFormat.identifier = deviceBannerId(in);
    return setup;
}

// The publisher's identifier comes from the adapter's context, not from the network's parameters.
NetworkSetup setUpSmaato(const SetupInput& in) {
    return withIdsPerDevice(in, {in.publisherId, deviceBannerId(in)});
}

// The default depends on the device: "largePortrait" (768x90) on a tablet, "smallPortrait" on a
// phone. "smallPortrait" has no case of its own and ends at the fallback of 320x50, as does a name
// not listed here. The plug-in gets the name itself, whichever size was chosen.
NetworkSetup setUpStartApp(const SetupInput& in) {
    const std::string name = in.tablet ? in.params.text("tabletBannerSize").value_or("largePortrait")
                                       : in.params.text("phoneBannerSize").value_or("smallPortrait");
    const Size size = name == "smallLandscape"   ? Size{480, 50}
                      : name == "largePortrait"  ? Size{768, 90}
                      : name == "largeLandscape" ? Size{1024, 90}
                                                 : kPhoneBanner;
    return {.identifiers = AdIdentifiers{in.params.text("devId"), in.params.text("appId")},
            .bannerSize = size,
            .bannerFormat = {.sizeName = name}};
}

// The default setup holds identifiers that are present but empty, so the plug-in's `init` is still
// called, and neither banners nor interstitials are held back.
NetworkSetup withoutIds(const SetupInput&) {
    return {};
}

NetworkSetup setUpChartboost(const SetupInput& in) {
    return {.identifiers = AdIdentifiers{in.params.text("appId"), in.params.text("appSignature")}};
}

NetworkSetup setUpVungle(const SetupInput& in) {
    return {.identifiers = AdIdentifiers{in.params.text("appId")}};
}

NetworkSetup setUpPlayhaven(const SetupInput& in) {
    return {.identifiers = AdIdentifiers{in.params.text("appToken"), in.params.text("appSecret")}};
}

// Fills two of the four names. The others stay empty, and `areIn` passes over them.
constexpr RequiredKeys oneIdPerType(std::string_view message) {
    return {.names = {"bannerId", "interstitialId"}, .oneIsEnough = true, .message = message};
}

// The device plays no part in this test: `tabletBannerId` alone satisfies it on a phone as well.
// What this device can really show is settled later, in `withIdsPerDevice`.
constexpr RequiredKeys idsPerDevice(std::string_view message) {
    return {.names = {"phoneBannerId", "phoneInterstitialId", "tabletBannerId", "tabletInterstitialId"},
            .oneIsEnough = true,
            .message = message};
}

constexpr AdTypes kBannersAndInterstitials{.banner = true, .interstitial = true};

// Fields left out take their defaults: no required keys, no screen tags, back key untouched. Where
// `testedWithoutPlugin` is false, missing keys are an error only on devices that have the plug-in.
// Designated initializers must follow the order of the struct's members, so a new field has to be
// placed accordingly. The table has static storage, which matters because adapters keep references
// to its entries.
constexpr NetworkProfile kProfiles[]{
    {.adapter = "BVAdX",
     .name = "adx",
     .plugin = "BVNAdXFactory",
     .isFactory = true,
     .types = kBannersAndInterstitials,
     .keys = oneIdPerType("BVAds :: Error :: BVAdX requires at least a bannerId or an interstitialId"),
     .setUp = setUpAdX},
    {.adapter = "BVAmazonAds",
     .name = "amazon",
     .plugin = "BVNAmazonAds",
     .types = {.banner = true},
     .keys = {.names = {"appId"},
              .testedWithoutPlugin = false,
              .message = "BVAds :: Error :: BVAmazonAds requires appId"},
     .setUp = setUpAmazonAds,
     .takesContentPoints = true},
    {.adapter = "BVInMobi",
     .name = "inmobi",
     .plugin = "BVNInMobi",
     .types = kBannersAndInterstitials,
     .keys = {.names = {"appId"}, .testedWithoutPlugin = false, .message = "BVAds :: Error :: BVInMobi requires appId"},
     .setUp = setUpInMobi},
    {.adapter = "BVMMedia",
     .name = "mmedia",
     .plugin = "BVNMMedia",
     .types = kBannersAndInterstitials,
     .keys = oneIdPerType("BVAds :: Error :: BVMMedia requires at least a bannerId or an interstitialId"),
     .setUp = setUpMMedia},
    {.adapter = "BVMoPub",
     .name = "mopub",
     .plugin = "BVNMoPub",
     .types = kBannersAndInterstitials,
     .keys = idsPerDevice("BVAds :: Error :: BVMoPub requires at least one bannerId or one interstitialId"),
     .setUp = setUpMoPub,
     .silentWithoutPlugin = true},
    {.adapter = "BVSmaato",
     .name = "smaato",
     .plugin = "BVNSmaato",
     .types = kBannersAndInterstitials,
     .keys = idsPerDevice("BVAds :: Error :: BVSmaato requires at least one bannerId or one interstitialId"),
     .setUp = setUpSmaato,
     .silentWithoutPlugin = true},
    {.adapter = "BVStartApp",
     .name = "startapp",
     .plugin = "BVNStartApp",
     .types = kBannersAndInterstitials,
     .keys = {.names = {"devId", "appId"},
              .testedWithoutPlugin = false,
              .message = "BVAds :: Error :: BVStartApp requires devId and appId"},
     .setUp = setUpStartApp},
    {.adapter = "BVMobileCore",
     .name = "mobilecore",
     .plugin = "BVNMobileCore",
     .types = {.interstitial = true},
     .setUp = withoutIds,
     .backKey = NetworkProfile::BackKey::SwallowedOnAndroid},
    {.adapter = "BVChartboost",
     .name = "chartboost",
     .plugin = "BVNChartboost",
     .types = {.interstitial = true, .video = true, .moreGames = true},
     .keys = {.names = {"appId", "appSignature"}, .message = "BVChartboost - missing app info"},
     .setUp = setUpChartboost,
     .locations = NetworkProfile::Locations::AsTagged,
     .backKey = NetworkProfile::BackKey::Forwarded},
    {.adapter = "BVAppLovin",
     .name = "applovin",
     .plugin = "BVNAppLovin",
     .types = {.banner = true, .interstitial = true, .video = true},
     .setUp = withoutIds},
    {.adapter = "BVVungle",
     .name = "vungle",
     .plugin = "BVNVungle",
     .types = {.interstitial = true, .video = true},
     .keys = {.names = {"appId"}, .message = "BVVungle - missing app info"},
     .setUp = setUpVungle,
     .loadsByItself = true},
    {.adapter = "BVPlayhaven",
     .name = "playhaven",
     .plugin = "BVNPlayhaven",
     .types = {.interstitial = true},
     .keys = {.names = {"appToken", "appSecret"}, .message = "BVPlayhaven - missing app info"},
     .setUp = setUpPlayhaven,
     .locations = NetworkProfile::Locations::LowerCase},
};

}  // namespace

bool AdTypes::has(AdType type) const {
    switch (type) {
        case AdType::Banner: return banner;
        case AdType::Interstitial: return interstitial;
        // Rewarded videos go by the `video` flag; a network that shows videos is taken to offer
        // them.
        case AdType::IncentivizedInterstitial: return video;
        case AdType::MoreGames: return moreGames;
    }
    // Reached only by a value that no case names, which counts as not offered.
    return false;
}

// Counts the names in use and how many of them the parameters contain; the texts themselves are
// not looked at. With `devId` but no `appId`, one of two is given and the test fails, but one of
// two is enough when `oneIsEnough` is set. A network without keys passes, as zero equals zero.
bool RequiredKeys::areIn(const NetworkParams& params) const {
    const auto named = std::ranges::count_if(names, [](std::string_view key) { return !key.empty(); });
    const auto given =
        std::ranges::count_if(names, [&](std::string_view key) { return !key.empty() && params.texts.contains(key); });
    return given == named || (oneIsEnough && given > 0);
}

// The name must match exactly, including case. The pointer leads into the static table, so it
// stays valid and must not be deleted.
const NetworkProfile* findNetworkProfile(std::string_view name) {
    const auto found = std::ranges::find(kProfiles, name, &NetworkProfile::name);
    return found == std::end(kProfiles) ? nullptr : found;
}

}  // namespace bvkit
