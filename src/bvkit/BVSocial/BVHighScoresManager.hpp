/// Keeps the latest and the best scores of each category, and posts every new one to the category's leaderboard. A
/// score is a number, or a record that the category's own comparison can sort.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Json.hpp"

namespace bvkit {

class BVGameNetwork;
class BVSettingsFile;
class BVTableToDisk;

using ScoreList = std::vector<engine::Json>;

struct HighScoreCategory {
    enum class Sort { Descending, Ascending };
    /// Whether the first score goes before the second.
    using Comparison = std::function<bool(const engine::Json&, const engine::Json&)>;

    struct Leaderboard {
        /// A board of `BVGameNetworkConfig`.
        std::string id;
        /// The field to post, of a score that is a record.
        std::optional<std::string> key;
    };

    /// Of both lists.
    std::size_t size = 10;
    std::variant<Sort, Comparison> sort = Sort::Descending;
    std::optional<Leaderboard> leaderboard;
    ScoreList initialScores;
};

struct BVHighScoresManagerConfig {
    /// The scores live in this record of the table store; without one, in the settings.
    std::optional<std::string> filename;
    std::string settingsKey = "kHighScoresSettingsKey";
    std::map<std::string, HighScoreCategory> categories;
};

class BVHighScoresManager {
public:
    struct Info {
        /// Newest first.
        ScoreList scores;
        ScoreList highScores;
    };

    BVHighScoresManager(BVSettingsFile& settings, BVTableToDisk& store, BVGameNetwork& network,
                        BVHighScoresManagerConfig config = {});

    /// The defaults for a category that is not configured.
    HighScoreCategory getConfigForCategory(const std::string& category) const;
    /// Stores the category's initial scores when it has none yet.
    Info getInfoForCategory(const std::string& category);
    ScoreList getScoresForCategory(const std::string& category) { return getInfoForCategory(category).scores; }
    ScoreList getHighScoresForCategory(const std::string& category) { return getInfoForCategory(category).highScores; }

    void addScoreToCategory(const std::string& category, const engine::Json& score);

private:
    engine::Json readAll();
    void write(const std::string& category, const Info& info);

    BVSettingsFile& settings_;
    BVTableToDisk& store_;
    BVGameNetwork& network_;
    BVHighScoresManagerConfig config_;
};

}  // namespace bvkit
