// Random play must never crash, leak, raise an error or shut the player out. With FIESTORA_SOAK set, the shards play
// a million events between them; FIESTORA_SEED=N repeats the one game that a failure names.
#include <cstdlib>
#include <iostream>

#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "RandomPlayer.hpp"
#include "game/SettingsKeys.hpp"
#include "support/Saves.hpp"

namespace play {
namespace {

constexpr int kShards = 20;
constexpr int kGamesInAFullShard = 10;
constexpr int kEventsInAFullGame = 5000;
constexpr int kEventsInAShortGame = 500;
constexpr int kEventsBetweenChecks = 250;

support::Playthrough::Prepare saveFor(int seed) {
    support::SavedParty withLessonsToCome = support::kFullParty;
    withLessonsToCome.tapModels = withLessonsToCome.vanModels = 0;
    withLessonsToCome.tutorialDone = withLessonsToCome.gaveFeedback = false;
    withLessonsToCome.settings = {{std::string(game::keys::kDidBasicTutorial), true},
                                  {std::string(game::keys::kCurrentTutorialStep), "Idle"}};
    const support::Playthrough::Prepare saves[] = {{},
                                                   support::saved(support::kEarlyParty),
                                                   support::saved(support::kMidwayParty),
                                                   support::saved(support::kFullParty),
                                                   support::saved(withLessonsToCome)};
    return saves[seed % std::size(saves)];
}

/// Twenty seeds in a row give every save on both profiles and on two shapes of screen.
void playGame(int seed, int events) {
    // Said beforehand, since a sanitizer ends the process on the spot.
    std::cout << "FIESTORA_SEED=" << seed << std::endl;
    support::Playthrough play({.profile = seed % 2 == 0 ? host::Profile::Phone : host::Profile::Simulator,
                               .pixels = {640, seed % 4 < 2 ? 960.0 : 1136.0},
                               .seed = static_cast<std::uint64_t>(seed)},
                              saveFor(seed));
    RandomPlayer player(play, ~static_cast<std::uint64_t>(seed));
    int event = 1;
    try {
        for (; event <= events; ++event) {
            player.act();
            if (event % kEventsBetweenChecks == 0) player.returnToPlayField();
        }
    } catch (const std::exception& error) {
        const auto picture = support::programDirectory().parent_path() / fmt::format("seed-{}.png", seed);
        play->screenshot().savePng(picture);
        FAIL() << fmt::format("FIESTORA_SEED={}, event {}: {}\nThe screen: {}", seed, event, error.what(),
                              picture.string());
    }
    std::cout << fmt::format("reached {}\n", player.reached());
}

class RandomPlaySoak : public testing::TestWithParam<int> {};

TEST_P(RandomPlaySoak, NeverBreaksTheGame) {
    if (const char* seed = std::getenv("FIESTORA_SEED")) {
        if (std::stoi(seed) % kShards == GetParam()) playGame(std::stoi(seed), kEventsInAFullGame);
    } else if (std::getenv("FIESTORA_SOAK")) {
        for (int game = 0; game < kGamesInAFullShard; ++game) {
            playGame(game * kShards + GetParam(), kEventsInAFullGame);
        }
    } else {
        playGame(GetParam(), kEventsInAShortGame);
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, RandomPlaySoak, testing::Range(0, kShards));

}  // namespace
}  // namespace play
