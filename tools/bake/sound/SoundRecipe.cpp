/*
 * Reads a table row into the recipes that the renderer takes. A plain row is read once, a row with
 * a scale once for each number in it, with the semitones by which its notes rise. That
 * transposition is handed down through the layers and phrases to the single chords, where it is
 * added to the keys. Bad input ends in an exception, thrown here or by the JSON library when a
 * field is absent or of the wrong type.
 */
#include "bake/sound/SoundRecipe.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <initializer_list>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace bake {
namespace {

using Json = nlohmann::json;

// The letter serves both to look up note names and to fill in file names; the semitones count up
// from C.
struct ScaleNote {
    std::string_view letter;
    int semitones;
};

/// Notes 1 to 8 of the songs.
constexpr std::array<ScaleNote, 8> kScale{
    {{"C", 0}, {"D", 2}, {"E", 4}, {"F", 5}, {"G", 7}, {"A", 9}, {"B", 11}, {"C2", 12}}};
constexpr int kOctave = 12;
constexpr int kDefaultVelocity = 105;
constexpr int kDefaultStep = 100;
constexpr double kDefaultEchoFeedback = 0.4;

// A misspelt field would otherwise fall back to its default unnoticed.
void requireOnly(const Json& record, std::initializer_list<std::string_view> fields) {
    for (const auto& [name, value] : record.items()) {
        if (std::ranges::count(fields, name) == 0) throw std::runtime_error(fmt::format("unknown field '{}'", name));
    }
}

// Replaces the first occurrence; a text without the placeholder stays as it is.
void replace(std::string& text, std::string_view placeholder, std::string_view value) {
    if (const auto at = text.find(placeholder); at != std::string::npos) text.replace(at, placeholder.size(), value);
}

/// "60", "C4" and "F#3" as MIDI keys.
int keyOf(std::string_view name) {
    // Only the first character is looked up, so "C2" is read as the letter C in octave 2 and never
    // matches the scale's last entry.
    const auto note = std::ranges::find(kScale, name.substr(0, 1), &ScaleNote::letter);
    const bool named = note != kScale.end();
    // Counts twice below: as one more character to skip before the octave, and as one semitone to
    // add.
    const int sharp = named && name.find('#') == 1 ? 1 : 0;
    const char* const end = name.data() + name.size();
    int number = 0;
    const auto [stop, error] = std::from_chars(name.data() + (named ? 1 + sharp : 0), end, number);
    // The number must reach the end of the name, so "C4x" is refused, as is an empty name.
    if (error != std::errc() || stop != end) throw std::runtime_error(fmt::format("'{}' is no note", name));
    // C4 gives (4 + 1) * 12 + 0 = 60, and F#3 gives (3 + 1) * 12 + 5 + 1 = 54.
    return named ? (number + 1) * kOctave + note->semitones + sharp : number;
}

// Splits a chord at its plus signs: "C4+E4" raised by 2 gives 62 and 66. A "." gives no keys but
// still becomes a step, so that the rest takes its time.
std::vector<int> keysOf(const std::string& chord, int transposition) {
    std::vector<int> keys;
    if (chord == ".") return keys;
    std::istringstream names(chord);
    for (std::string name; std::getline(names, name, '+');) {
        keys.push_back(keyOf(name) + transposition);
    }
    return keys;
}

// A field may hold a list or a single number, which becomes a contour of one point and so a
// constant. An absent field gives an empty list.
std::vector<double> contourAt(const Json& layer, const char* field) {
    const Json value = layer.value(field, Json::array());
    return value.is_array() ? value.get<std::vector<double>>() : std::vector{value.get<double>()};
}

// Notes are separated by blanks, and the whole row of them is repeated "times" times. Without a
// "hold", each note lasts until the next step begins. A "fixed" layer ignores the transposition,
// so it sounds the same under each note of a scale.
Phrase readPhrase(const Json& layer, int transposition) {
    const int step = layer.value("step", kDefaultStep);
    Phrase phrase{.preset = layer.at("preset"),
                  .step = Duration(step),
                  .hold = Duration(layer.value("hold", step)),
                  .velocity = layer.value("velocity", kDefaultVelocity),
                  .bend = contourAt(layer, "bend")};
    for (int round = 0; round < layer.value("times", 1); ++round) {
        std::istringstream chords(layer.at("notes").get<std::string>());
        for (std::string chord; chords >> chord;) {
            phrase.steps.push_back(keysOf(chord, layer.value("fixed", false) ? 0 : transposition));
        }
    }
    // Without steps, Phrase::length() would count minus one step.
    if (phrase.steps.empty()) throw std::runtime_error("a layer has no notes");
    return phrase;
}

SoundLayer readLayer(const Json& layer, int transposition) {
    requireOnly(layer, {"preset", "notes", "times", "step", "hold", "velocity", "bend", "fixed", "at", "gain", "pan",
                        "drive", "lowPass", "highPass", "volume"});
    return {.phrase = readPhrase(layer, transposition),
            .start = Duration(layer.value("at", 0U)),
            .gain = layer.value("gain", 0.0),
            .pan = layer.value("pan", 0.0),
            .drive = layer.value("drive", 0.0),
            .lowPass = contourAt(layer, "lowPass"),
            .highPass = contourAt(layer, "highPass"),
            .volume = contourAt(layer, "volume")};
}

// The fade defaults to a third of the length in whole milliseconds: 1000 gives 333.
SoundRecipe readRecipe(const Json& row, int transposition) {
    requireOnly(row, {"file", "scale", "layers", "length", "fade", "loop", "loudness", "ceiling", "echo",
                      "echoFeedback", "room"});
    const int length = row.at("length");
    if (length <= 0) throw std::runtime_error("the length must be above 0");
    SoundRecipe recipe{.file = row.at("file"),
                       .length = Duration(length),
                       .fade = Duration(row.value("fade", length / 3)),
                       .loop = row.value("loop", false),
                       .loudness = row.at("loudness"),
                       .ceiling = row.at("ceiling"),
                       .echo = Duration(row.value("echo", 0U)),
                       .echoFeedback = row.value("echoFeedback", kDefaultEchoFeedback),
                       .room = row.value("room", 0.0)};
    for (const Json& layer : row.at("layers")) {
        recipe.layers.push_back(readLayer(layer, transposition));
    }
    return recipe;
}

}  // namespace

std::vector<SoundRecipe> readSoundRecipes(const Json& row) {
    if (!row.contains("scale")) return {readRecipe(row, 0)};
    std::vector<SoundRecipe> recipes;
    for (const std::size_t number : row.at("scale")) {
        // Must come before the lookup, where a 0 would wrap round to a huge index.
        if (number < 1 || number > kScale.size()) throw std::runtime_error("the scale has notes 1 to 8");
        const ScaleNote& note = kScale[number - 1];
        // The reference holds only until the next recipe is added, which may move the earlier
        // ones.
        std::string& file = recipes.emplace_back(readRecipe(row, note.semitones)).file;
        replace(file, "{number}", std::to_string(number));
        replace(file, "{letter}", note.letter);
    }
    return recipes;
}

}  // namespace bake
