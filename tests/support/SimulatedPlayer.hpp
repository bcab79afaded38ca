/// A player for tuning the economy, over the real managers but without frames: three taps a second at combo 2, always
/// saving for the unit with the best payback, and no diamonds, boxes or videos.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "bvkit/BVLibrary.hpp"
#include "game/Managers/Economy.hpp"
#include "support/TestHost.hpp"

namespace support {

struct Milestone {
    game::ItemType type;
    int model;
    std::string_view name;
    engine::Seconds time;
    double price;
    double guestsPerSecond;
    /// Of that income, from 0 to 1.
    double tapShare;
};

struct Timeline {
    /// The first purchase of each model. For a van, which pays nothing back while playing: when it was first
    /// affordable.
    std::vector<Milestone> milestones;
    int purchases = 0;
    engine::Seconds longestWaitInFirstHour{};
    // From the tenth minute to the Time Machine.
    double lowestTapShare = 1;
    double highestTapShare = 0;

    /// Infinite for a model that was not reached.
    engine::Seconds timeOf(game::ItemType type, int model) const;
};

class SimulatedPlayer {
public:
    static constexpr int kTimeMachine = 16;

    SimulatedPlayer();

    game::Economy& economy() { return economy_; }

    /// Plays on until that party model is owned, or for a hundred hours.
    const Timeline& playUntil(int partyModel);

private:
    struct Choice {
        game::IncomeManager* shop;
        int model;
        /// The seconds in which the unit earns its price.
        double payback;
    };

    Choice bestBuy();
    void saveUp(double price);
    void buy(const Choice& choice);
    void note(const game::ModelsManager& shop, int model, double price);
    double guestsPerSecond();

    TestHost host_;
    bvkit::BVLibrary library_;
    game::Economy economy_;
    Timeline timeline_;
    engine::Seconds now_{};
    int nextVan_ = 1;
};

}  // namespace support
