/*
 * Checks the game's content tables against the shipped resources and against counts fixed here.
 * Icons are looked up in the sheet descriptions, sounds in the audio tables and songs on disk,
 * while the news and song filters are called with values on both sides of their thresholds. A
 * change to the content therefore usually needs a matching change to these numbers.
 */
#include <set>

#include <gtest/gtest.h>

#include "engine/core/Files.hpp"
#include "engine/core/Utf8.hpp"
#include "game/BVConfig/BVAudioConfig.hpp"
#include "game/Configs/PowerupsInfo.hpp"
#include "game/Configs/RelicsInfo.hpp"
#include "game/Managers/NewsTexts.hpp"
#include "game/Songs/Songs.hpp"
#include "support/Folders.hpp"

namespace game {
namespace {

TEST(ContentTest, EveryIconAndSoundOfTheTablesExists) {
    // The icon is passed as a pointer to member, so one lambda serves tables with different row
    // types.
    const auto expectFrames = [](const std::string& sheet, const auto& rows, auto icon) {
        const std::string frames =
            engine::readFile(support::resourceDirectory() / "assets" / (sheet + "-sheet.json")).value();
        for (const auto& row : rows) {
            // The search runs over the raw JSON text. The quotes around the name keep "icon_a"
            // from being found inside "icon_ab".
            EXPECT_NE(frames.find('"' + std::string(row.*icon) + '"'), std::string::npos) << row.name;
        }
    };
    expectFrames("Upgradables/PartyUpgradables", PartyUpgradablesInfo::info(), &PartyModelInfo::iconName);
    expectFrames("Upgradables/TapUpgradables", TapUpgradablesInfo::info(), &TapModelInfo::iconName);
    expectFrames("Upgradables/CapacityUpgradables", CapacityUpgradablesInfo::info(), &CapacityModelInfo::iconName);
    expectFrames("Powerups/Powerups", PowerupsInfo::info, &PowerupInfo::icon);
    // The temporary RelicsInfo lives until the end of this full expression, so its rows stay valid
    // throughout the call.
    expectFrames("Relics/Relics", RelicsInfo({}).info, &RelicInfo::icon);

    for (const TapModelInfo& model : TapUpgradablesInfo::info()) {
        EXPECT_TRUE(sounds::note(model.soundName, 1)) << model.name;
    }
    // A set, so a guest shared by several attractions counts once.
    std::set<int> crowd;
    for (const PartyModelInfo& model : PartyUpgradablesInfo::info()) {
        EXPECT_TRUE(model.sound.empty() || sounds::find(model.sound)) << model.name;
        crowd.insert(model.guests);
    }
    EXPECT_EQ(crowd.size(), 70) << "every guest comes for some attraction";
}

TEST(ContentTest, TheNewsGrowWithThePartyAndChangeAfterTimeTravel) {
    // Columns are party models owned, time travels made and lines expected. One travel takes a new
    // party from 13 to 18 lines, and the step from 15 to 16 models adds four.
    const std::tuple<int, int, std::size_t> cases[] = {{0, 0, 13},  {0, 1, 18},  {2, 0, 16},  {5, 0, 22}, {6, 0, 22},
                                                       {15, 0, 29}, {16, 0, 33}, {16, 1, 36}, {21, 4, 46}};
    for (const auto& [models, travels, lines] : cases) {
        EXPECT_EQ(eligibleNews(models, travels).size(), lines) << models << " models, " << travels << " travels";
    }
    // The label passed in is left out of the result, which makes 12 of the 13 lines.
    EXPECT_EQ(eligibleNews(0, 0, newsTexts().front().label).size(), 12);

    std::set<std::string_view> different;
    for (const NewsLine& line : newsTexts()) {
        different.insert(line.label);
        // Decoded length equals byte length just when each character takes one byte, which in
        // UTF-8 means ASCII.
        EXPECT_EQ(engine::decodeUtf8(line.label).size(), line.label.size()) << "the font holds little beyond ASCII";
    }
    EXPECT_EQ(different.size(), 50);
}

TEST(ContentTest, EachComboMultiplierHasItsBandOfSongs) {
    // Columns are multiplier, first song and band size. Values under 2 get song 0 alone; from
    // there the bands start four songs apart, at 1, 5, 9, 13, 17 and 21. Multipliers out of range
    // fall to the nearest band, so -3 acts like 1 and 50 like 11.
    const std::tuple<int, int, std::size_t> cases[] = {{-3, 0, 1}, {1, 0, 1},   {2, 1, 4},   {3, 5, 4},  {7, 9, 4},
                                                       {8, 13, 4}, {10, 17, 4}, {11, 21, 4}, {50, 21, 4}};
    for (const auto& [multiplier, firstSong, count] : cases) {
        const auto songs = filterByMultiplier(multiplier);
        ASSERT_EQ(songs.size(), count) << multiplier;
        EXPECT_EQ(songs.front().path, "Songs/Song" + std::to_string(firstSong) + ".json");
        // With the last song of the band present, a band that runs past the shipped files is
        // noticed.
        EXPECT_TRUE(std::filesystem::exists(support::resourceDirectory() / songs.back().path));
    }
}

}  // namespace
}  // namespace game
