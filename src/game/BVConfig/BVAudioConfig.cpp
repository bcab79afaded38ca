/*
 * Builds the sound catalogue while compiling and looks sounds up in it by name. Effects and band
 * notes are listed by hand, while the player's notes are generated from instrument names and
 * digits; both kinds of note are then joined in one table. The tables back the sound groups that
 * the header declares, and a lookup goes through those groups in turn. The order of definitions
 * matters, because later tables hold views into earlier ones.
 */
#include "game/BVConfig/BVAudioConfig.hpp"

#include <array>
#include <cstddef>
#include <initializer_list>

#include <fmt/format.h>

namespace game::sounds {
namespace {

using bvkit::NamedSound;

// Each name repeats its constant's, which is what lets find("kSFXButton") work. An effect left out
// here can still be played through its constant, but it is missing from find and from the group
// that the effects switch mutes.
constexpr auto kEffects = std::to_array<NamedSound>({
    {"kSFXButton", kSFXButton},
    {"kSFXCheckbox", kSFXCheckbox},
    {"kSFXMenuOpen", kSFXMenuOpen},
    {"kSFXMenuClose", kSFXMenuClose},
    {"kSFXBuyWithSC", kSFXBuyWithSC},
    {"kSFXBuyWithHC", kSFXBuyWithHC},
    {"kSFXBuyIAP", kSFXBuyIAP},
    {"kSFXInstrumentToggle", kSFXInstrumentToggle},
    {"kSFXBoughtTimeMachine", kSFXBoughtTimeMachine},
    {"kSFXTutorial", kSFXTutorial},
    {"kSFXTutorialLoop", kSFXTutorialLoop},
    {"kSFXCrowdLoop1", kSFXCrowdLoop1},
    {"kSFXCrowdLoop2", kSFXCrowdLoop2},
    {"kSFXCrowdLoop3", kSFXCrowdLoop3},
    {"kSFXNoteMissLowMultiplier", kSFXNoteMissLowMultiplier},
    {"kSFXNoteMissHighMultiplier", kSFXNoteMissHighMultiplier},
    {"kSFXBoxLoop", kSFXBoxLoop},
    {"kSFXBoxFalling", kSFXBoxFalling},
    {"kSFXBoxDropGuests", kSFXBoxDropGuests},
    {"kSFXBoxDropDiamond", kSFXBoxDropDiamond},
    {"kSFXBoxCollectDiamond", kSFXBoxCollectDiamond},
    {"kSFXPartyVanArrive", kSFXPartyVanArrive},
    {"kSFXPartyVanLeave", kSFXPartyVanLeave},
    {"kSFXHouseTimeTravelIntro", kSFXHouseTimeTravelIntro},
    {"kSFXHouseTimeTravel", kSFXHouseTimeTravel},
    {"kSFXHouseDinosaur", kSFXHouseDinosaur},
    {"kSFXSpecialGuestsAliens", kSFXSpecialGuestsAliens},
    {"kSFXSpecialGuestsGhosts", kSFXSpecialGuestsGhosts},
    {"kSFXSpecialGuestsDemons", kSFXSpecialGuestsDemons},
});

// The common form of band and player notes, which lets kNotes pick from either table with one
// expression.
struct Note {
    std::string_view name;
    bvkit::SoundRecord record;
};

// For the synths the number is the step of the scale, from C as 1 to C2 as 8. Synthbass has no B,
// so 7 is not used and C2 keeps the 8.
constexpr auto kBackgroundNotes = std::to_array<Note>({
    {"Drums1", once(soundFile<"Rhythm/Bg/snd_drum_BB.mp3">)},
    {"Drums2", once(soundFile<"Rhythm/Bg/snd_drum_CX.mp3">)},
    {"Drums3", once(soundFile<"Rhythm/Bg/snd_drum_HH1.mp3">)},
    {"Drums4", once(soundFile<"Rhythm/Bg/snd_drum_HH2.mp3">)},
    {"Drums5", once(soundFile<"Rhythm/Bg/snd_drum_BB+CX.mp3">)},
    {"Drums6", once(soundFile<"Rhythm/Bg/snd_drum_BB+HH.mp3">)},
    {"Drums7", once(soundFile<"Rhythm/Bg/snd_drum_CX+HH.mp3">)},
    {"Drums8", once(soundFile<"Rhythm/Bg/snd_drum_HH2.mp3">)},
    {"Drums9", once(soundFile<"Rhythm/Bg/snd_drum_crash.mp3">)},
    {"Drums10", once(soundFile<"Rhythm/Bg/snd_drum_clap.mp3">)},
    {"Synthbass1", once(soundFile<"Rhythm/Bg/snd_synthbass01_C.mp3">)},
    {"Synthbass2", once(soundFile<"Rhythm/Bg/snd_synthbass01_D.mp3">)},
    {"Synthbass3", once(soundFile<"Rhythm/Bg/snd_synthbass01_E.mp3">)},
    {"Synthbass4", once(soundFile<"Rhythm/Bg/snd_synthbass01_F.mp3">)},
    {"Synthbass5", once(soundFile<"Rhythm/Bg/snd_synthbass01_G.mp3">)},
    {"Synthbass6", once(soundFile<"Rhythm/Bg/snd_synthbass01_A.mp3">)},
    {"Synthbass8", once(soundFile<"Rhythm/Bg/snd_synthbass01_C2.mp3">)},
    {"SynthA1", once(soundFile<"Rhythm/Bg/snd_synth01_C.mp3">)},
    {"SynthA2", once(soundFile<"Rhythm/Bg/snd_synth01_D.mp3">)},
    {"SynthA3", once(soundFile<"Rhythm/Bg/snd_synth01_E.mp3">)},
    {"SynthA4", once(soundFile<"Rhythm/Bg/snd_synth01_F.mp3">)},
    {"SynthA5", once(soundFile<"Rhythm/Bg/snd_synth01_G.mp3">)},
    {"SynthA6", once(soundFile<"Rhythm/Bg/snd_synth01_A.mp3">)},
    {"SynthA7", once(soundFile<"Rhythm/Bg/snd_synth01_B.mp3">)},
    {"SynthA8", once(soundFile<"Rhythm/Bg/snd_synth01_C2.mp3">)},
});

// Each name becomes part of both a file's path and a note's name, so its spelling has to match the
// files and the callers of note.
constexpr auto kPlayerInstruments = std::to_array<std::string_view>(
    {"NoUpgrades", "CassetePlayer", "DadsStereo", "GarageBand", "WallOfSpeakers", "FrequencyExciter", "TaikoDrums",
     "PercussionistMonkeys", "DodecaphonicSoundReinforcement", "VikingMetalBand", "HyperspaceEcho",
     "IlluminatiAmplifier", "ColossalSub", "DubstepWizard", "TranceGenerator"});
// One character is one note number, so this scheme reaches no further than 9.
constexpr std::string_view kNoteNumbers = "12345678";
// 15 instruments with 8 notes each make 120.
constexpr std::size_t kPlayerNoteCount = kPlayerInstruments.size() * kNoteNumbers.size();
constexpr std::string_view kPlayerFolder = soundFile<"Rhythm/Player/">;
constexpr std::string_view kPlayerExtension = ".wav";

/// The file of one of the player's notes, spelled out while compiling.
class PlayerFile {
public:
    // Needed by tabulate, which creates the whole table before it fills it.
    constexpr PlayerFile() = default;
    constexpr explicit PlayerFile(std::size_t index) {
        // Index 19 gives 19 / 8 = 2, "DadsStereo", and 19 % 8 = 3, the digit "4": the note
        // "DadsStereo4". An index past the last instrument makes at() throw, which stops the
        // compilation.
        const std::string_view instrument = kPlayerInstruments.at(index / kNoteNumbers.size());
        const std::string_view number = kNoteNumbers.substr(index % kNoteNumbers.size(), 1);
        for (const std::string_view part : {kPlayerFolder, instrument, number, kPlayerExtension}) {
            // copy returns how many letters it wrote, so length_ is always where the next part
            // begins.
            length_ += part.copy(&letters_.at(length_), letters_.size() - length_);
        }
    }

