/*
 * Turns a table of goals into the records that the achievements manager takes. Each row pairs a
 * title and description with the name of an event and a condition on it, built by one of two
 * helpers, and a loop copies the rows into the configuration.
 */
#include "game/BVConfig/BVAchievementsManagerConfig.hpp"

namespace game {
namespace {

// For goals that one reported value meets by itself, such as a multiplier of 10; cumulative keeps
// its default.
bvkit::AchievementCondition reach(double goal) {
    return {.value = goal, .persists = true};
}

// For goals gathered over many events, such as 35 boxes opened one after another.
bvkit::AchievementCondition addUpTo(double goal) {
    return {.value = goal, .cumulative = true, .persists = true};
}

struct Row {
    /// Also the key of its saved progress.
    const char* title;
    const char* description;
    // Matched by name, and not unique: "RecreateUniverse" serves two rows, with goals of 1 and 7.
    const char* event;
    bvkit::AchievementCondition condition;
};

}  // namespace

bvkit::BVAchievementsManagerConfig achievementsConfig(ModelCounts models) {
    // Goals are doubles, since 7,289,845,000 exceeds a 32-bit integer. The shop goals follow the
    // counts passed in; one left at its default makes the goal 0.
    const std::vector<Row> rows{
        {"Colossal Party", "Host 1 million guests", "AmountGuests", reach(1'000'000)},
        {"World Party", "Host 7,289,845,000 guests", "AmountGuests", reach(7'289'845'000)},
        {"Outrageous Party", "Buy all Party Upgrades", "PartyUpgradables", reach(models.party)},
        {"Furious Tapping", "Buy all Tap Upgrades", "TapUpgradables", reach(models.tap)},
        {"They see me rollin'", "Buy all Party Vans", "CapacityUpgradables", reach(models.capacity)},
        {"Party Orvello", "Play 1,000 notes", "Beats", addUpTo(1000)},
        {"Drop the bass", "Reach multiplier x10", "Multiplier", reach(10)},
        {"You got mail", "Open 35 boxes", "Boxes", addUpTo(35)},
        {"Aerial Ads", "Use the Aerial Advertisement powerup", "Aerial Advertisement", addUpTo(1)},
        {"TV ad", "Use the TV ad powerup", "TV ad", addUpTo(1)},
        {"Leaflets", "Use the Leaflets powerup", "Leaflets", addUpTo(1)},
        {"Social Media Promotion", "Use the Social Media Promotion powerup", "Social Media Promotion", addUpTo(1)},
        {"Glamour", "Have guests arrive by limo", "Limo", addUpTo(1)},
        {"Groovy!", "Buy 100 Disco Balls", "Disco Ball", addUpTo(100)},
        {"Unicorn Rodeo", "Have 50 Ice Sculptures with Lasers", "Ice Sculpture with Lasers", addUpTo(50)},
        {"Mecha DJ Army", "Have an army of 10 Mecha DJs", "Mecha DJ", addUpTo(10)},
        {"Alternate Timeline", "Use the Time Machine once", "RecreateUniverse", addUpTo(1)},
        {"Extravaganza Eleganza", "Use the Time Machine 7 times", "RecreateUniverse", addUpTo(7)},
    };
    bvkit::BVAchievementsManagerConfig config{.achievementsBufferSize = rows.size()};
    for (const auto& [title, description, event, condition] : rows) {
        // The title serves as id too, so two rows must not share one.
        config.achievements.push_back(
            {.id = title, .conditions = {{event, condition}}, .info = {.title = title, .description = description}});
    }
    return config;
}

}  // namespace game
