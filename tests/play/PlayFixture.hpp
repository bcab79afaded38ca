/// What the tests of the game screen share.
#pragma once

#include <optional>

#include <gmock/gmock.h>

#include "game/Managers/Economy.hpp"
#include "game/Screens/ContentGame/ContentGame.hpp"
#include "game/Screens/ScreenSignals.hpp"
#include "game/StartUp/Fiestora.hpp"
#include "support/Saves.hpp"
#include "support/Tapping.hpp"

namespace game {

class PlayFixture : public testing::Test {
protected:
    /// `tuning` overrides the game's constants.
    void start(const support::SavedParty& party = {}, const Json& tuning = Json::object(),
               support::TestOptions options = support::kAtOnce) {
        options.settings["standIns"]["tagContainer"] = tuning;
        launch_.emplace(options, support::saved(party));
    }

    support::Playthrough& play() { return *launch_; }
    support::TestHost& host() { return play().host(); }
    Economy& economy() { return play().game().economy(); }
    ContentGame& screen() { return *play().game().screen(); }
    bvkit::BVNotification& signals() { return economy().core.notification; }

    double guests() { return economy().ledger.guests(); }
    double credits(std::string_view name) { return economy().credits.getCredits(name); }
    double setting(std::string_view key) { return economy().settings.readNumber(key, -1); }
    std::vector<std::string> sounds() { return support::soundsPlayed(play()); }
    void forgetSounds() { host().journal().take(); }

    /// Whether a touch reaches the play field.
    bool takesTaps() {
        const double before = setting(keys::kTimelineTaps);
        host().tap(support::kLawn);
        return setting(keys::kTimelineTaps) != before;
    }
    void stayAway(Seconds time) {
        play().command("suspend");
        host().away(time);
        play().command("resume");
    }
    /// The regular guests who are on screen.
    int walkingGuests() {
        return static_cast<int>(std::ranges::count_if(
            host::visibleNodes(host().runtime()), [](const auto& node) { return node.frame.starts_with("guest"); }));
    }
    /// Waits for a popup with that button to open fully, and presses it.
    void press(std::string_view label) {
        play().waitForText(label);
        host().wait(1s);
        host().tapText(label);
    }

private:
    std::optional<support::Playthrough> launch_;
};

}  // namespace game
