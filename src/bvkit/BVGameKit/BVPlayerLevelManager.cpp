/*
 * Keeps a player's level and experience in a settings record and works out the thresholds between
 * levels. The getters read the record and fall back on the options, so a missing value still has a
 * meaning. Thresholds are computed on demand: getExperienceForLevel and
 * calculateExperienceForLevel call each other until they meet stored ones. Experience enters
 * through setCurrentExperience, which raises the level as often as needed, and changes are saved
 * before their event goes out.
 */
#include "bvkit/BVGameKit/BVPlayerLevelManager.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVGameKit/StoredLevel.hpp"

namespace bvkit {
namespace {

// Indexed by ProgressionType, so the order must match the enum.
constexpr std::array kProgressionNames{"kGeometricProgression", "kLinearProgression", "kConstantProgression",
                                       "kTabledProgression"};

// Refuses NaN as well as 0 and below. Spans above 0 make computed thresholds rise with the level.
double checkedSpan(double span) {
    engine::require(span > 0, "ERROR : BVPlayerLevelManager : calculateExperienceForLevel - increment must be above 0");
    return span;
}

// The ceiling holds for the first two types only; without one, a span is compared with itself and
// stays as it is. With the default base, 1500 is followed by 1500 * 1.32 = 1980, or by 1800 under
// a ceiling of 1800.
double spanUpTo(int level, double previousSpan, const ExperienceProgression& rule) {
    const auto capped = [&](double span) { return std::min(span, rule.ceiling.value_or(span)); };
    switch (rule.type) {
        case kGeometricProgression: return capped(previousSpan * rule.base);
        case kLinearProgression: return capped(previousSpan + rule.base);
        case kConstantProgression: return rule.base;
        case kTabledProgression: break;
    }
    const auto entry = rule.progressionTable.find(level);
    return entry == rule.progressionTable.end() ? previousSpan : entry->second;
}

Json recordOf(const ExperienceProgression& rule) {
    Json params{{"base", rule.base}};
    // JSON has no infinity, so an endless ceiling is left out.
    if (rule.ceiling && std::isfinite(*rule.ceiling)) params["ceiling"] = *rule.ceiling;
    for (const auto& [level, span] : rule.progressionTable)
        params["progressionTable"][std::to_string(level)] = span;
    return {{"type", kProgressionNames.at(rule.type)}, {"params", params}};
}

}  // namespace

BVPlayerLevelManager::BVPlayerLevelManager(BVCore& core, BVSettingsFile& settings, PlayerLevelOptions options)
    : core_(core), settings_(settings), options_(std::move(options)) {
    checkedSpan(options_.initialExperienceToLevelUp - options_.initialExperience);
    // Has to be read before completeRecord, which fills the record. A record that was merely
    // repaired goes out with the next save.
    const bool isNew = savedInfo().empty();
    completeRecord();
    if (isNew) settings_.save();
}

/// Fills in what a new or damaged record lacks.
void BVPlayerLevelManager::completeRecord() {
    Json& record = savedInfo();
    record["currentLevel"] = getLevel();
    record["currentExperience"] = getCurrentExperience();
    record["currentExperienceDelta"] = getExperienceDelta();
    record["experienceDeltaToLevelUp"] = getExperienceDeltaToLevelUp();
    // A span is the difference of two thresholds, so with fewer than two numbers the table starts
    // over from the options.
    if (std::ranges::count_if(thresholds(), &Json::is_number) < 2) {
        thresholds() = {{std::to_string(options_.initialLevel), options_.initialExperience},
                        {std::to_string(options_.initialLevel + 1), options_.initialExperienceToLevelUp}};
    }
    storeConfiguration();
}

void BVPlayerLevelManager::storeConfiguration() {
    Json& record = savedInfo();
    record["initialLevel"] = options_.initialLevel;
    record["minLevel"] = options_.minLevel;
    // Erased first, so that a maximum which the options no longer have does not linger in the
    // record.
    record.erase("maxLevel");
    if (options_.maxLevel) record["maxLevel"] = *options_.maxLevel;
    record["initialExperience"] = options_.initialExperience;
    record["initialExperienceToLevelUp"] = options_.initialExperienceToLevelUp;
    record["experienceProgression"] = recordOf(options_.experienceProgression);
}

Json& BVPlayerLevelManager::savedInfo() const {
    return asLiveRecord(settings_.get()[options_.key]);
}

Json& BVPlayerLevelManager::thresholds() const {
    return asLiveRecord(savedInfo()["experienceForLevel"]);
}

int BVPlayerLevelManager::getLevel() const {
    return storedLevelOf(savedInfo()).value_or(options_.initialLevel);
}

double BVPlayerLevelManager::getCurrentExperience() const {
    return engine::numberAt(savedInfo(), "currentExperience").value_or(options_.initialExperience);
}

double BVPlayerLevelManager::getExperienceDelta() const {
    return engine::numberAt(savedInfo(), "currentExperienceDelta").value_or(0);
}

double BVPlayerLevelManager::getExperienceDeltaToLevelUp() const {
    return engine::numberAt(savedInfo(), "experienceDeltaToLevelUp")
        .value_or(options_.initialExperienceToLevelUp - options_.initialExperience);
}

double BVPlayerLevelManager::getExperienceForLevel(int level, std::optional<int> fromLevel) {
    // A stored threshold wins over both the rule and fromLevel, so a changed progression affects
    // only levels that have none yet.
    if (const auto known = engine::numberAt(thresholds(), std::to_string(level))) return *known;
    const double threshold = calculateExperienceForLevel(level, fromLevel);
    thresholds()[std::to_string(level)] = threshold;
    settings_.save();
    return threshold;
}

// With 0 and 1500 stored for levels 1 and 2, level 4 starts from level 2 with a span of 1500, adds
// 1980 and then 2613.6, and gives 6093.6. The caller stores that result but not level 3, which is
// computed when something asks for it.
double BVPlayerLevelManager::calculateExperienceForLevel(int level, std::optional<int> fromLevel) {
    const auto start = fromLevel ? clampLevel(*fromLevel) : highestKnownBelow(level);
    if (!start) return options_.initialExperience;
    double threshold = getExperienceForLevel(*start);
    if (level <= *start) return threshold;
    double span = threshold - getExperienceForLevel(fromLevel ? clampLevel(*fromLevel - 1) : *start - 1);
    for (int reached = *start + 1; reached <= level; ++reached) {
        span = checkedSpan(spanUpTo(reached, span, options_.experienceProgression));
        threshold += span;
    }
    return threshold;
}

std::optional<int> BVPlayerLevelManager::highestKnownBelow(int level) const {
    std::optional<int> highest;
    for (const auto& [text, threshold] : thresholds().items()) {
        // Starts at level so that a key which is not a number, and leaves it unchanged, fails the
        // test below. An empty highest compares less than any number.
        int known = level;
        std::from_chars(text.data(), text.data() + text.size(), known);
        if (threshold.is_number() && known < level && known > highest) highest = known;
    }
    return highest;
}

int BVPlayerLevelManager::clampLevel(int level) const {
    return std::max(options_.minLevel, std::min(level, options_.maxLevel.value_or(level)));
}

void BVPlayerLevelManager::setLevel(int level) {
    if (clampLevel(level) != level) return;
    // Called for its storing. If it throws, the current level is still the old one.
    getExperienceForLevel(level);
    savedInfo()["currentLevel"] = level;
    settings_.save();
}

bool BVPlayerLevelManager::increaseLevel() {
    const int next = getLevel() + 1;
    if (clampLevel(next) != next) return false;
    const double threshold = getExperienceToLevelUp();
    // Computed before the record changes, so a span that is refused leaves level and experience
    // alone. From level 1 to 2 with the defaults this is 3480, and the new span is 3480 - 1500 =
    // 1980.
    const double following = getExperienceForLevel(next + 1, next);
    savedInfo().update({{"currentLevel", next},
                        {"currentExperience", threshold},
                        {"currentExperienceDelta", 0},
                        {"experienceDeltaToLevelUp", following - threshold}});
    settings_.save();
    dispatchLevelUpEvent();
    return true;
}

void BVPlayerLevelManager::increaseExperience(double gain) {
    if (gain >= 0) setCurrentExperience(getCurrentExperience() + gain, gain);
}

void BVPlayerLevelManager::setCurrentExperience(double experience, std::optional<double> increasedExperience) {
    // Infinity would pass every threshold, and NaN would end up in the record.
    if (!std::isfinite(experience)) return;
    // A listener of the level-up event may destroy the manager; the watch tells so before a member
    // is touched again.
    const auto alive = lifetime_.watch();
    // Setting 4000 at level 1 with the defaults passes 1500 and 3480, so the level rises twice and
    // the last event reports an increase of 520. If the highest level is reached on the way, the
    // experience stays at its threshold and the rest is dropped. A smaller amount does not lower
    // the level.
    while (experience >= getExperienceToLevelUp()) {
        increasedExperience = experience - getExperienceToLevelUp();
        if (!increaseLevel() || alive.expired()) return;
        experience = getCurrentExperience() + *increasedExperience;
    }
    // Both values go in with one update because the delta needs the experience from before it.
    savedInfo().update({{"currentExperienceDelta", getExperienceDelta() + (experience - getCurrentExperience())},
                        {"currentExperience", experience}});
    settings_.save();
    dispatchExperienceChangedEvent(increasedExperience);
}

Json BVPlayerLevelManager::reset() {
    // With the record emptied, the getters in completeRecord give the initial values from the
    // options.
    Json previous = std::exchange(savedInfo(), Json::object());
    completeRecord();
    settings_.save();
    return previous;
}

void BVPlayerLevelManager::dispatchLevelManagerEvent(PlayerLevelEvent::Phase phase,
                                                     std::optional<double> increasedExperience) {
    core_.runtime.loop().dispatch(PlayerLevelEvent{this, phase, getLevel(), getCurrentExperience(),
                                                   getExperienceToLevelUp(), getExperienceDelta(),
                                                   getExperienceDeltaToLevelUp(), increasedExperience});
}

}  // namespace bvkit
