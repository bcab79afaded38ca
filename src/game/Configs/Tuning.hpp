/// The game's tuning values, read once at start-up from the remote configuration or its default files
/// (`assets/root/DefaultTagsData/`).
#pragma once

#include <string>
#include <vector>

#include "game/Vocabulary.hpp"

namespace bvkit {
class BVTagsManager;
}

namespace game {

/// The prices and the yield of one kind of upgradable. The lists hold one number for each model.
struct UpgradableTuning {
    /// What one unit brings: guests per second, guests per tap, or seconds of collection.
    std::vector<double> values;
    std::vector<double> baseValue;
    double softCurrencyIndexFactor = 1;
    double softCurrencyLevelFactor = 1;
    double hardCurrencyIndex = 0;
    double hardCurrencyLevel = 0;

    // The price of the next unit of a model, after `bought` units in the same currency.
    double softPrice(int model, int bought) const;
    double hardPrice(int model, int bought) const;
};

struct PartyModelBoost {
    std::string name;
    double multiplier = 1;
};

struct RelicTuning {
    // Fractions: 0.25 is a quarter more.
    double bootsCpsBonus = 0;
    double chocolateCpsBonus = 0;
    double drinkCpsBonus = 0;
    double idolCptBonus = 0;
    double boxCpbBonus = 0;

    double glassesTimeTokens = 0;
    double harpMaxRhythmMultiplier = 0;
    PartyModelBoost mask;
    PartyModelBoost scepter;
};

struct Tuning {
    static Tuning read(bvkit::BVTagsManager& tags);

    UpgradableTuning party;
    UpgradableTuning tap;
    UpgradableTuning capacity;
    RelicTuning relics;

    /// The least time between two gift boxes.
    Milliseconds boxSpawnDelay{};
    /// The chance that a box holds diamonds, and how many.
    double boxHCChance = 0;
    double boxHCAmount = 0;
    // Seconds of party income in a box of guests, and for a watched video.
    double boxSCMultiplier = 0;
    double videoBlimpSCMultiplier = 0;
    /// The guests who come along through time.
    double survivorsAmount = 0;
    /// The diamonds for sharing the game.
    double hardCurrencyFacebookShare = 0;
    /// The hits in a row that raise the combo to multiplier 1, 2, 3...; the last holds from there on. Never empty.
    std::vector<double> multiplierChangeValues;

    /// The hits in a row that raise the combo from `multiplier` to the next.
    int hitsToLeave(int multiplier) const;
};

}  // namespace game
