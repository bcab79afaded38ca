/*
 * Works on one record that maps each category to its two lists, and replaces that record whole on
 * a change. Reading goes through `getInfoForCategory`, which seeds a category that has no record
 * yet, so even a plain read can write. `addScoreToCategory` starts from that result, changes both
 * lists and writes them back. `readAll` and `write` both choose between the table store and the
 * settings by `config_.filename`, and must keep agreeing on it.
 */
#include "bvkit/BVSocial/BVHighScoresManager.hpp"

#include <algorithm>
#include <utility>

#include "bvkit/BVSocial/BVGameNetwork.hpp"
#include "bvkit/BVStorage/BVSettingsFile.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToDisk.hpp"
#include "engine/core/Error.hpp"

namespace bvkit {
namespace {

using engine::Json;

void sortScores(ScoreList& scores, const HighScoreCategory& category) {
    if (const auto* comparison = std::get_if<HighScoreCategory::Comparison>(&category.sort)) {
        // An empty function can sit in the variant, so it is refused here instead of failing
        // inside the sort.
        engine::require(*comparison != nullptr,
                        "ERROR : BVHighScoresManager : sortScore - function expected got nil instead");
        std::ranges::stable_sort(scores, *comparison);
    } else if (std::get<HighScoreCategory::Sort>(category.sort) == HighScoreCategory::Sort::Ascending) {
        std::stable_sort(scores.begin(), scores.end(), std::less<>());
    } else {
        std::stable_sort(scores.begin(), scores.end(), std::greater<>());
    }
}

ScoreList listAt(const Json& record, std::string_view key) {
    const Json& list = engine::member(record, key);
    return list.is_array() ? list.get<ScoreList>() : ScoreList();
}

}  // namespace

BVHighScoresManager::BVHighScoresManager(BVSettingsFile& settings, BVTableToDisk& store, BVGameNetwork& network,
                                         BVHighScoresManagerConfig config)
    : settings_(settings), store_(store), network_(network), config_(std::move(config)) {}

HighScoreCategory BVHighScoresManager::getConfigForCategory(const std::string& category) const {
    const auto found = config_.categories.find(category);
    return found == config_.categories.end() ? HighScoreCategory() : found->second;
}

BVHighScoresManager::Info BVHighScoresManager::getInfoForCategory(const std::string& category) {
    const Json all = readAll();
    if (const Json& stored = engine::member(all, category); stored.is_object()) {
        return {listAt(stored, "scores"), listAt(stored, "highScores")};
    }
    const HighScoreCategory config = getConfigForCategory(category);
    // The initial scores keep their configured order as the latest list; only the best are sorted.
    Info info{config.initialScores, config.initialScores};
    sortScores(info.highScores, config);
    write(category, info);
    return info;
}

void BVHighScoresManager::addScoreToCategory(const std::string& category, const Json& score) {
    const HighScoreCategory config = getConfigForCategory(category);
    if (const auto& board = config.leaderboard) {
        const Json& posted = board->key ? engine::member(score, *board->key) : score;
        // Posting comes before storing, so a board that is not configured throws while the lists
        // are still unchanged. A posted value that is not a number goes on as an absent score.
        network_.postHighScore(board->id, posted.is_number() ? std::optional(posted.get<double>()) : std::nullopt);
    }

    Info info = getInfoForCategory(category);
    info.scores.insert(info.scores.begin(), score);
    // Added at the end, before a stable sort, so a tie ranks behind the older score. With a size
    // of 3 and 30, 20, 10 stored, another 10 lands fourth and is cut below.
    info.highScores.push_back(score);
    sortScores(info.highScores, config);
    for (ScoreList* list : {&info.scores, &info.highScores}) {
        // The minimum keeps `resize` from padding a short list with null scores.
        list->resize(std::min(list->size(), config.size));
    }
    write(category, info);
}

Json BVHighScoresManager::readAll() {
    if (config_.filename) return store_.readObject(*config_.filename);
    const Json& stored = settings_.read(config_.settingsKey);
    return stored.is_object() ? stored : Json::object();
}

void BVHighScoresManager::write(const std::string& category, const Info& info) {
    // Read again so that the other categories survive the replacement of the whole record.
    Json all = readAll();
    all[category] = {{"scores", info.scores}, {"highScores", info.highScores}};
    if (config_.filename) return store_.write(all, *config_.filename);
    settings_.write(config_.settingsKey, std::move(all));
}

}  // namespace bvkit