    constexpr std::string_view path() const { return {letters_.data(), length_}; }
    constexpr std::string_view noteName() const {
        // Cuts the folder off the front and the extension off the back, leaving the instrument and
        // its digit. The result points into this object and must not outlive it.
        return path().substr(kPlayerFolder.size(), length_ - kPlayerFolder.size() - kPlayerExtension.size());
    }

private:
    // Has to hold the longest path, folder and extension included. The braces matter: letters left
    // without a value would keep kPlayerFiles from being a constant.
    std::array<char, 80> letters_{};
    std::size_t length_ = 0;
};

/// `make(0)` to `make(Count - 1)`.
template <std::size_t Count, typename Make>
constexpr auto tabulate(Make make) {
    // The element type is whatever `make` returns; it must be default constructible and
    // assignable.
    std::array<decltype(make(0)), Count> table{};
    for (std::size_t index = 0; index < Count; ++index) {
        table[index] = make(index);
    }
    return table;
}

// Kept as a table of its own because the notes below only view its letters. Views into temporary
// PlayerFile objects would dangle, and the compiler would reject them in a constant.
constexpr auto kPlayerFiles = tabulate<kPlayerNoteCount>([](std::size_t index) { return PlayerFile(index); });

constexpr auto kPlayerNotes = tabulate<kPlayerNoteCount>([](std::size_t index) {
    return Note{kPlayerFiles[index].noteName(), once(kPlayerFiles[index].path())};
});

// The player's notes take indices 0 to 119 and the 25 band notes follow, so index 120 is "Drums1".
constexpr auto kNotes = tabulate<kPlayerNoteCount + kBackgroundNotes.size()>([](std::size_t index) {
    // Both branches are table entries, so `note` refers to the entry itself and not to a temporary
    // copy.
    const Note& note = index < kPlayerNoteCount ? kPlayerNotes[index] : kBackgroundNotes[index - kPlayerNoteCount];
    return NamedSound{note.name, note.record};
});

}  // namespace

// A constexpr variable is normally private to its source file; the extern declarations in the
// header are what make these three visible elsewhere.
constexpr bvkit::SoundGroup kGeneralSoundGroup{kEffects};
constexpr bvkit::SoundGroup kRhythmSoundGroup{kNotes};
constexpr bvkit::SoundGroup kGameSoundGroup{};

bvkit::SoundRef find(std::string_view name) {
    // The first group with a match wins, so a name used for both a note and an effect would give
    // the note.
    for (const bvkit::SoundGroup* group : {&kRhythmSoundGroup, &kGeneralSoundGroup, &kGameSoundGroup}) {
        if (const bvkit::SoundRef sound = group->find(name)) return sound;
    }
    return {};
}

bvkit::SoundRef note(std::string_view soundName, int number) {
    // A number that the instrument lacks is no error: note("DadsStereo", 9) looks for
    // "DadsStereo9" and returns an empty reference.
    return find(fmt::format("{}{}", soundName, number));
}

}  // namespace game::sounds
