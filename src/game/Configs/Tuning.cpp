/*
 * Turns the tags into one Tuning value and computes prices and combo steps from it. Tuning::read
 * gathers everything; its lists go through readNumbers, which tries the current table, then the
 * default one, and throws if neither is complete. The lengths asked for come from the model
 * tables, which is why the price functions can index by model. Afterwards softPrice, hardPrice and
 * hitsToLeave work on the stored numbers alone.
 */
#include "game/Configs/Tuning.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "bvkit/BVStorage/BVTagsManager.hpp"
#include "engine/core/Numbers.hpp"
#include "game/Configs/UpgradablesInfo.hpp"

namespace game {
namespace {

using Numbers = std::vector<double>;

/// The first `count` numbers of a list, or of a record keyed "1", "2"...; nothing when one of them is missing.
std::optional<Numbers> numbersIn(const Json& table, std::size_t count) {
    Numbers numbers;
    for (std::size_t position = 0; position < count; ++position) {
        const bool listed = table.is_array() && position < table.size();
        // Arrays count from 0 and record keys from "1", hence the added 1.
        const Json& value = listed ? table[position] : engine::member(table, std::to_string(position + 1));
        // One gap rejects the whole list, as a shorter one would leave later models without a
        // number.
        if (!value.is_number()) return std::nullopt;
        numbers.push_back(value.get<double>());
    }
    return numbers;
}

/// A remote list with a gap gives way to the default list. Without `count`, all of its numbers, and at least one.
Numbers readNumbers(bvkit::BVTagsManager& tags, const std::string& key, std::string_view field,
                    std::optional<std::size_t> count) {
    for (const bvkit::TagTable& table : {tags.getTable(key), tags.getDefaultTable(key)}) {
        const Json& list = table[field];
        // With a count of 21, a list of 20 is refused and a longer one is cut to its first 21.
        // Without a count, asking for at least one number makes an empty list fail, which keeps
        // multiplierChangeValues from being empty.
        if (auto numbers = numbersIn(list, count.value_or(std::max<std::size_t>(list.size(), 1)))) return *numbers;
    }
    throw engine::Error(fmt::format("ERROR : Tuning : read - '{}' of '{}' lacks a number", field, key));
}

// The table names are put together from the kind: "PartyUpgradables" and "CPS" give
// "PartyUpgradablesCPS" for the yields, while the prices come from "PartyUpgradablesFactors".
UpgradableTuning readUpgradables(bvkit::BVTagsManager& tags, const std::string& kind, std::string_view yield,
                                 std::size_t models) {
    // The four single factors are taken from this table alone; the two lists have their own
    // fallback in readNumbers.
    const bvkit::TagTable factors = tags.getTable(kind + "Factors");
    return {.values = readNumbers(tags, kind + std::string(yield), "values", models),
            .baseValue = readNumbers(tags, kind + "Factors", "BaseValue", models),
            .softCurrencyIndexFactor = factors["SoftCurrencyIndexFactor"].get<double>(),
            .softCurrencyLevelFactor = factors["SoftCurrencyLevelFactor"].get<double>(),
            .hardCurrencyIndex = factors["HardCurrencyIndex"].get<double>(),
            .hardCurrencyLevel = factors["HardCurrencyLevel"].get<double>()};
}

PartyModelBoost readBoost(const bvkit::TagTable& table) {
    return {table["name"].get<std::string>(), table["multiplier"].get<double>()};
}

RelicTuning readRelics(bvkit::BVTagsManager& tags) {
    return {.bootsCpsBonus = tags.getNumber("BootsRelicCPSMultiplierBonus"),
            .chocolateCpsBonus = tags.getNumber("ChocolateRelicCPSMultiplierBonus"),
            .drinkCpsBonus = tags.getNumber("DrinkRelicCPSMultiplierBonus"),
            .idolCptBonus = tags.getNumber("IdolRelicCPTMultiplierBonus"),
            .boxCpbBonus = tags.getNumber("BoxRelicCPBMultiplierBonus"),
            .glassesTimeTokens = tags.getNumber("GlassesRelicPremiumCurrencyBonus"),
            .harpMaxRhythmMultiplier = tags.getNumber("HarpRelicBonusMaxRhythmMultiplier"),
            .mask = readBoost(tags.getTable("MaskRelicPartyUpgradableMultiplier")),
            .scepter = readBoost(tags.getTable("ScepterRelicPartyUpgradableMultiplier"))};
}

}  // namespace

// Grows by powers of both the model and the units bought. Models count from 1, so the first
// already carries one index factor. With a base of 10, an index factor of 2 and a level factor of
// 1.5, model 2 after one unit costs 10 * 4 * 1.5 = 60. A model outside the list makes at() throw.
double UpgradableTuning::softPrice(int model, int bought) const {
    return engine::roundHalfUp(baseValue.at(model - 1) * std::pow(softCurrencyIndexFactor, model) *
                               std::pow(softCurrencyLevelFactor, bought));
}

// Grows in equal steps instead of powers: with an index of 10 and a level of 5, model 3 after two
// units costs 30 + 10 = 40.
double UpgradableTuning::hardPrice(int model, int bought) const {
    return engine::roundHalfUp(model * hardCurrencyIndex + bought * hardCurrencyLevel);
}

// An exception from any of these reads leaves the caller with no Tuning at all, not a half-filled
// one.
Tuning Tuning::read(bvkit::BVTagsManager& tags) {
    return {.party = readUpgradables(tags, "PartyUpgradables", "CPS", PartyUpgradablesInfo::info().size()),
            .tap = readUpgradables(tags, "TapUpgradables", "CPT", TapUpgradablesInfo::info().size()),
            .capacity = readUpgradables(tags, "CapacityUpgradables", "CFS", CapacityUpgradablesInfo::info().size()),
            .relics = readRelics(tags),
            .boxSpawnDelay = Milliseconds(tags.getNumber("boxSpawnDelay")),
            .boxHCChance = tags.getNumber("boxHCChance"),
            .boxHCAmount = tags.getNumber("boxHCAmount"),
            .boxSCMultiplier = tags.getNumber("boxSCMultiplier"),
            .videoBlimpSCMultiplier = tags.getNumber("videoBlimpSCMultiplier"),
            .survivorsAmount = tags.getNumber("kSurvivorsAmount"),
            .hardCurrencyFacebookShare = tags.getNumber("HardCurrencyFacebookShare"),
            .multiplierChangeValues = readNumbers(tags, "kMultiplierConstants", "kChangeValues", std::nullopt)};
}

int Tuning::hitsToLeave(int multiplier) const {
    constexpr double kMostHits = 1e6;
    // Negative multipliers use the first entry and those past the end the last: with 10, 20 and
    // 40, multiplier 1 gives 20 and 5 gives 40. On an empty list, size() - 1 would wrap round to a
    // huge index.
    const std::size_t position = std::min<std::size_t>(std::max(multiplier, 0), multiplierChangeValues.size() - 1);
    // The clamp comes before the cast, because converting a double beyond the range of int is
    // undefined. It also asks for at least one hit; fractions are cut, so 2.9 becomes 2.
    return static_cast<int>(std::clamp(multiplierChangeValues[position], 1.0, kMostHits));
}

}  // namespace game
