/// The lines of the news ticker: what the guests post, growing with the party.
#pragma once

#include <limits>
#include <span>
#include <string_view>
#include <vector>

namespace game {

struct NewsLine {
    /// Both ends included.
    struct Range {
        double lowest = 0;
        double highest = std::numeric_limits<double>::infinity();

        constexpr bool holds(double count) const { return lowest <= count && count <= highest; }
    };

    std::string_view label;
    /// How many different party models the player owns.
    Range partyUpgrades;
    /// How often the player has travelled in time.
    Range recreations;
};

std::span<const NewsLine> newsTexts();

/// The labels that fit the player's progress, without the one shown last.
std::vector<std::string_view> eligibleNews(int partyModels, double recreations, std::string_view lastLabel = {});

}  // namespace game
