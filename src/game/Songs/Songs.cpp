/*
 * Picks the songs for a combo multiplier from a table of bands that covers every value.
 */
#include "game/Songs/Songs.hpp"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

namespace game {
namespace {

struct Band {
    int minMultiplier;
    int maxMultiplier;
    int firstSong;
    int lastSong;
};

// Only a relic lets the combo reach the last band.
constexpr Band kBands[] = {
    {1, 1, 0, 0},
    {2, 2, 1, 4},
    {3, 4, 5, 8},
    {5, 7, 9, 12},
    {8, 9, 13, 16},
    {10, 10, 17, 20},
    {11, std::numeric_limits<int>::max(), 21, 24},
};

}  // namespace

std::vector<SongEntry> filterByMultiplier(int multiplier) {
    // Finds the first band whose upper end is not below the multiplier: 6 gives 5 to 7. The bands
    // must stay in rising order, and the open last one guarantees a match.
    const Band& band = *std::ranges::lower_bound(kBands, multiplier, {}, &Band::maxMultiplier);
    std::vector<SongEntry> songs;
    for (int song = band.firstSong; song <= band.lastSong; ++song) {
        songs.push_back({fmt::format("Songs/Song{}.json", song), band.minMultiplier, band.maxMultiplier});
    }
    return songs;
}

}  // namespace game
