/// All that tells one ad network's adapter from another's: its plug-in, its keys, its banner sizes and its habits.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "bvkit/BVNatives/AdNetworkAdapter.hpp"
#include "engine/device/AdPlugin.hpp"

namespace bvkit {

struct AdTypes {
    bool banner = false;
    bool interstitial = false;
    bool video = false;
    bool moreGames = false;

    bool has(AdType type) const;
};

/// What a start makes of the network's parameters on this device.
struct NetworkSetup {
    /// Without them the plug-in's `init` is not called.
    std::optional<engine::AdIdentifiers> identifiers = engine::AdIdentifiers{};
    /// In content units.
    Size bannerSize{320, 50};
    engine::BannerFormat bannerFormat;
    // False when the identifier that the network needs for it is missing.
    bool canShowBanner = true;
    bool canCacheInterstitial = true;
};

struct SetupInput {
    const NetworkParams& params;
    bool tablet;
    const std::string& appstoreID;
    const std::string& publisherId;
};

struct RequiredKeys {
    std::array<std::string_view, 4> names;
    /// Otherwise all of them are needed.
    bool oneIsEnough = false;
    bool testedWithoutPlugin = true;
    std::string_view message;

    bool areIn(const NetworkParams& params) const;
};

struct NetworkProfile {
    /// Whether interstitials are loaded per screen tag, and how the plug-in spells one.
    enum class Locations { None, AsTagged, LowerCase };
    /// What a press does while the network covers the screen.
    enum class BackKey { Untouched, Forwarded, SwallowedOnAndroid };

    std::string_view adapter;
    /// In the ad-server configuration.
    std::string_view name;
    std::string_view plugin;
    /// `plugin` names a factory, and every entry of the network has an adapter and a plug-in of its own.
    bool isFactory = false;
    AdTypes types;
    RequiredKeys keys;
    /// May throw.
    NetworkSetup (*setUp)(const SetupInput&);
    Locations locations = Locations::None;
    BackKey backKey = BackKey::Untouched;
    bool takesContentPoints = false;
    /// Without its plug-in, a request for a banner gets no answer at all.
    bool silentWithoutPlugin = false;
    /// The plug-in keeps one video ready by itself, which serves as an interstitial too.
    bool loadsByItself = false;
};

/// Null for a name that no network has.
const NetworkProfile* findNetworkProfile(std::string_view name);

}  // namespace bvkit
