/*
 * Keeps the progress through a game's levels as JSON in the settings. Names and their order come
 * from the options at every start, while locks, extra information and the current level come from
 * the stored record once there is one. The two sides are matched by position alone, so reordering
 * the options gives a level the stored state of another. Changes made through the setters are
 * saved at once.
 */
#include "bvkit/BVGameKit/BVGameLevelsManager.hpp"

#include "bvkit/BVGameKit/StoredLevel.hpp"
#include "engine/core/Error.hpp"

namespace bvkit {

using engine::Json;

BVGameLevelsManager::BVGameLevelsManager(BVSettingsFile& settings, const GameLevelsOptions& options)
    : settings_(settings) {
    initWithParams(options);
}

void BVGameLevelsManager::initWithParams(const GameLevelsOptions& options) {
    // Comes first because savedInfos looks the record up under this key.
    key_ = options.key;
    initialLevel_ = options.initialLevel;
    names_.clear();
    // Keeps a stored level and writes the initial one only where none is stored.
    savedInfos()["currentLevel"] = currentIndex();
    Json& stored = storedLevels();
    for (const auto& level : options.levels) {
        // names_ grows at the end of each pass, so its size is the zero-based position of this
        // level. Indexing one past the end appends a null entry.
        Json& entry = stored[names_.size()];
        if (entry.is_null()) entry = level.savedInfos;
        // The stored lock wins: a level that the player unlocked stays open although the options
        // still say locked.
        const bool locked = engine::boolAt(entry, "locked").value_or(level.locked);
        asLiveRecord(entry)["locked"] = locked;
        names_.push_back(level.name);
    }
    settings_.save();
}

bool BVGameLevelsManager::setLevel(int index) {
    savedInfos()["currentLevel"] = index;
    settings_.save();
    return true;
}

bool BVGameLevelsManager::setLevel(std::string_view name) {
    const auto index = levelIndexByName(name);
    engine::require(index.has_value(), "ERROR : BVGameLevelsManager : setLevel - number expected got nil instead.");
    return setLevel(*index);
}

std::optional<GameLevel> BVGameLevelsManager::getLevelForIndex(int index) {
    // Has to precede the lookups, which subtract 1 and convert to an unsigned position; index 0
    // would turn into a huge one.
    if (index < 1 || index > levelCount()) return std::nullopt;
    Json& entry = storedLevel(index);
    // Of three levels, the first has no previous one and 2 as its next; the third has 2 as its
    // previous one and no next.
    return GameLevel{.name = names_[static_cast<std::size_t>(index - 1)],
                     .index = index,
                     .previousIndex = index > 1 ? std::optional(index - 1) : std::nullopt,
                     .nextIndex = index < levelCount() ? std::optional(index + 1) : std::nullopt,
                     .locked = engine::boolAt(entry, "locked").value_or(false),
                     .savedInfos = entry};
}

std::optional<GameLevel> BVGameLevelsManager::getLevelForName(std::string_view name) {
    // An unknown name becomes 0, which lies below the range and gives nullopt.
    return getLevelForIndex(levelIndexByName(name).value_or(0));
}

std::optional<int> BVGameLevelsManager::levelIndexByName(std::string_view name) const {
    // Searched from the end, so with the names a, b, a the name a gives 3. An empty name matches
    // nothing.
    for (int index = levelCount(); index > 0 && !name.empty(); --index) {
        if (names_[static_cast<std::size_t>(index - 1)] == name) return index;
    }
    return std::nullopt;
}

bool BVGameLevelsManager::goTo(int index, bool unlock) {
    // Past either end there is no level, so the move fails and nothing is changed or saved.
    const auto level = getLevelForIndex(index);
    if (!level || (level->locked && !unlock)) return false;
    if (level->locked) setLevelLockedByIndex(index, false);
    return setLevel(index);
}

void BVGameLevelsManager::setLevelLockedByIndex(int index, bool locked) {
    // The limit is the number of stored entries, which can exceed the number of levels after the
    // list was shortened.
    if (index >= 1 && index <= std::ssize(storedLevels())) storedLevel(index)["locked"] = locked;
    settings_.save();
}

void BVGameLevelsManager::setLevelLockedByName(std::string_view name, bool locked) {
    if (const auto index = levelIndexByName(name)) setLevelLockedByIndex(*index, locked);
}

Json& BVGameLevelsManager::savedInfos() {
    return asLiveRecord(settings_.get()[key_]);
}

int BVGameLevelsManager::currentIndex() {
    return storedLevelOf(savedInfos()).value_or(initialLevel_);
}

Json& BVGameLevelsManager::storedLevels() {
    Json& levels = savedInfos()["levels"];
    // Replaces a missing or malformed value, so callers can index the result as an array.
    if (!levels.is_array()) levels = Json::array();
    return levels;
}

// The index counts from 1 and must be at least 1; level 2 is at position 1.
Json& BVGameLevelsManager::storedLevel(int index) {
    return asLiveRecord(storedLevels()[static_cast<std::size_t>(index - 1)]);
}

}  // namespace bvkit
