/// The rhythm songs, each for a band of the combo multiplier.
#pragma once

#include <string>
#include <vector>

namespace game {

struct SongEntry {
    /// The song's file among the resources.
    std::string path;
    // Both included.
    int minMultiplier;
    int maxMultiplier;

    friend bool operator==(const SongEntry&, const SongEntry&) = default;
};

/// The songs of that multiplier, in order; never none. A multiplier below 1 counts as 1.
std::vector<SongEntry> filterByMultiplier(int multiplier);

}  // namespace game
