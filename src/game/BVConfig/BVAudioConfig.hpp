/// The game's sound catalogue: `audio.playSound(sounds::kSFXButton)`.
#pragma once

#include <string_view>

#include "bvkit/BVAudio/SoundRecord.hpp"
#include "engine/audio/Mastering.hpp"
#include "engine/core/FixedText.hpp"
#include "game/Constants.hpp"

namespace game::sounds {

/// A file or folder within the sounds folder: `soundFile<"General/Button.wav">`.
template <engine::FixedText Name>
inline constexpr std::string_view soundFile = engine::textOf<soundsResourcesFolder + Name>;

constexpr bvkit::SoundRecord once(std::string_view file) {
    return {.file = file, .mediaAPIType = bvkit::MediaApiType::Sfx};
}

/// The channel is the loop's own: while the loop sounds, playing it again is refused rather than doubled.
constexpr bvkit::SoundRecord loop(std::string_view file, int channel) {
    return {.file = file, .loops = -1, .channel = channel, .mediaAPIType = bvkit::MediaApiType::Sfx};
}

inline constexpr auto kSFXButton = once(soundFile<"General/Button.wav">);
inline constexpr auto kSFXCheckbox = once(soundFile<"General/Checkbox.wav">);
inline constexpr auto kSFXMenuOpen = once(soundFile<"General/MenuOpen.wav">);
inline constexpr auto kSFXMenuClose = once(soundFile<"General/MenuClose.wav">);
inline constexpr auto kSFXBuyWithSC = once(soundFile<"General/BuyWithSC.wav">);
inline constexpr auto kSFXBuyWithHC = once(soundFile<"General/BuyWithHC.wav">);
inline constexpr auto kSFXBuyIAP = once(soundFile<"General/BuyIAP.wav">);
inline constexpr auto kSFXInstrumentToggle = once(soundFile<"General/InstrumentToggle.wav">);
inline constexpr auto kSFXBoughtTimeMachine = once(soundFile<"General/BoughtTimeMachine.wav">);
inline constexpr auto kSFXTutorial = once(soundFile<"General/Tutorial.wav">);
inline constexpr auto kSFXTutorialLoop = loop(soundFile<"General/TutorialLoop.wav">, 5);

inline constexpr auto kSFXCrowdLoop1 = loop(soundFile<"Game/CrowdLoop1.wav">, 1);
inline constexpr auto kSFXCrowdLoop2 = loop(soundFile<"Game/CrowdLoop2.wav">, 2);
inline constexpr auto kSFXCrowdLoop3 = loop(soundFile<"Game/CrowdLoop3.wav">, 3);
inline constexpr auto kSFXNoteMissLowMultiplier = once(soundFile<"Game/NoteMissLowMultiplier.wav">);
inline constexpr auto kSFXNoteMissHighMultiplier = once(soundFile<"Game/NoteMissHighMultiplier.wav">);

inline constexpr auto kSFXBoxLoop = loop(soundFile<"Events/BoxLoop.wav">, 4);
inline constexpr auto kSFXBoxFalling = once(soundFile<"Events/BoxFalling.wav">);
inline constexpr auto kSFXBoxDropGuests = once(soundFile<"Events/BoxDropGuests.wav">);
inline constexpr auto kSFXBoxDropDiamond = once(soundFile<"Events/BoxDropDiamond.wav">);
inline constexpr auto kSFXBoxCollectDiamond = once(soundFile<"Events/BoxCollectDiamond.wav">);
inline constexpr auto kSFXPartyVanArrive = once(soundFile<"Events/PartyVanArrive.wav">);
inline constexpr auto kSFXPartyVanLeave = once(soundFile<"Events/PartyVanLeave.wav">);

inline constexpr auto kSFXHouseTimeTravelIntro = once(soundFile<"House/HouseTimeTravelIntro.wav">);
inline constexpr auto kSFXHouseTimeTravel = once(soundFile<"House/HouseTimeTravel.wav">);
inline constexpr auto kSFXHouseDinosaur = once(soundFile<"House/HouseDinosaur.wav">);

inline constexpr auto kSFXSpecialGuestsAliens = once(soundFile<"SpecialGuests/SpecialGuestsAliens.wav">);
inline constexpr auto kSFXSpecialGuestsGhosts = once(soundFile<"SpecialGuests/SpecialGuestsGhosts.wav">);
inline constexpr auto kSFXSpecialGuestsDemons = once(soundFile<"SpecialGuests/SpecialGuestsDemons.wav">);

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

/// The player's note files are mastered this much over what the band and a dense run of notes play them at, so that a
/// note heard on its own can stand over a band that carries the mix (`PlayerTrackController`).
inline constexpr double kNoteLiftDb = 3;

/// The whole mix is held at -18 LUFS, as portable games are mastered, by a leveller that moves it by at most 3 dB at
/// 0.15 dB a second, whatever the pace of the taps; its true peaks stay at -1.5 dBTP or below.
inline constexpr engine::Mastering kMastering{};

/// An instrument's note, from 1: `note("Drums", 3)` is "Drums3".
bvkit::SoundRef note(std::string_view soundName, int number);

}  // namespace game::sounds
