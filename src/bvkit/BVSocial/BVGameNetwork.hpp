/// The platform's game service: achievements, which are kept in the settings and sent again until the service confirms
/// them, and leaderboards. Without such a service, and on the simulator, every operation does nothing.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Json.hpp"
#include "engine/core/Lifetime.hpp"
#include "engine/core/Listeners.hpp"
#include "engine/device/GameService.hpp"

namespace bvkit {

class BVCore;
class BVSettingsFile;

struct BVGameNetworkConfig {
    /// What is absent is not sent to that service.
    struct Ids {
        std::optional<std::string> gamecenterID;
        std::optional<std::string> gpgsID;
    };
    struct Board {
        Ids ids;
        /// Google's boards hold whole numbers, so a score is multiplied for them.
        double multiplier = 1;
    };

    std::map<std::string, Ids, std::less<>> achievements;
    std::map<std::string, Board, std::less<>> leaderboards;
};

class BVGameNetwork {
public:
    static constexpr std::string_view kAchievementsKey = "kGameNetworkAchievementsKey";
    using Listener = engine::GameService::Listener;

    /// Runs `init`.
    BVGameNetwork(BVCore& core, BVSettingsFile& settings, BVGameNetworkConfig config);

    /// Completes the stored achievements from the configuration, and starts the service of the build's store.
    void init();
    bool isConnected() const { return service_ && service_->isConnected(); }
    void login(Listener callback = {});
    void logout(Listener callback = {});

    /// `extraCallback` runs after the service's answer, so never when there was nothing to send.
    void unlockAchievement(const std::string& id, engine::Callback extraCallback = {}, bool showBanner = false);
    /// Nothing for an unknown id.
    std::optional<bool> isAchievementUnlocked(std::string_view id) const;
    const auto& getAchievementsArray() const { return config_.achievements; }
    /// Only Game Center can.
    void resetAchievements();
    void showAchievements();

    /// Throws for a board that is not configured.
    void postHighScore(std::string_view boardID, std::optional<double> score);
    void showLeaderboard(std::string_view boardID = {});

private:
    using Provider = engine::GameService::Provider;

    void onConnection(const engine::GameService::Answer& answer);
    /// The live record of that achievement; null when there is none.
    engine::Json* entry(const std::string& id);
    void clearInAllEntries(const char* flag);

    BVCore& core_;
    BVSettingsFile& settings_;
    BVGameNetworkConfig config_;
    engine::GameService* service_;
    /// Absent in a build for a store that has no game service.
    std::optional<Provider> provider_;
    engine::Lifetime lifetime_;
};

}  // namespace bvkit
