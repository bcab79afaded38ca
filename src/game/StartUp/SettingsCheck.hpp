/// The types of the game's keys in the settings record.
#pragma once

namespace bvkit {
class BVSettingsFile;
class ErrorSink;
}  // namespace bvkit

namespace game {

/// Sends an error hit when one of them holds a value of another type, which the game will take as absent.
void reportDamagedSettings(bvkit::ErrorSink& errors, bvkit::BVSettingsFile& settings);

}  // namespace game
