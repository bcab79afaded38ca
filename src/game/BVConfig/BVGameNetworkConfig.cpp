/*
 * Describes one achievement and two leaderboards for the game service, and two high score
 * categories that post to those boards.
 */
#include "game/BVConfig/BVGameNetworkConfig.hpp"

namespace game {
namespace {

// Both functions use these names: the first as keys of the leaderboards, the second as the boards
// to post to. Sharing the constants keeps the two in step.
constexpr const char* kLeaderboardClassicHighScores = "kLeaderboardClassicHighScores";
constexpr const char* kLeaderboardTimeAttackHighScores = "kLeaderboardTimeAttackHighScores";

}  // namespace

bvkit::BVGameNetworkConfig gameNetworkConfig(const std::string& bundleId) {
    // A bundleId of "app" gives "app.myAchievement", "app.classic" and "app.timeAttack".
    return {.achievements = {{"myAchievement", {.gamecenterID = bundleId + ".myAchievement"}}},
            .leaderboards = {{kLeaderboardClassicHighScores, {.ids = {.gamecenterID = bundleId + ".classic"}}},
                             {kLeaderboardTimeAttackHighScores, {.ids = {.gamecenterID = bundleId + ".timeAttack"}}}}};
}

bvkit::BVHighScoresManagerConfig highScoresManagerConfig() {
    const auto postingTo = [](const char* board) { return bvkit::HighScoreCategory{.leaderboard = {{.id = board}}}; };
    return {.categories = {{"kHighScoreCategoryClassic", postingTo(kLeaderboardClassicHighScores)},
                           {"kHighScoreCategoryTimeAttack", postingTo(kLeaderboardTimeAttackHighScores)}}};
}

}  // namespace game
