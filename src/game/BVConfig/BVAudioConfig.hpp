/// The game's sound catalogue: `audio.playSound(sounds::kSFXButton)`.
#pragma once

#include <string_view>

#include "bvkit/BVAudio/SoundRecord.hpp"

namespace game::sounds {

constexpr bvkit::SoundRecord once(std::string_view file) {
    return {.file = file, .mediaAPIType = bvkit::MediaApiType::Sfx};
}

/// The channel is the loop's own: while the loop sounds, playing it again is refused rather than doubled.
constexpr bvkit::SoundRecord loop(std::string_view file, int channel) {
    return {.file = file, .loops = -1, .channel = channel, .mediaAPIType = bvkit::MediaApiType::Sfx};
}

inline constexpr auto kSFXButton = once("assets/Sounds/General/Button.wav");
inline constexpr auto kSFXCheckbox = once("assets/Sounds/General/Checkbox.wav");
inline constexpr auto kSFXMenuOpen = once("assets/Sounds/General/MenuOpen.wav");
inline constexpr auto kSFXMenuClose = once("assets/Sounds/General/MenuClose.wav");
inline constexpr auto kSFXBuyWithSC = once("assets/Sounds/General/BuyWithSC.wav");
inline constexpr auto kSFXBuyWithHC = once("assets/Sounds/General/BuyWithHC.wav");
inline constexpr auto kSFXBuyIAP = once("assets/Sounds/General/BuyIAP.wav");
inline constexpr auto kSFXInstrumentToggle = once("assets/Sounds/General/InstrumentToggle.wav");
inline constexpr auto kSFXBoughtTimeMachine = once("assets/Sounds/General/BoughtTimeMachine.wav");
inline constexpr auto kSFXTutorial = once("assets/Sounds/General/Tutorial.wav");
inline constexpr auto kSFXTutorialLoop = loop("assets/Sounds/General/TutorialLoop.wav", 5);

inline constexpr auto kSFXCrowdLoop1 = loop("assets/Sounds/Game/CrowdLoop1.wav", 1);
inline constexpr auto kSFXCrowdLoop2 = loop("assets/Sounds/Game/CrowdLoop2.wav", 2);
inline constexpr auto kSFXCrowdLoop3 = loop("assets/Sounds/Game/CrowdLoop3.wav", 3);
inline constexpr auto kSFXNoteMissLowMultiplier = once("assets/Sounds/Game/NoteMissLowMultiplier.wav");
inline constexpr auto kSFXNoteMissHighMultiplier = once("assets/Sounds/Game/NoteMissHighMultiplier.wav");

inline constexpr auto kSFXBoxLoop = loop("assets/Sounds/Events/BoxLoop.wav", 4);
inline constexpr auto kSFXBoxFalling = once("assets/Sounds/Events/BoxFalling.wav");
inline constexpr auto kSFXBoxDropGuests = once("assets/Sounds/Events/BoxDropGuests.wav");
inline constexpr auto kSFXBoxDropDiamond = once("assets/Sounds/Events/BoxDropDiamond.wav");
inline constexpr auto kSFXBoxCollectDiamond = once("assets/Sounds/Events/BoxCollectDiamond.wav");
inline constexpr auto kSFXPartyVanArrive = once("assets/Sounds/Events/PartyVanArrive.wav");
inline constexpr auto kSFXPartyVanLeave = once("assets/Sounds/Events/PartyVanLeave.wav");

inline constexpr auto kSFXHouseTimeTravelIntro = once("assets/Sounds/House/HouseTimeTravelIntro.wav");
inline constexpr auto kSFXHouseTimeTravel = once("assets/Sounds/House/HouseTimeTravel.wav");
inline constexpr auto kSFXHouseDinosaur = once("assets/Sounds/House/HouseDinosaur.wav");

inline constexpr auto kSFXSpecialGuestsAliens = once("assets/Sounds/SpecialGuests/SpecialGuestsAliens.wav");
inline constexpr auto kSFXSpecialGuestsGhosts = once("assets/Sounds/SpecialGuests/SpecialGuestsGhosts.wav");
inline constexpr auto kSFXSpecialGuestsDemons = once("assets/Sounds/SpecialGuests/SpecialGuestsDemons.wav");

/// Every effect; the player's effects switch mutes it.
extern const bvkit::SoundGroup kGeneralSoundGroup;
/// The notes of every instrument; the player's music switch mutes it.
extern const bvkit::SoundGroup kRhythmSoundGroup;
/// Loaded by the game screen. It is empty, because no switch would mute it.
extern const bvkit::SoundGroup kGameSoundGroup;

/// A switch of the settings screen: the group that it mutes, and the setting that is true while it does.
struct SoundSwitch {
    const bvkit::SoundGroup& group;
    std::string_view mutedKey;
};

inline constexpr SoundSwitch kEffectsSwitch{kGeneralSoundGroup, "kGeneralSoundGroupMuted"};
inline constexpr SoundSwitch kMusicSwitch{kRhythmSoundGroup, "kRhythmSoundGroupMuted"};

/// The sound called "kSFXButton" or "Drums3"; nothing when the catalogue lacks it.
bvkit::SoundRef find(std::string_view name);

/// An instrument's note, from 1: `note("Drums", 3)` is "Drums3".
bvkit::SoundRef note(std::string_view soundName, int number);

}  // namespace game::sounds
