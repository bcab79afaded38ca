/// Saves of a party in progress, for tests that do not want to play up to there.
#pragma once

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "support/Playthrough.hpp"

namespace support {

/// The counts are of leading models, of which one unit each is owned.
struct SavedParty {
    int partyModels = 0;
    int tapModels = 0;
    int vanModels = 0;
    double guests = 0;
    double diamonds = 0;
    double timeTokens = 0;
    /// Marks every lesson of the tutorial as done.
    bool tutorialDone = true;
    /// Otherwise the next shop that opens asks how they like the game.
    bool gaveFeedback = true;
    /// Further keys of the settings record; they win over the tutorial's.
    std::map<std::string, engine::Json> settings;
};

inline const SavedParty kEarlyParty{.partyModels = 2, .tapModels = 1, .guests = 420};
inline const SavedParty kMidwayParty{
    .partyModels = 10, .tapModels = 6, .vanModels = 3, .guests = 3.7e9, .diamonds = 25};
inline const SavedParty kFullParty{
    .partyModels = 21, .tapModels = 14, .vanModels = 6, .guests = 8.2e24, .diamonds = 480, .timeTokens = 60};

/// `Playthrough play(kAtOnce, saved(kMidwayParty))`. It writes before the first launch only.
Playthrough::Prepare saved(SavedParty party);

/// The same saves as loose files of the table store, as the game kept them before its database: its metadata names
/// none of them.
Playthrough::Prepare savedAsLooseFiles(SavedParty party);

/// The profile that has no loading screen.
inline const TestOptions kAtOnce{.profile = host::Profile::Simulator};

}  // namespace support
