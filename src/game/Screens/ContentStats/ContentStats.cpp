/*
 * Lists the player's counters in a scroll view, each as a title on the left and a value on the
 * right. Before the first time travel there is one plain list for the current timeline; afterwards
 * an all-time section stands above it. The rows are computed once, in the constructor. Their value
 * texts are also kept in a map by key, through which onStart() lets live updates rewrite single
 * values.
 */
#include "game/Screens/ContentStats/ContentStats.hpp"

#include <cmath>

#include <fmt/core.h>

#include "bvkit/BVStyle/BVStyle.hpp"
#include "engine/ui/ScrollView.hpp"
#include "game/GeneralStylesheet.hpp"
#include "game/Managers/Economy.hpp"
#include "game/Util.hpp"

namespace game {
namespace {

constexpr MenuPlan kMenu{.id = "Stats",
                         .analyticsName = "Stats",
                         .look = {.panel = Colors::PurpleLight, .title = Colors::Black, .upperCaseTitle = false}};
constexpr ShopHeader kHeader{"header_stats", "header_icon_stats", "Stats"};

constexpr bvkit::TextStyle kItemTitle{kGameFont, 20, Colors::PurpleCellTitle};
constexpr bvkit::TextStyle kItem{kGameFont, 17, Colors::White};
constexpr bvkit::ImageStyle kDivider{GeneralStylesheet::imageSheet, "stats_limit"};

constexpr double kMargin = 20;
constexpr double kPitch = 25;

/// What is counted in each timeline, and added to a total at its end.
struct Counter {
    std::string_view title;
    // Also the row's key for live updates. For a counter with a shop that is its sole use, as the
    // count then comes from the shop's models.
    std::string_view timelineKey;
    std::string_view lifetimeKey;
    /// The shop whose units it counts; without one, the settings hold the count.
    std::optional<ItemType> shop;

