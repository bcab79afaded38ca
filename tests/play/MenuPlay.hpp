/// A playthrough from a save, with the gestures of a player in the menus.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bvkit/BVContents/BVContentStack.hpp"
#include "game/Managers/Economy.hpp"
#include "game/StartUp/Fiestora.hpp"
#include "support/Saves.hpp"

namespace play {

using namespace std::chrono_literals;
using Lines = std::vector<std::string>;

enum class Menu { Party, Sound, Vans, Powerups, Relics, Achievements, Store, Game, Settings, Stats };

inline constexpr std::string_view kGuestsButton = "bt_buywguests_notpressed";
inline constexpr std::string_view kDiamondsButton = "bt_buywhc_notpressed";
inline constexpr std::string_view kTokensButton = "bt_buywhhc_notpressed";

class MenuPlay : public support::Playthrough {
public:
    /// The very first launch on a phone, at its loading screen.
    explicit MenuPlay(std::nullopt_t /*no saves*/) {}
    /// The game screen is up.
    explicit MenuPlay(support::SavedParty party, support::TestOptions options = support::kAtOnce);
    /// The same on the saves that `options.data` holds.
    MenuPlay(std::nullopt_t /*no new saves*/, support::TestOptions options);

    game::Economy& economy() { return game().economy(); }
    bvkit::BVCore& core() { return economy().core; }
    bvkit::BVSettingsFile& settings() { return economy().settings; }
    double diamonds() { return economy().credits.getCredits(game::kCreditHardCurrency); }

    /// Taps the buttons that lead to the menu, and waits until it is open.
    void open(Menu menu);
    void close();
    /// The ids on the menu stack, from the bottom.
    Lines openMenus();

    /// Drags the list that far on, without a glide.
    void scroll(double distance);
    /// Scrolls on until the row is well in view.
    void scrollTo(std::string_view title);
    /// The centre of the frame in the row of that title; nothing when the row has none.
    std::optional<engine::Point> inRow(std::string_view title, std::string_view frame);
    void tapInRow(std::string_view title, std::string_view frame);

    /// The names of the effects that have sounded since the journal was last cleared, without the crowd and the music.
    Lines effects();
    /// The paths of the popups that have been asked for in the first launch.
    const Lines& popupsAskedFor() const { return popups_; }

private:
    void awaitGameScreen();

    Lines popups_;
    engine::Subscription popupRequests_;
};

}  // namespace play
