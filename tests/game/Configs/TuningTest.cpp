// The marks that the shipped tuning must meet; `make bench` prints the whole timeline.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/Songs/Songs.hpp"
#include "support/SimulatedPlayer.hpp"

namespace game {
namespace {

using support::SimulatedPlayer;

// Both ends are included. The two types are separate parameters, so bounds of different duration
// units can be mixed.
template <typename Low, typename High>
auto Between(Low low, High high) {
    return testing::AllOf(testing::Ge(low), testing::Le(high));
}

TEST(TuningTest, ASteadyPlayerAlwaysHasSomethingToBuyAndReachesEverything) {
    SimulatedPlayer player;
    // One simulated run up to party model 21 supplies the figures for all the marks below.
    const support::Timeline& timeline = player.playUntil(21);
    const auto party = [&](int model) { return timeline.timeOf(ItemType::PartyUpgradable, model); };

    EXPECT_LE(party(1), 15s);
    EXPECT_LE(party(5), 10min);
    EXPECT_THAT(party(SimulatedPlayer::kTimeMachine), Between(3h, 6h));
    EXPECT_LE(party(21), 60h);
    EXPECT_TRUE(player.economy().tap.getBestPurchasedModel().ownsAll);
    EXPECT_LE(timeline.longestWaitInFirstHour, 2min);
    // The two shares bound how much of the income tapping brings: never negligible, and never so
    // much that the party hardly counts.
    EXPECT_GE(timeline.lowestTapShare, 0.2);
    EXPECT_LE(timeline.highestTapShare, 0.7);
    EXPECT_LE(timeline.timeOf(ItemType::CapacityUpgradable, 1), 10min);
    EXPECT_LE(timeline.timeOf(ItemType::CapacityUpgradable, 4), party(SimulatedPlayer::kTimeMachine));

    const Tuning& tuning = player.economy().tuning;
    for (const UpgradableTuning* kind : {&tuning.party, &tuning.tap, &tuning.capacity}) {
        // The factor applies per unit owned. At 1.07 a price doubles in about ten units, at 1.15
        // in about five.
        EXPECT_THAT(kind->softCurrencyLevelFactor, Between(1.07, 1.15));
    }
    const std::vector<double>& vans = tuning.capacity.values;
    EXPECT_GE(Seconds(vans[0] + vans[1] + vans[2] + vans[3]), 8h) << "the vans sold for guests cover a night";
}

TEST(TuningTest, TheRelicsReachWhatTheyPromise) {
    SimulatedPlayer player;
    Economy& economy = player.economy();
    // Reads the relic value at the time of the call, so the same lambda gives the songs before and
    // after the relics act.
    const auto songsAtBest = [&] {
        return filterByMultiplier(static_cast<int>(economy.relicValue(keys::kMaxRhythmMultiplierRelicBonus)));
    };
    EXPECT_EQ(songsAtBest().front().path, "Songs/Song17.json");
    for (const RelicInfo& relic : economy.relics.info) {
        EXPECT_TRUE(economy.products.getProduct(relic.product)) << relic.name;
        relic.performAction(economy.settings);
    }
    // Song 17 opens the band of multiplier 10 and song 21 that of 11 and above, so the relics must
    // lift the maximum into the last band.
    EXPECT_EQ(songsAtBest().front().path, "Songs/Song21.json");

    int boosted = 0;
    for (int model = 1; model <= economy.party.getNumModels(); ++model) {
        // Relics that raise the income as a whole have acted as well, but they do not enter the
        // yield of a single model; otherwise every model would count here.
        boosted += economy.party.getGeneratedMoneyForModel(model) > economy.party.info(model).coinsPerSecond ? 1 : 0;
    }
    EXPECT_EQ(boosted, 2) << "the mask and the scepter each name a model";
}

}  // namespace
}  // namespace game
