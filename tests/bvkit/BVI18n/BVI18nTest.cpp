/*
 * Checks which language a game speaks and how texts, records and pictures are looked up in it.
 * Small translation files are written to a temporary resource folder, the device's language is
 * set, and a new BVI18n reads both. A locale set by the player is stored among the documents, so
 * the next instance finds it as after a restart. Lookups go from the current locale to the
 * fallback and end with the key or file name itself.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVI18n/BVI18n.hpp"
#include "bvkit/BVI18n/BVI18nFormats.hpp"
#include "engine/core/Files.hpp"
#include "engine/device/Device.hpp"
#include "support/TestHost.hpp"

namespace bvkit {
namespace {

namespace fs = std::filesystem;
using engine::Directory;

// The folder is declared before the host because the host is given its path. `device` is a
// reference to the runtime's own record, so a test can change the system language between two
// instances.
class BVI18nTest : public testing::Test {
protected:
    BVI18nTest() {
        put("localization/en/Strings.json", R"({"hello": "Hello", "bye": "Bye %{name}", "BVShop Confirm": "Mine"})");
        put("localization/fr/Strings.json", R"({"hello": "Salut"})");
        device.language = "fr-CA";
    }

    void put(const std::string& name, std::string_view text) {
        fs::create_directories((resources.path() / name).parent_path());
        engine::replaceFile(resources.path() / name, text);
    }

    // Each call builds a new instance, which reads the device's settings and the stored choice
    // again.
    BVI18n bilingual() { return BVI18n(core, {.supportedLocales = {"en", "fr"}}); }

    support::TemporaryDirectory resources;
    support::TestHost host{{.resources = resources.path()}};
    engine::DeviceInfo& device = host.runtime().device().info;
    const engine::Files& files = host.runtime().files();
    BVCore core{host.runtime()};
};

TEST_F(BVI18nTest, SpeaksEnglishUnlessTheGameSupportsMore) {
    BVI18n i18n(core);
    // The choice is stored even though only English is supported by default, while the texts stay
    // English.
    i18n.setLocale("fr");
    EXPECT_EQ(i18n.t("hello"), "Hello");
    EXPECT_EQ(i18n.t("BVShop Confirm"), "OK") << "the library's text wins";
    EXPECT_EQ(Json::parse(files.read("BVI18n.json", Directory::Documents).value()), (Json{{"locale", "fr"}}));
}

TEST_F(BVI18nTest, FollowsTheSystemUntilThePlayerChooses) {
    // The region in fr-CA is dropped to match the supported fr. The French file has no "bye", so
    // that text comes from English.
    EXPECT_EQ(bilingual().t("hello"), "Salut");
    EXPECT_EQ(bilingual().t("bye", {.values = {{"name", "Ann"}}}), "Bye Ann");
    // "English" is not a language code, so the device's locale fr_FR decides.
    device.language = "English";
    device.locale = "fr_FR";
    EXPECT_EQ(bilingual().getLocale(), "fr");
    bilingual().setLocale("en-GB");
    EXPECT_EQ(bilingual().getLocale(), "en");
}

TEST_F(BVI18nTest, ACodeThatCouldLeadOutOfItsFolderIsRefusedOrIgnored) {
    // A locale code becomes part of a folder path, so one with path characters throws before
    // anything is stored. In a stored record, such a code or one of the wrong type is skipped,
    // leaving the device's language and the default fallback.
    EXPECT_THROW(bilingual().setFallbackLocale("../en"), engine::Error);
    EXPECT_FALSE(files.exists("BVI18n.json", Directory::Documents));
    files.write("BVI18n.json", Directory::Documents, R"({"locale": 3, "fallbackLocale": "../../x"})");
    EXPECT_THAT(bilingual().fallbackIterator(), testing::ElementsAre("fr", "en"));
}

TEST_F(BVI18nTest, AnUntranslatedKeyIsItsOwnTextButNoFormat) {
    put("localization/fr/Strings.json", "not JSON");
    EXPECT_EQ(bilingual().t("hello"), "Hello");
    // Named values are filled in and a doubled percent sign becomes one, but %s stays although a
    // list is given. A key used as text may hold percent signs that were never meant as
    // placeholders.
    EXPECT_EQ(bilingual().t("%{n}%% of 100% %s.", {.values = {{"n", 5}}, .list = {"x"}}), "5% of 100% %s.");
}

TEST_F(BVI18nTest, LocalisesRecordsAndStylesheets) {
    struct Caption {
        std::string label;
        std::optional<TranslationOptions> labelOptions;
    };
    BVI18n i18n = bilingual();
    // The record's own values win over those of the call: a is 1, b comes from the call, and the
    // text becomes "13". The options are removed from the result, so it cannot be translated a
    // second time.
    const Caption caption = i18n.lt(formats::Text, Caption{"%{a}%{b}", TranslationOptions{.values = {{"a", 1}}}},
                                    {.values = {{"a", 2}, {"b", 3}}});
    EXPECT_EQ(caption.label, "13");
    EXPECT_FALSE(caption.labelOptions);

    const LocalizedStylesheet<Bounds> sheet{
        .base = {1, 1, 1, 1},
        .changes = {{"fr", [](Bounds& box) { box.xMin = 3; }}, {"en", [](Bounds& box) { box.xMin = box.yMin = 2; }}}};
    // Changes are applied from the fallback towards the current locale. English sets both minimums
    // to 2, then French sets xMin to 3. In the reverse order the French value would be lost.
    EXPECT_EQ(i18n.localizeStylesheet(sheet), (Bounds{3, 2, 1, 1}));
}

TEST_F(BVI18nTest, TakesTheFirstVariantThatHoldsEveryFrame) {
    const std::string picture = files.read("assets/General/mask_life_bar.png", Directory::Resources).value();
    const auto putSheet = [&](const std::string& locale, const std::vector<std::string>& names) {
        Json frames;
        for (const std::string& name : names) {
            frames.push_back({{"name", name}, {"x", 0}, {"y", 0}, {"width", 1}, {"height", 1}});
        }
        put("localization/" + locale + "/keys.png", picture);
        put("localization/" + locale + "/keys.json",
            Json{{"sheetContentWidth", 4}, {"sheetContentHeight", 4}, {"frames", frames}}.dump());
    };
    putSheet("fr", {"play"});
    putSheet("en", {"play", "stop"});
    BVI18n i18n = bilingual();
    // `li` needs only the file to exist, whereas `ls` also looks for every named frame. The French
    // sheet lacks "stop", so that request moves on to English. No sheet has "eject", so the plain
    // name is returned.
    EXPECT_EQ(i18n.li("keys.png"), "localization/fr/keys.png");
    EXPECT_EQ(i18n.li("other.png"), "other.png");
    EXPECT_EQ(i18n.ls({"play"}, "keys.png"), "localization/fr/keys.png");
    EXPECT_EQ(i18n.ls({"play", "stop"}, "keys.png"), "localization/en/keys.png");
    EXPECT_EQ(i18n.ls({"eject"}, "keys.png"), "keys.png");
}

}  // namespace
}  // namespace bvkit