    double inThisTimeline(Economy& economy) const {
        return shop ? economy.models(*shop).getPurchasedUpgradesCount() : economy.settings.readNumber(timelineKey, 0);
    }
};

constexpr Counter kCounters[] = {
    {"Total Guests Entered", keys::kTimelineGuests, keys::kLifetimeGuests},
    {"Total Taps", keys::kTimelineTaps, keys::kLifetimeTaps},
    {"Total Crates Opened", keys::kTimelineBoxes, keys::kLifetimeBoxes},
    {"Total Party Upgrades Bought", "TimelinePartyUpgradables", keys::kLifetimePartyUpgradables,
     ItemType::PartyUpgradable},
    {"Total Tap Upgrades Bought", "TimelineTapUpgradables", keys::kLifetimeTapUpgradables, ItemType::TapUpgradable},
    {"Total Party Van trips", keys::kTimelinePartyVans, keys::kLifetimePartyVans},
};

/// "01d02h03m"
std::string timeString(double seconds) {
    // 93780 seconds are 1563 minutes, or 26 whole hours, which gives "01d02h03m". Each step is
    // rounded down because the format would round to the nearest: 59 seconds would otherwise show
    // as a minute.
    const double minutes = std::floor(seconds / 60);
    const double hours = std::floor(minutes / 60);
    return fmt::format("{:02.0f}d{:02.0f}h{:02.0f}m", std::floor(hours / 24), std::fmod(hours, 24),
                       std::fmod(minutes, 60));
}

}  // namespace

ContentStats::ContentStats(bvkit::BVContentStack& stack, GameContext& game, Params params)
    : MenuScreen(stack, game, kMenu, kHeader, std::move(params)) {
    const Bounds body = bodyArea();
    const engine::ScrollViewOptions view{.left = body.xMin,
                                         .top = body.yMin,
                                         .width = body.width(),
                                         .height = body.height(),
                                         .horizontalScrollDisabled = true,
                                         .hideScrollBar = true,
                                         .hideBackground = true};
    // The scroll view owns this group; the pointer is only borrowed, and is valid as long as the
    // view is.
    content_ = &add<engine::ScrollView>(core().runtime, view)->content();

    // Before the first time travel there are no earlier timelines to sum up, so the single list
    // needs no heading.
    if (game.settings.readNumber(keys::kUniverseRecreatedCount, 0) <= 0) {
        addRows(timelineRows(), 30);
        return;
    }
    // The heading is at 20 and the nine rows run from 45 to 245, so the divider falls on the next
    // free line, 270, and the second heading on 295.
    const double divider = addSection("All Time Records", lifetimeRows(), kMargin);
    content_->insert(game.style.newImage(kDivider, {body.width() / 2, divider}));
    addSection("In This Timeline", timelineRows(), divider + kPitch);
    const Point end{body.width() / 2, content_->localBounds()->yMax};
    // An invisible strip that extends the content by 16 below the last row, so that the row can be
    // scrolled clear of the lower edge. The end is measured before the strip is added.
    content_->add<engine::Rect>(end + Point{0, 8}, Size{1, 16})->setVisible(false);
}

std::vector<ContentStats::Row> ContentStats::timelineRows() const {
    std::vector<Row> rows;
    for (const Counter& counter : kCounters) {
        rows.push_back({counter.timelineKey, counter.title, formatHugeNumber(counter.inThisTimeline(game().economy))});
    }
    return rows;
}

std::vector<ContentStats::Row> ContentStats::lifetimeRows() const {
    const auto stored = [this](std::string_view key) { return game().settings.readNumber(key, 0); };
    // The keys written out here name the rows for live updates; the values are read under the
    // constants next to them.
    std::vector<Row> rows{
        {"LifetimeRecreations", "Total Time Travels", formatHugeNumber(stored(keys::kUniverseRecreatedCount))},
        {"LifetimeFastestRecreationTime", "Fastest Time Travel", timeString(stored(keys::kFastestRecreationTime))},
        {"LifetimeGuestsLostInTime", "Total guests lost in time", formatHugeNumber(stored(keys::kLifetimeSurvivors))},
    };
    for (const Counter& counter : kCounters) {
        // The stored total leaves out the running timeline, so its count is added for display: 500
        // stored and 20 now give 520. Nothing is written back.
        const double total = stored(counter.lifetimeKey) + counter.inThisTimeline(game().economy);
        rows.push_back({counter.lifetimeKey, counter.title, formatHugeNumber(total)});
    }
    return rows;
}

double ContentStats::addRows(const std::vector<Row>& rows, double y) {
    const bvkit::BVStyle& style = game().style;
    // Positions inside the scroll view count from its own left edge, so the body's width is used
    // and not its xMax.
    const double right = bodyArea().width() - kMargin;
    for (const auto& [key, title, value] : rows) {
        content_->insert(
            style.newText({.style = kItem, .label = std::string(title), .x = kMargin, .y = y, .anchorX = 0}));
        // emplace() keeps the first text under a key, so keys must differ across both sections, or
        // the later row would miss its updates.
        texts_.emplace(
            key, content_->insert(style.newText({.style = kItem, .label = value, .x = right, .y = y, .anchorX = 1})));
        y += kPitch;
    }
    return y;
}

double ContentStats::addSection(std::string title, const std::vector<Row>& rows, double y) {
    content_->insert(
        game().style.newText({.style = kItemTitle, .label = std::move(title), .x = kMargin, .y = y, .anchorX = 0}));
    return addRows(rows, y + kPitch);
}

void ContentStats::onStart() {
    MenuScreen::onStart();
    listen(kStatsUpdate, [this](const StatsUpdate& update) {
        // Updates for rows that are not on show, such as the all-time ones before the first time
        // travel, are ignored.
        if (const auto row = texts_.find(update.key); row != texts_.end()) row->second->setText(update.value);
    });
}

}  // namespace game
