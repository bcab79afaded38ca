/*
 * Checks how texts are looked up and filled in, from the parts up to the whole store. Placeholder
 * filling, plural rules and locale chains are tested on their own, then the store that joins them:
 * it follows a chain of locales to a dotted key, picks a plural form by the count and fills in the
 * text. Each store test builds its own store, so no texts or locales carry over.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "bvkit/ExternalLibraries/TranslationStore/LocaleVariants.hpp"
#include "bvkit/ExternalLibraries/TranslationStore/TranslationStore.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/Files.hpp"
#include "support/Folders.hpp"

namespace bvkit {
namespace {

using engine::Json;
using testing::ElementsAre;

TEST(InterpolationTest, FillsEveryKindOfPlaceholderOnce) {
    // 0.07 * 100 is 7.000000000000001 as a double, so the expected 7 shows that numbers are
    // rounded when put into text. The value of sly holds placeholders itself and must come out
    // unchanged, because filled-in text is not scanned again.
    const NamedValues values{{"n", 42}, {"share", 0.07 * 100}, {"name", "A\"n"}, {"sly", "%s%{n}%n"}, {"huge", 1e20}};
    const std::vector<std::pair<std::string, std::string>> cases{
        {"%{ n } %{share}%% %{name}s %{absent}", "42 7% A\"ns nil"},
        {"%%{n} %%<n>.d", "%{n} %<n>.d"},
        {"%<n>.d %<n>.X %<n>.c %<share>.f %<name>.q", "42 2A * 7.000000 \"A\\\"n\""},
        {"%<name>.d %<absent>.d %<huge>.d", "A\"n nil 100000000000000000000"},
        {"%{sly} %s", "%s%{n}%n one"},
        {"%-4s|%+06.1f|%3d|%d", "one |+002.5|  3|%d"},
        {"50% off, %n %999d %{open %<n> 100%", "50% off, %n %999d %{open %<n> 100%"}};
    for (const auto& [text, filled] : cases) {
        // The list serves the unnamed placeholders in order: %3d cuts 3.9 down to 3, and the %d
        // after it finds no value left and stays as written.
        EXPECT_EQ(interpolate(text, values, {"one", 2.5, 3.9}), filled);
    }
}

TEST(PluralRulesTest, EveryRuleSortsItsCounts) {
    // One letter for each count: zero, one (1), two, few, many or other (-).
    const std::vector<double> counts{0, -1, 1.5, 2, 3, 5, 6, 10, 11, 12, 21, 24, 71, 101, 111, 1e6};
    // Read each string against counts by position. In ru, 21 is the eleventh count and gives 1,
    // while 11, the ninth, gives m.
    const std::map<std::string, std::string> expected{
        {"en", "-1--------------"},  {"xx", "-1--------------"}, {"hi", "11--------------"},
        {"ar", "z1-tffffmmmmm-m-"},  {"ja", "----------------"}, {"ru", "m1-ffmmmmm1f11mm"},
        {"br", "-1-tf-----1f-1-m"},  {"cs", "-1-ff-----------"}, {"cy", "z1-tf-m---------"},
        {"fr", "111-------------"},  {"ga", "-1-tfffm--------"}, {"gd", "-1-tffff1t------"},
        {"gv", "11-1----111-1111"},  {"se", "-1-t------------"}, {"ksh", "z1--------------"},
        {"lag", "z11-------------"}, {"lt", "-1-ffff---1f11--"}, {"lv", "z1--------1-11--"},
        {"mk", "-1--------1-111-"},  {"ro", "f1-fffffff---ff-"}, {"mt", "f1-fffffmm----m-"},
        {"pl", "m1-ffmmmmmmfmmmm"},  {"sl", "-1-tf--------1--"}, {"tzm", "11------11111---"}};
    const PluralRules rules;
    for (const auto& [language, letters] : expected) {
        std::string sorted;
        for (const double count : counts) {
            // The category's numeric value picks the letter, so this string must keep the order of
            // the PluralCategory enumerators.
            sorted += "z1tfm-"[static_cast<int>(rules.get(language, count))];
        }
        EXPECT_EQ(sorted, letters) << language;
    }
}

TEST(LocaleVariantsTest, ChainsRunFromTheLocaleToTheFallback) {
    EXPECT_THAT(variants::fallbacks("en", "en"), ElementsAre("en"));
    EXPECT_THAT(variants::fallbacks("en_US", "en"), ElementsAre("en-US", "en"));
    EXPECT_THAT(variants::fallbacks("en", "en-US"), ElementsAre("en-US", "en"));
    EXPECT_THAT(variants::fallbacks("fil", "fi"), ElementsAre("fil", "fi"));
    EXPECT_THAT(variants::fallbacks("pt--BR", "pt-PT"), ElementsAre("pt-BR", "pt", "pt-PT", "pt"));
}

TEST(TranslationStoreTest, FindsDottedKeysAlongTheChain) {
    TranslationStore store;
    store.load(Json::parse(R"({"en": {"menu": {"open": "Open", "quit": "Quit"}}, "de.menu.open": "Auf"})"));
    // Empty parts between dots are skipped, so this is the same key as menu.open.
    EXPECT_EQ(store(".menu..open."), "Open");
    EXPECT_EQ(store("menu.open", {.locale = "de-AT"}), "Auf");
    EXPECT_EQ(store("menu.quit", {.locale = "de"}), "Quit");
    EXPECT_EQ(store("menu.open.more"), std::nullopt);
    // menu is a branch without a text of its own, so the default comes back, and its %% stays
    // because the default is not filled in.
    EXPECT_EQ(store("menu", {.defaultText = "100%%"}), "100%%");
    EXPECT_EQ(store.getNode("menu")->size(), 2);

    store.setDefaultLocale("de");
    store.reset();
    EXPECT_EQ(store.getLocale() + store.getFallbackLocale(), "dede");
    // The German menu would be found here if reset had kept the texts.
    EXPECT_EQ(store.getNode("menu"), nullptr);
}

TEST(TranslationStoreTest, ChoosesPluralFormsByTheLanguageThatHoldsThem) {
    TranslationStore store;
    const Json forms{{"one", "a guest"}, {"other", "%{count} guests"}};
    store.set("en.guests", forms);
    store.set("ru.guests", forms);
    EXPECT_EQ(store("guests"), "a guest");
    // French counts 0 as one, but the text was found under en, and English puts 0 in other.
    EXPECT_EQ(store("guests", {.locale = "fr", .count = 0}), "0 guests");
    EXPECT_EQ(store("guests", {.locale = "ru", .count = 21}), "a guest");
    EXPECT_EQ(store("guests", {.locale = "ru", .count = 3}), "3 guests") << "the set lacks the form 'few'";

    // A rule passed along with the locale replaces the built-in one, so even 9 takes the form one.
    store.setLocale("en", [](double, std::string_view) { return PluralCategory::One; });
    EXPECT_EQ(store("guests", {.count = 9}), "a guest");
}

TEST(TranslationStoreTest, LoadsFilesAndRefusesMalformedOnes) {
    const support::TemporaryDirectory folder;
    const std::filesystem::path file = folder.path() / "texts.json";
    TranslationStore store;
    for (const char* text : {"nonsense", R"({"a": 1})", R"({"a": ""})", R"({"": "a"})", R"({"a": ["b"]})"}) {
        engine::replaceFile(file, text);
        EXPECT_THROW(store.loadFile(file), engine::Error) << text;
    }
    // An empty array passes, although the array with an entry is refused above.
    engine::replaceFile(file, R"({"en": {"a": "b", "none": []}})");
    store.loadFile(file);
    EXPECT_EQ(store("a"), "b");
    EXPECT_THROW(store(""), engine::Error);
    EXPECT_THROW(store.set("en.a", {{"one", "b"}}), engine::Error);
}

}  // namespace
}  // namespace bvkit
