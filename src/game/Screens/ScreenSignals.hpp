/// The signals that only screens exchange, and the parameters with which they open each other.
#pragma once

#include <functional>
#include <string>

#include "bvkit/BVCore/BVGameObject.hpp"
#include "game/Signals.hpp"

namespace engine {
class Group;
}

namespace bvkit {
class BVContent;
}

namespace game {

/// The `Params` of every menu.
struct MenuParams {
    /// Becomes the menu's `id`.
    std::string shopType;
    bool keepUnderneathContents = false;
    /// Once the player has closed the menu, and it has gone.
    Callback callback;
    bvkit::GameObjectNotifications gameObjectNotifications;
};

struct MissingCreditsParams {
    /// Time tokens are missing, rather than diamonds.
    bool premiumCurrency = false;
    /// Once the popup has gone, unless it leads to the store.
    Callback callback;
};

struct ShareOfferParams {
    /// Once the popup has gone.
    Callback callback;
};

struct BackgroundRewardParams {
    /// The guests that the vans brought.
    double coins = 0;
    /// Once the popup has gone.
    Callback callback;
};

struct VideoOfferParams {
    bool available = false;
    /// Is given the guests that were offered.
    std::function<void(double guests)> onAccept;
    Callback onDecline;
};

/// How the gift box last drew its diamond, in content coordinates. The x scale is negative for a mirrored box.
struct DiamondPose {
    Point position;
    double xScale = 1;
    double yScale = 1;
    double rotation = 0;
};

struct StatsUpdate {
    std::string key;
    std::string value;
};

/// `notify(kShowMenu, {shopContentVelFile, MenuParams{"Shop"}})`
inline constexpr Signal<ContentRequest> kShowMenu{"kShowMenu"};
inline constexpr Signal<> kShowIAPShop{"kShowIAPShop"};
inline constexpr Signal<> kClosedMenu{"kClosedMenu"};
/// Pops what lies under that content on its stack.
inline constexpr Signal<bvkit::BVContent*> kPopUnderneathContents{"kPopUnderneathContents"};
inline constexpr Signal<> kLockContentGame{"kLockContentGame"};
inline constexpr Signal<> kUnlockContentGame{"kUnlockContentGame"};

inline constexpr Signal<> kSetCrowdSound{"kSetCrowdSound"};
inline constexpr Signal<> kLeftHandedModeChanged{"kLeftHandedModeChanged"};
inline constexpr Signal<int> kMultiplierChange{"kMultiplierChange"};
inline constexpr Signal<StatsUpdate> kStatsUpdate{"kStatsUpdate"};
inline constexpr Signal<> kDidBuyFacebookNotification{"kDidBuyFacebookNotification"};
/// How the diamond starts, and what follows its arrival.
inline constexpr Signal<DiamondPose, Callback> kDiamondEffect{"kDiamondEffect"};

// Time travel, in order.
inline constexpr Signal<> kRecreateUniverse{"kRecreateUniverse"};
inline constexpr Signal<> kGameEnding{"kGameEnding"};
inline constexpr Signal<> kRestartGame{"kRestartGame"};
inline constexpr Signal<> kRecreatedUniverse{"kRecreatedUniverse"};

// The tutorial.

enum class TutorialInput {
    Dismissed,
    PlayedMusic,
    OpenedPartyShop,
    BoughtPartyUpgradables,
    BoughtTapUpgradables,
    BoughtCapacityUpgradables,
    /// The player has closed one of the three upgradable shops.
    BackToGame,
    ClosedMenu,
    PoppedAllContents,
    AppExit,
    StartSoundLesson,
    StartVanLesson,
    StartTimeMachineLesson,
    StartTimeTravelLesson,
    LearntEverything
};

inline constexpr Signal<TutorialInput> kTutorialAction{"kTutorialAction"};
// Each carries the opening shop, into which the tutorial may draw.
inline constexpr Signal<engine::Group*> kOpenedPartyUpgradablesShop{"kOpenedPartyUpgradablesShop"};
inline constexpr Signal<engine::Group*> kOpenedTapUpgradablesShop{"kOpenedTapUpgradablesShop"};
inline constexpr Signal<engine::Group*> kOpenedCapacityUpgradablesShop{"kOpenedCapacityUpgradablesShop"};
/// A tap on the beat.
inline constexpr Signal<> kTutorialMusicEvent{"kTutorialMusicEvent"};

}  // namespace game
