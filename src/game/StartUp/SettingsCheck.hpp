/// The types and ranges of the game's saved values: its keys in the settings record, and the balances.
#pragma once

namespace bvkit {
class BVCredits;
class BVSettingsFile;
class BVTableToDisk;
}  // namespace bvkit

namespace game {

/// Sends an error hit when one of them holds a value of another type, which the game will take as absent, and drops a
/// number that the game never saves there, so that its default holds.
void reportDamagedSettings(bvkit::BVTableToDisk& store, bvkit::BVSettingsFile& settings);

/// Every balance of this game is charged only when it covers the price, so a negative one is damage: it is reported
/// and read as 0.
void reportDamagedCredits(bvkit::BVTableToDisk& store, bvkit::BVCredits& credits);

}  // namespace game
