/*
 * Feeds posted events to a watched set of achievements and records which of them are earned. A
 * post updates the plain conditions and the ordered steps, and whatever is earned passes through
 * one routine that marks, saves and announces it. The watched set is built at first use from the
 * incomplete achievements of the current level, and holds pointers into the configured list, which
 * therefore must not be resized. Progress lives in each achievement's saved record, and
 * percentages are computed from it on request.
 */
#include "bvkit/BVSocial/BVAchievementsManager.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "bvkit/BVAnalytics/BVAnalytics.hpp"
#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVStorage/BVSettingsFile.hpp"
#include "bvkit/BVStorage/RecordShape.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToDisk.hpp"

namespace bvkit {
namespace {

using Eval = AchievementCondition::Eval;

constexpr double kWhole = 100;

// An event without a state yields a blank one, which counts as not completed and as no progress.
ConditionState stateOf(const ConditionStates& states, std::string_view event) {
    const auto found = states.find(event);
    return found == states.end() ? ConditionState() : found->second;
}

// True for an empty set, so an achievement that has only steps is not held back by its missing
// plain conditions.
bool allHold(const AchievementConditions& conditions, const ConditionStates& states) {
    return std::ranges::all_of(conditions,
                               [&](const auto& each) { return stateOf(states, each.first).completed == true; });
}

void cleanConditions(const AchievementConditions& conditions, ConditionStates& states) {
    for (const auto& [event, condition] : conditions) {
        // The lookup creates the entry even for a persisting condition. That matters to feedSteps,
        // which treats a state it has to create as new.
        ConditionState& state = states[event];
        if (condition.persists) continue;
        state.accumulatedValue = 0;
        state.completed = false;
    }
}

void updateCondition(const AchievementConditions& conditions, ConditionStates& states, std::string_view event,
                     double value) {
    if (const auto found = conditions.find(event); found != conditions.end()) {
        states[found->first].update(found->second, value);
    }
}

std::vector<ConditionStates>& stepStates(Achievement& achievement) {
    std::vector<ConditionStates>& states = achievement.savedInfo.sequentialConditions;
    // Grows the list but does not shrink it: callers can walk one state per step, and saved states
    // beyond the last step are kept.
    states.resize(std::max(states.size(), achievement.sequentialConditions.size()));
    return states;
}

// Keeps unrelated events away from feed, where they could clean later steps. It also means that an
// achievement without any conditions is not earned by a post.
bool listensTo(const Achievement& achievement, std::string_view event) {
    return achievement.conditions.contains(event) ||
           std::ranges::any_of(achievement.sequentialConditions,
                               [&](const auto& step) { return step.contains(event); });
}

/// Answers whether every step holds afterwards.
bool feedSteps(Achievement& achievement, std::string_view event, double value) {
    bool isReached = true;
    bool everyStepHolds = true;
    auto states = stepStates(achievement).begin();
    for (const AchievementConditions& step : achievement.sequentialConditions) {
        // A step is fed only while each step before it holds. One post can pass through several:
        // with existing states and steps of score at least 5 and then at least 10, a post of 12
        // completes both.
        if (isReached) {
            // A state that this post creates does not open the next step yet.
            const bool isNew = states->try_emplace(std::string(event)).second && step.contains(event);
            updateCondition(step, *states, event, value);
            isReached = !isNew && allHold(step, *states);
        } else {
            // Progress made out of order is dropped here, except in conditions that persist.
            cleanConditions(step, *states);
        }
        // The test stands before the flag because it also advances the iterator; the other way
        // round, a false flag would skip the advance and later steps would use the wrong states.
        everyStepHolds = allHold(step, *states++) && everyStepHolds;
    }
    return everyStepHolds;
}

/// Answers whether the achievement is earned afterwards.
bool feed(Achievement& achievement, std::string_view event, double value) {
    updateCondition(achievement.conditions, achievement.savedInfo.conditions, event, value);
    // The steps are fed first, so they receive the event even when the plain conditions do not
    // hold.
    return feedSteps(achievement, event, value) && allHold(achievement.conditions, achievement.savedInfo.conditions);
}

double meanOf(double sum, std::size_t count) {
    return count == 0 ? 0 : sum / static_cast<double>(count);
}

/// `counted` is the achievement's own conditions, or a choice of them.
double overallPercent(const Achievement& achievement, const Achievement& counted) {
    // Counts the parts of the whole achievement, not of the chosen conditions. With plain
    // conditions at 40 and steps at 80 the result is 60; if none of the plain ones is chosen, they
    // add 0 and the result is 40.
    const std::size_t parts =
        (achievement.conditions.empty() ? 0U : 1U) + (achievement.sequentialConditions.empty() ? 0U : 1U);
    if (parts == 0) return kWhole;
    const SavedAchievement& saved = achievement.savedInfo;
    return meanOf(BVAchievementsManager::getConditionsCompletePercent(counted.conditions, saved.conditions) +
                      BVAchievementsManager::getSequentialConditionsCompletePercent(counted.sequentialConditions,
                                                                                    saved.sequentialConditions),
                  parts);
}

// Every field is set because toJson leaves out the unset ones, and they would then be absent from
// the sample.
Json savedShape() {
    const ConditionStates states{{"*", {0, 0, true}}};
    const SavedAchievement example{
        .completed = true, .open = true, .conditions = states, .sequentialConditions = {states}};
    return {{"*", example.toJson()}};
}

}  // namespace

BVAchievementsManager::BVAchievementsManager(BVCore& core, BVTableToDisk& store, BVSettingsFile& settings,
                                             BVAnalytics& analytics, BVAchievementsManagerConfig config)
    : core_(core),
      store_(store),
      settings_(settings),
      analytics_(analytics),
      config_(std::move(config)),
      saveBeforeExit_(core.onSuspendOrExit([this] { save(); })) {
    init();
}

void BVAchievementsManager::init() {
    const Json file = store_.readObject(config_.json);
    reportWrongTypes(store_, config_.json, file, savedShape());
    // All records start as unclaimed, and each achievement then takes its own out; what remains
    // belongs to no configured achievement.
    unclaimed_.clear();
    for (const auto& [id, record] : file.items()) {
        unclaimed_[id] = SavedAchievement::fromJson(record);
    }
    int position = 0;
    for (Achievement& achievement : config_.achievements) {
        ++position;
        // The third achievement without an id becomes "3", so inserting one before it would shift
        // which saved record it takes.
        if (achievement.id.empty()) achievement.id = std::to_string(position);
        // A missing record is created blank by the lookup, so a new achievement starts without
        // progress. Ids must be distinct: a second claim on the same id would get a blank record.
        achievement.savedInfo = std::move(unclaimed_[achievement.id]);
        unclaimed_.erase(achievement.id);
    }
    clean();
    save();
    // Called for its side effect: it stores level 0 when no level has been saved.
    getCurrentLevel();
    showBanner_ = true;
}

void BVAchievementsManager::save() {
    Json file = Json::object();
    for (const auto& [id, saved] : unclaimed_) {
        file[id] = saved.toJson();
    }
    for (const Achievement& achievement : config_.achievements) {
        file[achievement.id] = achievement.savedInfo.toJson();
    }
    store_.write(file, config_.json);
}

// Touches only the condition states, so an achievement that was completed stays completed. It also
// creates any missing states for the plain conditions and the steps.
void BVAchievementsManager::clean() {
    for (Achievement& achievement : config_.achievements) {
        cleanConditions(achievement.conditions, achievement.savedInfo.conditions);
        auto states = stepStates(achievement).begin();
        for (const AchievementConditions& step : achievement.sequentialConditions) {
            cleanConditions(step, *states++);
        }
    }
}

void BVAchievementsManager::reset() {
    // The old set belongs to the previous level; dropping it makes the next use build a new one
    // for level 0.
    watched_.reset();
    unclaimed_.clear();
    for (Achievement& achievement : config_.achievements) {
        achievement.savedInfo = {};
    }
    store_.write(Json::object(), config_.json);
    setCurrentLevel(0);
}

void BVAchievementsManager::postEvent(std::string_view eventName, double value) {
    // Collected first and completed together, so one post leads to one save and one event, however
    // many achievements it earns.
    std::vector<Achievement*> earned;
    for (Achievement* achievement : watched()) {
        if (achievement->completed() || !listensTo(*achievement, eventName)) continue;
        if (feed(*achievement, eventName, value)) earned.push_back(achievement);
    }
    if (!earned.empty()) complete(earned);
}

void BVAchievementsManager::forceCompleteAchievement(const Achievement& achievement) {
    // The caller may hold a copy or a const view, so the manager's own record is looked up by id.
    const auto own = std::ranges::find(config_.achievements, achievement.id, &Achievement::id);
    engine::require(own != config_.achievements.end(), "ERROR : BVAchievementsManager : unknown achievement");
    complete({&*own});
}

int BVAchievementsManager::getCurrentLevel() {
    const std::optional<double> level = settings_.readNumber(config_.currentLevelKey);
    if (!level) setCurrentLevel(0);
    // Clamped before the cast, because converting a double outside the range of int is undefined.
    // A stored -3 gives 0, and 2.7 gives 2.
    return static_cast<int>(std::clamp<double>(level.value_or(0), 0, std::numeric_limits<int>::max()));
}

void BVAchievementsManager::setCurrentLevel(int level) {
    settings_.write(config_.currentLevelKey, level);
}

void BVAchievementsManager::updateLevel() {
    const int level = getCurrentLevel();
    const AchievementList achievements = getAchievementsForLevel(level);
    // The check for an empty list is needed because all_of is true for one; without it the level
    // would keep rising past the last achievements.
    if (achievements.empty() || !std::ranges::all_of(achievements, &Achievement::completed)) return;
    // The watched set is left as it is, so the new level's achievements are watched from the next
    // reload on.
    setCurrentLevel(level + 1);
    core_.runtime.loop().dispatch(AchievementsEvent{.phase = AchievementsEvent::Phase::LevelUp});
}

// The highest level number rather than a count: levels 0 to 3 give 3.
int BVAchievementsManager::totalLevels() const {
    const auto highest = std::ranges::max_element(config_.achievements, {}, &Achievement::level);
    return highest == config_.achievements.end() ? 0 : highest->level;
}

AchievementList BVAchievementsManager::getAchievementsForLevel(int level) const {
    AchievementList list;
    for (const Achievement& achievement : config_.achievements) {
        if (achievement.level == level) list.push_back(&achievement);
    }
    return list;
}

AchievementList BVAchievementsManager::getCurrentAchievements(bool reload) {
    if (reload) updateCurrentAchievements();
    return {watched().begin(), watched().end()};
}

AchievementList BVAchievementsManager::getCurrentCompletedAchievements() {
    AchievementList list = getCurrentAchievements();
    // Finds completed members because they stay in the watched set until it is rebuilt.
    std::erase_if(list, std::not_fn(&Achievement::completed));
    return list;
}

void BVAchievementsManager::updateCurrentAchievements() {
    // Set before the early return, so that without a buffer size the set counts as built and stays
    // empty.
    watched_.emplace();
    if (!config_.achievementsBufferSize) return;
    const int level = getCurrentLevel();
    for (Achievement& achievement : config_.achievements) {
        if (achievement.level != level || achievement.completed()) continue;
        achievement.savedInfo.open = true;
        // List order decides: with a buffer size of 3 and five incomplete achievements on the
        // level, the first three are watched.
        watched_->push_back(&achievement);
        if (watched_->size() >= *config_.achievementsBufferSize) return;
    }
}

double BVAchievementsManager::getConditionCompletePercent(const AchievementCondition& condition,
                                                          const ConditionState& state) {
    if (state.completed == true) return kWhole;
    const auto percent = [](double part, double whole) { return whole > 0 ? kWhole * part / whole : 0; };
    // The sum goes first. After a clean it is 0 and hides the last value, so a condition that was
    // reset does not show its old progress.
    const double saved = state.accumulatedValue.value_or(state.lastValue.value_or(0));
    // For upper limits the ratio is turned round: a limit of 10 and a value of 19 give 10 / 20, or
    // 50. The added 1 keeps a value equal to the limit, which does not yet hold, below 100.
    if (condition.evalFunc == Eval::Lower) return percent(condition.value, saved + 1);
    if (condition.evalFunc == Eval::LowerOrEqual) return percent(condition.value, saved);
    return percent(saved, condition.value);
}

double BVAchievementsManager::getConditionsCompletePercent(const AchievementConditions& conditions,
                                                           const ConditionStates& states) {
    double sum = 0;
    for (const auto& [event, condition] : conditions) {
        sum += getConditionCompletePercent(condition, stateOf(states, event));
    }
    return meanOf(sum, conditions.size());
}

double BVAchievementsManager::getSequentialConditionsCompletePercent(const std::vector<AchievementConditions>& steps,
                                                                     const std::vector<ConditionStates>& states) {
    double sum = 0;
    for (std::size_t step = 0; step < steps.size(); ++step) {
        // Callers may pass fewer states than steps; a step without states counts as not begun.
        sum += getConditionsCompletePercent(steps[step], step < states.size() ? states[step] : ConditionStates());
    }
    return meanOf(sum, steps.size());
}

double BVAchievementsManager::getAchievementCompletePercent(const Achievement& achievement) {
    return overallPercent(achievement, achievement);
}

double BVAchievementsManager::getPersistAchievementCompletePercent(const Achievement& achievement) {
    const auto isFleeting = [](const auto& each) { return !each.second.persists; };
    // A copy, because conditions are erased from it. Emptied steps stay in the list, which keeps
    // the others aligned with their saved states and lets the emptied ones count as 0.
    Achievement persisting = achievement;
    std::erase_if(persisting.conditions, isFleeting);
    for (AchievementConditions& step : persisting.sequentialConditions) {
        std::erase_if(step, isFleeting);
    }
    return overallPercent(achievement, persisting);
}

const std::vector<Achievement*>& BVAchievementsManager::watched() {
    if (!watched_) updateCurrentAchievements();
    return *watched_;
}

void BVAchievementsManager::complete(const std::vector<Achievement*>& achievements) {
    for (Achievement* achievement : achievements) {
        achievement->savedInfo.completed = true;
        analytics_.sendEventHit("BV-Achievement", "Complete Achievement", achievement->id);
    }
    // At once, because some can never be earned again.
    save();
    // Sent after marking and saving, so listeners see achievements that are already complete and
    // stored.
    core_.runtime.loop().dispatch(
        AchievementsEvent{.achievements = {achievements.begin(), achievements.end()}, .showBanner = showBanner_});
}

}  // namespace bvkit
