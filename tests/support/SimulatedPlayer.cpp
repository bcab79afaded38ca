/*
 * Plays the game's economy in simulated seconds and records when each model is first within reach,
 * at what price and with what income. Each round of `playUntil` lets `bestBuy` pick the model that
 * pays for itself soonest, then `buy` earns up to its price through `saveUp` and makes the
 * purchase. The clock moves in `saveUp` alone, so purchases take no time. The timeline and the
 * clock are members, so a further call of `playUntil` carries on from where the last one stopped.
 */
#include "support/SimulatedPlayer.hpp"

#include <algorithm>
#include <limits>

#include "game/BVConfig/LibraryConfig.hpp"

namespace support {

using engine::Seconds;
using game::Currency;

namespace {

constexpr int kTapsPerSecond = 3;
constexpr double kCombo = 2;
// Ends both the rounds and the saving up, so a model that stays out of reach cannot keep a test
// running forever.
constexpr Seconds kPatience = 100h;
constexpr double kNever = std::numeric_limits<double>::infinity();

/// Thousands of purchases would spend most of their time waiting for the disk.
struct NoSaves final : bvkit::TableBackend {
    // With nothing to fetch, a run does not pick up an earlier one's progress.
    std::optional<engine::Json> fetch(std::string_view, engine::Directory) override { return std::nullopt; }
    bool write(const engine::Json&, std::string_view, engine::Directory) override { return false; }
};

bvkit::BVLibraryConfig configWithoutSaves(const engine::Json& settings) {
    bvkit::BVLibraryConfig config = game::libraryConfig(settings);
    // The name must match the one defined below, by which the loader finds the backend.
    config.tableToDisk.primary = "NoSaves";
    config.defineModules = [](bvkit::BVCore& core) {
        core.loader.define<bvkit::TableBackend>("NoSaves", [] { return std::make_shared<NoSaves>(); });
    };
    return config;
}

}  // namespace

Seconds Timeline::timeOf(game::ItemType type, int model) const {
    const auto reached = std::ranges::find_if(
        milestones, [&](const Milestone& milestone) { return milestone.type == type && milestone.model == model; });
    // A model that was not reached gets an infinite time, which compares as later than any real
    // one.
    return reached == milestones.end() ? Seconds(kNever) : reached->time;
}

SimulatedPlayer::SimulatedPlayer()
    : library_(host_.runtime(), configWithoutSaves(host_.runtime().settings())), economy_(library_) {
    // `bestBuy` uses the same combo and tap rate, and `saveUp` the same rate, so estimate and
    // income rest on one way of playing.
    economy_.tap.setMultiplier(kCombo);
    economy_.tap.setTapFrequency(kTapsPerSecond);
}

const Timeline& SimulatedPlayer::playUntil(int partyModel) {
    while (economy_.party.quantity(partyModel) == 0 && now_ < kPatience) {
        // The share, the time machine's count and the start are taken before the purchase, which
        // changes them. The round that buys the time machine therefore still counts.
        const double tapShare = economy_.tap.getCoinsPerSecond() / guestsPerSecond();
        const bool beforeTimeMachine = economy_.party.quantity(kTimeMachine) == 0;
        const Seconds start = now_;
        buy(bestBuy());
        // A wait belongs to the hour in which it starts: one from minute 59 to minute 70 counts in
        // full, as 11 minutes.
        if (start < 1h) timeline_.longestWaitInFirstHour = std::max(timeline_.longestWaitInFirstHour, now_ - start);
        if (now_ >= 10min && beforeTimeMachine) {
            timeline_.lowestTapShare = std::min(timeline_.lowestTapShare, tapShare);
            timeline_.highestTapShare = std::max(timeline_.highestTapShare, tapShare);
        }
    }
    return timeline_;
}

SimulatedPlayer::Choice SimulatedPlayer::bestBuy() {
    Choice best{nullptr, 0, kNever};
    const auto consider = [&best](game::IncomeManager& shop, double factor) {
        // A shop shows the models that are owned, and one more.
        for (int model = 1; model <= shop.getBestPurchasedModel().model + 1 && shop.hasModel(model); ++model) {
            // The seconds until the model has earned its price: at a price of 600, an income of 2
            // and a factor of 3, 600 / 6 = 100. A model that earns nothing gives infinity and is
            // not chosen; on a tie the one considered first stays.
            const double payback = shop.price(model, Currency::Soft) / (shop.getGeneratedMoneyForModel(model) * factor);
            if (payback < best.payback) best = {&shop, model, payback};
        }
    };
    consider(economy_.party, economy_.relicValue(game::keys::kCpsRelicMultiplier));
    // Combo and tap rate turn the income of a tap into that of a second: with a relic value of 1
    // the factor is 2 * 3 = 6.
    consider(economy_.tap, economy_.relicValue(game::keys::kCptRelicMultiplier) * kCombo * kTapsPerSecond);
    return best;
}

void SimulatedPlayer::saveUp(double price) {
    const game::ModelsManager& vans = economy_.capacity;
    double vanPrice = vans.price(nextVan_, Currency::Soft);
    // No time passes when there are enough guests already. When patience runs out, this returns
    // with fewer than the price.
    while (economy_.ledger.guests() < price && now_ < kPatience) {
        now_ += 1s;
        economy_.party.generateMoney();
        for (int tap = 0; tap < kTapsPerSecond; ++tap) {
            economy_.tap.generateMoney();
        }
        // A van is noted once its price is in hand, but not bought, so it takes no guests from the
        // shops. At most one is noted each second, and one sold for hard currency alone stops the
        // count there.
        if (economy_.ledger.guests() >= vanPrice && !vans.info(nextVan_).hardCurrencyOnly) {
            note(vans, nextVan_, vanPrice);
            vanPrice = vans.price(++nextVan_, Currency::Soft);
        }
    }
}

void SimulatedPlayer::buy(const Choice& choice) {
    // Read before the purchase, since the next unit may cost a different price and the milestone
    // should show the one paid.
    const double price = choice.shop->price(choice.model, Currency::Soft);
    saveUp(price);
    // A refused purchase, as when patience ran out first, is not counted.
    if (!choice.shop->buy(choice.model, Currency::Soft)) return;
    ++timeline_.purchases;
    // Only the first unit of a model is a milestone; further ones just add to the purchases.
    if (choice.shop->quantity(choice.model) == 1) note(*choice.shop, choice.model, price);
}

void SimulatedPlayer::note(const game::ModelsManager& shop, int model, double price) {
    // For a model just bought, this income already includes what it brings; for a van nothing has
    // changed.
    const double income = guestsPerSecond();
    timeline_.milestones.push_back(
        {shop.type(), model, shop.info(model).name, now_, price, income, economy_.tap.getCoinsPerSecond() / income});
}

double SimulatedPlayer::guestsPerSecond() {
    return economy_.party.getCoinsPerSecond() + economy_.tap.getCoinsPerSecond();
}

}  // namespace support
