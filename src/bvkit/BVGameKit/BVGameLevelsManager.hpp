/// A game's list of levels, the current one and their locks, kept in the settings under one key. Levels count from 1.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bvkit/BVStorage/BVSettingsFile.hpp"

namespace bvkit {

struct GameLevelsOptions {
    /// The lock and the information count only while nothing is stored for the level.
    struct Level {
        std::string name;
        bool locked = false;
        engine::Json savedInfos;
    };

    std::string key = "BVGameLevelsManager";
    int initialLevel = 1;
    std::vector<Level> levels;
};

struct GameLevel {
    std::string name;
    int index;
    std::optional<int> previousIndex;
    std::optional<int> nextIndex;
    bool locked;
    /// The stored entry itself: what a game puts into it goes out with the next save. Fetch it afresh for each use.
    engine::Json& savedInfos;
};

class BVGameLevelsManager {
public:
    explicit BVGameLevelsManager(BVSettingsFile& settings, const GameLevelsOptions& options = {});
    void initWithParams(const GameLevelsOptions& options);

    /// Checks neither range nor lock. A name that no level bears throws.
    bool setLevel(int index);
    bool setLevel(std::string_view name);

    std::optional<GameLevel> getLevel() { return getLevelForIndex(currentIndex()); }
    std::optional<GameLevel> getLevelForIndex(int index);
    std::optional<GameLevel> getLevelForName(std::string_view name);
    /// The last level that bears the name.
    std::optional<int> levelIndexByName(std::string_view name) const;

    // Each gives whether the move was made.
    bool goToNextLevel(bool unlock = false) { return goTo(currentIndex() + 1, unlock); }
    bool goToPreviousLevel(bool unlock = false) { return goTo(currentIndex() - 1, unlock); }

    void setLevelLockedByIndex(int index, bool locked);
    void setLevelLockedByName(std::string_view name, bool locked);

    /// The stored record itself.
    engine::Json& savedInfos();

private:
    int currentIndex();
    int levelCount() const { return static_cast<int>(names_.size()); }
    engine::Json& storedLevels();
    engine::Json& storedLevel(int index);
    bool goTo(int index, bool unlock);

    BVSettingsFile& settings_;
    std::string key_;
    int initialLevel_ = 1;
    std::vector<std::string> names_;
};

}  // namespace bvkit
