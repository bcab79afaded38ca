/// The platform's service for achievements and leaderboards. A device may lack it.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {

class GameService {
public:
    enum class Provider { GameCenter, GooglePlayGames };

    struct Answer {
        bool isError = false;
        std::optional<int> errorCode;

        bool ok() const { return !isError && !errorCode; }
    };
    /// Runs in a later step.
    using Listener = std::function<void(const Answer&)>;

    struct Unlock {
        std::string identifier;
        double percentComplete = 100;
        bool showsCompletionBanner = false;
    };

    struct Leaderboard {
        std::string category;
        std::string timeScope;
    };

    virtual ~GameService() = default;

    virtual void init(Provider provider, Listener listener) = 0;
    virtual bool isConnected() const = 0;
    /// A login that the player asked for: the service may show its own screens.
    virtual void login(Listener listener) = 0;
    virtual void logout() = 0;

    virtual void unlockAchievement(const Unlock& unlock, Listener listener) = 0;
    virtual void resetAchievements(Listener listener) = 0;
    virtual void setHighScore(const std::string& category, double value) = 0;

    virtual void showAchievements() = 0;
    /// Without a board: the list of all.
    virtual void showLeaderboards(const std::optional<Leaderboard>& board) = 0;
};

}  // namespace engine
