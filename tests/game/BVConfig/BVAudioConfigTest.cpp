/*
 * Checks the sound tables against the baked files and the songs, in both directions, and then
 * against a started game. The first two tests need no game: they go through the records, the
 * resource folder and the song files, with a mixer that plays into memory. The last one starts
 * Fiestora twice on one host to see a saved setting take effect.
 */
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "bvkit/BVAudio/BVAudio.hpp"
#include "bvkit/BVLibrary.hpp"
#include "bvkit/BVStorage/BVSettingsFile.hpp"
#include "engine/audio/Mixer.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/Json.hpp"
#include "game/BVConfig/BVAudioConfig.hpp"
#include "game/StartUp/Fiestora.hpp"
#include "support/TestHost.hpp"

namespace game::sounds {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

TEST(BVAudioConfigTest, EveryRecordIsAudibleAndEveryBakedSoundHasARecord) {
    engine::Mixer mixer(engine::AudioOutput::Memory);
    std::set<fs::path> listed;
    for (const bvkit::SoundGroup* group : {&kGeneralSoundGroup, &kRhythmSoundGroup}) {
        for (const auto& [name, sound] : group->sounds) {
            EXPECT_EQ(find(name), sound) << name;
            const fs::path file = support::resourceDirectory() / sound.record()->file;
            // Collected here so that the walk through the folder below can find files that no
            // record names.
            listed.insert(file);
            const int channel = mixer.play(mixer.loadSound(file));
            mixer.startRecording();
            mixer.update(300ms);
            // The peak of the first 300 ms tells a sound from silence, so a file that loads but
            // holds nothing audible fails too.
            EXPECT_GT(mixer.stopRecording().peak(), 1e-3) << name;
            // Without the stop, a long sound would run on into the next recording and hide a
            // silent one.
            mixer.stop(channel);
        }
    }
    for (const auto& entry :
         fs::recursive_directory_iterator(support::resourceDirectory() / soundsResourcesFolder.view())) {
        EXPECT_TRUE(entry.is_directory() || listed.contains(entry.path())) << entry.path();
    }
}

TEST(BVAudioConfigTest, EveryNoteOfEverySongHasARecord) {
    int notes = 0;
    const auto check = [&](const std::string& soundName, const engine::Json& track) {
        for (const int tick : track.at("ticks")) {
            // Ticks of zero or less stand for no note and are not looked up.
            if (tick <= 0) continue;
            EXPECT_TRUE(note(soundName, tick)) << soundName << tick;
            ++notes;
        }
    };
    for (const auto& entry : fs::directory_iterator(support::resourceDirectory() / "Songs")) {
        const engine::Json song = engine::Json::parse(engine::readFile(entry.path()).value());
        check("NoUpgrades", song.at("playerTrack"));
        for (const engine::Json& track : song.at("bgTracks")) {
            check(track.at("soundName"), track);
        }
    }
    // Guards against a pass with nothing checked, as with an empty folder or songs without notes.
    EXPECT_GT(notes, 0);
    // Shows that note can fail at all, without which the checks above would prove nothing.
    EXPECT_FALSE(note("Synthbass", 7));
}

TEST(BVAudioConfigTest, TheStartUpLoadsTheSoundsAndHeedsASavedSwitch) {
    support::TestHost host;
    // This first game is a temporary: it is destroyed at the end of the statement, so the game
    // built next starts from the settings it left behind.
    Fiestora(host.runtime()).library().settings().write("kRhythmSoundGroupMuted", true);
    Fiestora game(host.runtime());
    bvkit::BVAudio& audio = game.library().audio();
    // Muting a group stops its playback but not its loading, so the drum is loaded and still
    // refuses to play below.
    EXPECT_TRUE(audio.soundIsLoaded(note("Drums", 1)) && audio.soundIsLoaded(kSFXButton));
    EXPECT_FALSE(audio.playSound(note("Drums", 1)));
    EXPECT_TRUE(audio.playSound(kSFXButton));

    EXPECT_GT(audio.playSound(kSFXCrowdLoop1), 0);
    EXPECT_EQ(audio.playSound(kSFXCrowdLoop1), 0) << "a loop is never doubled";
}

}  // namespace
}  // namespace game::sounds
