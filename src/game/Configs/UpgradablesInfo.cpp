/*
 * Holds the fixed tables of models behind the upgradables and hands them out as spans. A row's
 * position decides its model number, which in turn picks its tuned numbers and forms the name its
 * purchases are saved under. The number of rows is also the length that Tuning::read demands of
 * the matching lists, so the tables and the tuning data have to grow together.
 */
#include "game/Configs/UpgradablesInfo.hpp"

namespace game {
namespace {

// New rows belong at the end: one put in the middle would renumber those after it and hand their
// saved purchases to other models. A 22nd row also needs a 22nd number in the tuning lists.
// Trailing members that are left out keep their defaults, but one that follows an unused member
// needs "" or {} in its place, as in the row of the cake.
constexpr PartyModelInfo kPartyModels[] = {
    {"Disco Ball", "icon_discoball", "", {9, 13, 16, 18, 22, 49, 55, 59, 62, 64}},
    {"Red Carpet", "icon_redcarpet", "RedCarpet", {26, 32, 41, 47}},
    {"DJ", "icon_dj", "", {27, 43, 54}},
    {"Jumbo Glowsticks", "icon_jumboglowsticks", "JumboGlowsticks", {12, 15, 21, 30, 38, 44, 52, 56, 58, 60, 66}},
    {"Arcade machine", "icon_arcade", "", {11, 23, 25, 39, 50, 58}, "Basketball"},
    {"Jello Bar", "icon_jellobar", "JelloBar", {19, 24, 42, 51, 63}},
    {"Cage Dancers", "icon_cagedancers", "", {10, 17, 28, 29, 31, 37, 45, 48, 53, 57, 61}, "Parachute"},
    {"Partynon", "icon_parthenon", "Parthenon"},
    {"Fire Eaters", "icon_fireeaters", "", {14, 20, 40, 46, 65, 14}, "Ghost"},
    {"Big Screen", "icon_screen", "Screen"},
    {"Hot Tub Karaoke", "icon_bathtubkaraoke", "", {33, 34, 35, 36}},
    {"Ice Sculpture with Lasers", "icon_icestatues", "IceStatues", {1, 2, 6, 7, 8}},
    {"Caviar Fountain", "icon_caviarfountain", "", {3, 4, 5}, "UFO"},
    {"White Elephant", "icon_whiteelephants", "Elephants", {67, 68, 69, 70}},
    {"Life-size Sports Car Cake", "icon_carcake", "", {}, "Demon"},
    {PartyUpgradablesInfo::kTimeMachine, "icon_timetravel", "", {}, "", "kSFXBoughtTimeMachine"},
    {"Pyro Dino", "icon_pyrotechnicanimatronicdino", "Dinosaur"},
    {"Mecha DJ", "icon_mechadj", "MechaDJ"},
    {"Rollercoaster", "icon_rollercoaster", "Rollercoaster"},
    {"Zero-G Dance Floor", "icon_zerogfloor", "DomeTower"},
    {"Moon Elevator", "icon_moonelevator", "Elevator"},
};

// Trance Generator, at position 13, is model 14, the highest that upgradableConfig accepts for
// this kind. The order matters for prices too, since softPrice raises its index factor to the
// model number.
constexpr TapModelInfo kTapModels[] = {
    {"Cassete Player", "icon_casseteplayer", "CassetePlayer"},
    {"Dad’s Stereo", "icon_dadstereo", "DadsStereo"},
    {"Garage Band", "icon_garageband", "GarageBand"},
    {"Wall of speakers", "icon_wallofspeakers", "WallOfSpeakers"},
    {"Frequency Exciter", "icon_frequencyexciter", "FrequencyExciter"},
    {"Taiko Drums", "icon_taikodrums", "TaikoDrums"},
    {"Body Percussionist Monkeys", "icon_percussionistmonkeys", "PercussionistMonkeys"},
    {"Dodecaphonic Reinforcement", "icon_dodecaphonicsound", "DodecaphonicSoundReinforcement"},
    {"Viking Metal Band", "icon_vikingband", "VikingMetalBand"},
    {"Hyperspace Echo", "icon_hyperspace", "HyperspaceEcho"},
    {"Illuminati Amplifier", "icon_illuminatiamplifier", "IlluminatiAmplifier"},
    {"Colossal SubWoofer", "icon_colossalsubwoofer", "ColossalSub"},
    {"Dubstep Wizard", "icon_dubstepwizard", "DubstepWizard"},
    {"Trance Generator", "icon_trancegenerator", "TranceGenerator"},
};

// The last two rows set a flag that the first four leave at its default.
constexpr CapacityModelInfo kCapacityModels[] = {
    {"Party Van", "icon_van1", "van"},
    {"Bigger Van", "icon_van2", "bigvan"},
    {"Limo", "icon_van3", "limo"},
    {"Deluxe Limovan", "icon_van4", "limovan"},
    {"Party Train", "icon_van5", "partytrain", true},
    {"Floating Partyplace", "icon_van6", "floating_partyplace", true},
};

}  // namespace

// The tables have static storage, so the span, and the texts that partyInfo copies out of it as
// views, stay valid for the whole run. The array's size comes from its rows, so the span's size
// follows each added model.
std::span<const PartyModelInfo> PartyUpgradablesInfo::info() {
    return kPartyModels;
}

std::span<const TapModelInfo> TapUpgradablesInfo::info() {
    return kTapModels;
}

std::span<const CapacityModelInfo> CapacityUpgradablesInfo::info() {
    return kCapacityModels;
}

}  // namespace game
