#include "bvkit/ExternalLibraries/TranslationStore/PluralRules.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string>

#include "engine/core/Error.hpp"

namespace bvkit {
namespace {

using enum PluralCategory;
using std::fmod;

/// Whether `n` is a whole number from `low` to `high`.
bool in(double n, int low, int high) {
    return n >= low && n <= high && n == std::floor(n);
}

/// The first category whose condition holds.
PluralCategory firstOf(std::initializer_list<std::pair<PluralCategory, bool>> conditions) {
    const auto* found = std::ranges::find(conditions, true, &std::pair<PluralCategory, bool>::second);
    return found == conditions.end() ? Other : found->first;
}

PluralCategory english(double n) {
    return n == 1 ? One : Other;
}

PluralCategory russian(double n) {
    const double units = fmod(n, 10);
    return firstOf(
        {{Many, in(fmod(n, 100), 11, 14)}, {One, units == 1}, {Few, in(units, 2, 4)}, {Many, in(units, 0, 9)}});
}

PluralCategory breton(double n) {
    const double units = fmod(n, 10);
    const double tens = fmod(n, 100);
    return firstOf({{Other, in(tens, 10, 19) || in(tens, 70, 79) || in(tens, 90, 99)},
                    {One, units == 1},
                    {Two, units == 2},
                    {Few, in(units, 3, 4) || units == 9},
                    {Many, n != 0 && fmod(n, 1'000'000) == 0}});
}

PluralCategory polish(double n) {
    const double units = fmod(n, 10);
    return firstOf({{One, n == 1}, {Few, in(units, 2, 4) && !in(fmod(n, 100), 12, 14)}, {Many, in(units, 0, 9)}});
}

struct LanguageRule {
    /// Each between blanks.
    std::string_view languages;
    PluralCategory (*rule)(double n);
};

// clang-format off
constexpr auto kRules = std::to_array<LanguageRule>({
    {" af asa bem bez bg bn brx ca cgg chr da de dv ee el en eo es et eu fi fo fur fy gl gsw gu ha haw he is it jmc"
     " kaj kcg kk kl ksb ku lb lg mas ml mn mr nah nb nd ne nl nn no nr ny nyn om or pa pap ps pt rm rof rwk saq seh"
     " sn so sq ss ssy st sv sw syr ta te teo tig tk tn ts ur ve vun wae xh xog zu ", english},
    {" ak am bh fil guw hi ln mg nso ti tl wa shi ", [](double n) { return in(n, 0, 1) ? One : Other; }},
    {" ar ", [](double n) {
        return firstOf({{Zero, n == 0}, {One, n == 1}, {Two, n == 2}, {Few, in(fmod(n, 100), 3, 10)},
                        {Many, in(fmod(n, 100), 11, 99)}}); }},
    {" az bm bo dz fa hu id ig ii ja jv ka kde kea km kn ko lo ms my root sah ses sg th to tr vi wo yo zh ",
     [](double) { return Other; }},
    {" be bs hr ru sh sr uk ", russian},
    {" br ", breton},
    {" cs cz sk ", [](double n) { return firstOf({{One, n == 1}, {Few, in(n, 2, 4)}}); }},
    {" cy ", [](double n) {
        return firstOf({{Zero, n == 0}, {One, n == 1}, {Two, n == 2}, {Few, n == 3}, {Many, n == 6}}); }},
    {" ff fr kab ", [](double n) { return n < 2 ? One : Other; }},
    {" ga ", [](double n) { return firstOf({{One, n == 1}, {Two, n == 2}, {Few, in(n, 3, 6)}, {Many, in(n, 7, 10)}}); }},
    {" gd ", [](double n) { return firstOf({{One, n == 1 || n == 11}, {Two, n == 2 || n == 12}, {Few, in(n, 3, 19)}}); }},
    {" gv ", [](double n) { return in(fmod(n, 10), 1, 2) || fmod(n, 20) == 0 ? One : Other; }},
    {" iu kw naq se sma smi smj smn sms ", [](double n) { return firstOf({{One, n == 1}, {Two, n == 2}}); }},
    {" ksh ", [](double n) { return firstOf({{Zero, n == 0}, {One, n == 1}}); }},
    {" lag ", [](double n) { return firstOf({{Zero, n == 0}, {One, n < 2}}); }},
    {" lt ", [](double n) {
        return firstOf({{Other, in(fmod(n, 100), 11, 19)}, {One, fmod(n, 10) == 1}, {Few, in(fmod(n, 10), 2, 9)}}); }},
    {" lv ", [](double n) { return firstOf({{Zero, n == 0}, {One, fmod(n, 10) == 1 && fmod(n, 100) != 11}}); }},
    {" mk ", [](double n) { return fmod(n, 10) == 1 && n != 11 ? One : Other; }},
    {" mo ro ", [](double n) { return firstOf({{One, n == 1}, {Few, n == 0 || in(fmod(n, 100), 1, 19)}}); }},
    {" mt ", [](double n) {
        return firstOf({{One, n == 1}, {Few, n == 0 || in(fmod(n, 100), 2, 10)}, {Many, in(fmod(n, 100), 11, 19)}}); }},
    {" pl ", polish},
    {" sl ", [](double n) {
        return firstOf({{One, fmod(n, 100) == 1}, {Two, fmod(n, 100) == 2}, {Few, in(fmod(n, 100), 3, 4)}}); }},
    {" tzm ", [](double n) { return in(n, 0, 1) || in(n, 11, 99) ? One : Other; }},
});
// clang-format on

}  // namespace

std::string_view toText(PluralCategory category) {
    constexpr std::array kNames{"zero", "one", "two", "few", "many", "other"};
    return kNames.at(static_cast<std::size_t>(category));
}

PluralCategory PluralRules::get(std::string_view language, double n) const {
    engine::require(!language.empty(), "ERROR : TranslationStore : get - locale must be a non-empty text, got ''");
    const std::string word = " " + std::string(language) + " ";
    for (const auto& [languages, rule] : kRules) {
        if (languages.find(word) != std::string_view::npos) return rule(std::abs(n));
    }
    return defaultRule_(std::abs(n));
}

void PluralRules::reset() {
    defaultRule_ = english;
}

}  // namespace bvkit
