/*
 * Builds the table of relics from the tuning and turns a relic's action into a stored number. The
 * constructor gives each entry a RelicBonus, tied to a setting, or a PartyModelBoost, tied to a
 * model's name. performAction later works that action into the stored value, and relicValue reads
 * a bonus setting back.
 */
#include "game/Configs/RelicsInfo.hpp"

#include "bvkit/BVStorage/BVSettingsFile.hpp"
#include "game/BVConfig/BVProductsConfig.hpp"

namespace game {

// The placeholders in a description must fit the action beside it: value and formattedValue belong
// to a bonus, name and multiplier to a boost. Boots, chocolate and drink share one setting, so
// their bonuses pile up there.
RelicsInfo::RelicsInfo(const RelicTuning& tuning)
    : info{
          {"Dancing shoes of Hermes", kProductRelicBoots, "icon_relicboots",
           "Be the center of attention! Gives you a %{formattedValue}%% ©/s bonus.",
           RelicBonus{keys::kCpsRelicMultiplier, tuning.bootsCpsBonus}},
          {"Tribal DJ Laser Mask", kProductRelicMask, "icon_relicmask",
           "Ancient magic makes %{name}s give %{multiplier} times more ©/s!", tuning.mask},
          {"Power Lyre", kProductRelicHarp, "icon_relicharp",
           "A legendary relic from Troy. Raises the max beat multiplier by %{value}.",
           RelicBonus{keys::kMaxRhythmMultiplierRelicBonus, tuning.harpMaxRhythmMultiplier}},
          {"Mayan Chocolate", kProductRelicChocolate, "icon_relicchocolate",
           "Exclusive to your party! Grants a %{formattedValue}%% ©/s bonus.",
           RelicBonus{keys::kCpsRelicMultiplier, tuning.chocolateCpsBonus}},
          {"Lost Pop Idol", kProductRelicIdol, "icon_relicidol",
           "He's still got it! Gives you %{formattedValue}%% more guests per tap.",
           RelicBonus{keys::kCptRelicMultiplier, tuning.idolCptBonus}},
          {"Victorian Glowing Glasses", kProductRelicGlasses, "icon_relicglasses",
           "Good heavens! Receive %{value} extra Time Tokens every time travel.",
           RelicBonus{keys::kPremiumCurrencyRelicBonus, tuning.glassesTimeTokens}},
          {"Imprisioned Party Spirits", kProductRelicBox, "icon_relicbox",
           "Unleash a %{formattedValue}%% guest bonus inside every flying crate!",
           RelicBonus{keys::kCpbRelicMultiplier, tuning.boxCpbBonus}},
          {"Atlantis Shrimp Cocktail", kProductRelicDrink, "icon_relicdrink",
           "A long-lost deep-sea delicacy. Gives you a %{formattedValue}%% ©/s bonus.",
           RelicBonus{keys::kCpsRelicMultiplier, tuning.drinkCpsBonus}},
          {"Egyptian Disco Scepter", kProductRelicScepter, "icon_relicscepter",
           "Best party starter! Makes %{name}s give %{multiplier} times more ©/s!", tuning.scepter},
      } {}

// Each call applies the effect once more on top of what is stored, so it must run once for each
// purchase.
void RelicInfo::performAction(bvkit::BVSettingsFile& settings) const {
    if (const auto* bonus = std::get_if<RelicBonus>(&action)) {
        // Adds to the current value. If the initial value were 1, bonuses of 0.25 and 0.5 would
        // give 1.75, not the 1.875 of multiplying.
        settings.write(bonus->setting.key, relicValue(settings, bonus->setting) + bonus->value);
        return;
    }
    // The variant has two alternatives, so what is no bonus is a boost.
    const auto& boost = std::get<PartyModelBoost>(action);
    const std::string key = keys::modelRelicMultiplier(boost.name);
    // An unset key counts as 1, the neutral factor; starting from 0 would keep the product at 0.
    // Boosts of 3 and 2 for one model give 6.
    settings.write(key, settings.readNumber(key, 1) * boost.multiplier);
}

double relicValue(const bvkit::BVSettingsFile& settings, const keys::RelicSetting& setting) {
    return settings.readNumber(setting.key, setting.initial);
}

}  // namespace game
