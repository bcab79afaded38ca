/*
 * Plays short generated tones through the host's mixer and checks which files start, on which
 * channel, how loud and for how long. The shared records cover an effect, a loop, endless music
 * and a list, and the fixture notes each started file as a letter. Settings and core are shared
 * too, so a second audio object built on them stands for a relaunch or another device.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bvkit/BVAudio/BVAudio.hpp"
#include "bvkit/BVAudio/VideoSignals.hpp"
#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVStorage/BVSettingsFile.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToDisk.hpp"
#include "engine/device/AudioSession.hpp"
#include "engine/device/Device.hpp"
#include "support/TestHost.hpp"
#include "support/Tones.hpp"

namespace bvkit {
namespace {

using Stopped = BVAudio::Stopped;
using testing::ElementsAre;

constexpr SoundRecord kEffect{.file = "a.wav"};
constexpr SoundRecord kLoop{.file = "b.wav", .loops = -1};
constexpr SoundRecord kMusic{.file = "c.wav", .isBackground = true, .loops = -1};
// The stems are single letters, so the string of played files reads as the order of play.
constexpr auto kThree = std::to_array<SoundRecord>({{.file = "a.wav"}, {.file = "b.wav"}, {.file = "c.wav"}});
constexpr SoundVariants kInTurn{.variants = kThree, .mode = SoundVariants::Mode::SequentialLoop};
constexpr auto kMembers = std::to_array<NamedSound>({{"loop", kLoop}, {"inTurn", kInTurn}});
constexpr SoundGroup kGroup{kMembers};

class BVAudioTest : public testing::Test {
protected:
    // The members already exist when this body runs, so the audio object is built before its files
    // do. They have to be there by the first load or play.
    BVAudioTest() {
        for (const SoundRecord& record : kThree) {
            support::writeTone(sounds.path() / record.file, 500ms);
        }
        mixer.onPlay([this](const std::filesystem::path& file, int) { played += file.stem().string(); });
    }

    // For plays that are expected to be accepted: value throws when the sound was refused. A
    // result of 0 means accepted, but without a channel.
    int play(SoundRef sound, double volume = 1) { return audio.playSound(sound, volume).value(); }

    // Stands before the host, which takes its path during construction.
    support::TemporaryDirectory sounds;
    support::TestHost host{{.resources = sounds.path()}};
    engine::Mixer& mixer = host.runtime().mixer();
    BVCore core{host.runtime()};
    BVTableToDisk disk{core};
    BVSettingsFile settings{core, disk};
    BVAudio audio{core, settings};
    /// One letter for each file that started.
    std::string played;
};

TEST_F(BVAudioTest, TheIntervalRunsFromEveryAcceptedPlayEvenASilentOne) {
    static constexpr SoundRecord kThrottled{.file = "a.wav", .minimumInterval = 100ms};
    host.wait(1000ms);
    // The play is silent but still starts the interval. Exactly 100 ms later the sound is refused,
    // as the interval must have been exceeded, and one step more lets it through.
    audio.setEnableSfx(false);
    audio.playSound(kThrottled);
    audio.setEnableSfx(true);
    host.wait(100ms);
    EXPECT_FALSE(audio.playSound(kThrottled));
    host.step();
    EXPECT_TRUE(audio.playSound(kThrottled));
}

TEST_F(BVAudioTest, ListsCycleOrNeverRepeatAndKeepToTheirEndlessMusic) {
    EXPECT_EQ(audio.stopSound(kInTurn), (Stopped{0, false}));
    for (int i = 0; i < 4; ++i)
        play(kInTurn);
    // Four plays started a, b, c and a again. The count of 2 matches the two channels of a, the
    // latest file.
    EXPECT_EQ(audio.stopSound(kInTurn).channels, 2);
    // The stop sends the list back to its start: without it this play would have been b.
    play(kInTurn);
    EXPECT_EQ(std::exchange(played, ""), "abcaa");

    static constexpr SoundVariants kAtRandom{.variants = kThree};
    for (int i = 0; i < 40; ++i)
        play(kAtRandom);
    // No two neighbours are alike, so a random list does not repeat a file directly.
    EXPECT_EQ(std::ranges::adjacent_find(played), played.end()) << played;
    EXPECT_EQ(std::set(played.begin(), played.end()).size(), 3);

    played.clear();
    static constexpr std::array kTunes{kMusic, kEffect};
    static constexpr SoundVariants kPlaylist{.variants = kTunes, .mode = SoundVariants::Mode::SequentialLoop};
    play(kPlaylist);
    // The first entry loops endlessly, so the list stays with it and does not move on to the
    // effect.
    play(kPlaylist);
    EXPECT_EQ(played, "cc");
}

TEST_F(BVAudioTest, TriesTheRecordsChannelsInOrderAndKeepsOthersOffThem) {
    static constexpr SoundRecord kFixed{.file = "a.wav", .channel = {2, 1}};
    audio.loadSound(kFixed);
    // Braces fix the order of the calls from left to right. The effect names no channel and gets
    // 3, as 1 and 2 belong to the loaded record. That record then takes 2, then 1, and fails with
    // 0 once both are busy.
    EXPECT_THAT((std::vector{play(kEffect), play(kFixed), play(kFixed), play(kFixed)}), ElementsAre(3, 2, 1, 0));
    EXPECT_EQ(host.logged("playSound - Failed to play!"), 1);
    EXPECT_EQ(host.logged("was not loaded (will load sound file: 'a.wav')"), 1);
}

TEST_F(BVAudioTest, FadesInToTheAskedVolumeAndOutToAStop) {
    static constexpr SoundRecord kFading{.file = "a.wav", .loops = -1, .fadein = 200ms, .fadeout = 200ms};
    const int channel = play(kFading, 0.5);
    EXPECT_EQ(mixer.volume(channel), 0);
    host.wait(300ms);
    EXPECT_EQ(mixer.volume(channel), 0.5);

    // With a fade the stop frees no channel yet: the sound plays on and stays loaded until the
    // fade is over. The same call on the silent sound then unloads it.
    EXPECT_EQ(audio.stopSound(kFading, true), (Stopped{0, true}));
    EXPECT_TRUE(mixer.isPlaying(channel) && audio.soundIsLoaded(kFading));
    host.wait(300ms);
    EXPECT_FALSE(mixer.isBusy(channel));
    audio.stopSound(kFading, true);
    EXPECT_FALSE(audio.soundIsLoaded(kFading));
}

TEST_F(BVAudioTest, AMutedGroupDropsItsRecordsAndVariants) {
    audio.loadSoundGroup(kGroup);
    EXPECT_TRUE(audio.soundIsLoaded(kThree[2]));
    const int loop = play(kLoop);
    // With true the loop that is already sounding plays on and only new plays are dropped. The
    // call without it, further down, stops the loop as well.
    audio.muteGroup(kGroup, true);
    EXPECT_TRUE(mixer.isPlaying(loop));
    EXPECT_FALSE(audio.playSound(kLoop) || audio.playSound(kInTurn));
    // Uses a file that the muted list also holds, so muting does not go by file name.
    EXPECT_TRUE(audio.playSound(kEffect));

    audio.muteGroup(kGroup);
    audio.unmuteGroup(kGroup);
    EXPECT_FALSE(mixer.isBusy(loop));
    EXPECT_TRUE(audio.playSound(kLoop));
}

TEST_F(BVAudioTest, EachSwitchStopsItsOwnKindAndIsRemembered) {
    // A loop marked to survive the switch for effects, unlike the plain one beside it.
    static constexpr SoundRecord kSpared{.file = "a.wav", .loops = -1, .dontStopSoundWhenDisablingSfx = true};
    const std::vector channels{play(kLoop), play(kSpared), play(kMusic)};
    const auto sounding = [&] {
        return std::vector{mixer.isBusy(channels[0]), mixer.isBusy(channels[1]), mixer.isBusy(channels[2])};
    };
    audio.setEnableSfx(false);
    EXPECT_THAT(sounding(), ElementsAre(false, true, true));
    // Built on the same settings, as after a relaunch, and must find the switch for effects off.
    const BVAudio relaunched(core, settings);
    EXPECT_TRUE(relaunched.getEnableBgm());
    EXPECT_FALSE(relaunched.getEnableSfx());
    audio.setEnableBgm(false);
    EXPECT_THAT(sounding(), ElementsAre(false, true, false));
}

TEST_F(BVAudioTest, YieldsToAnotherApplicationsMusicWithoutSavingThat) {
    struct BusySession : engine::AudioSession {
        void setAmbientMixMode() override {}
        bool isOtherAudioPlaying() const override { return true; }
    };
    // Has to be in place before the object below is built. That one starts with both switches off,
    // but writes nothing, so the player's own choice is not overwritten.
    host.runtime().device().provide<engine::AudioSession>(std::make_shared<BusySession>());
    const BVAudio polite(core, settings);
    EXPECT_FALSE(polite.getEnableBgm() || polite.getEnableSfx());
    EXPECT_TRUE(settings.read("kBVBgmEnabled").is_null());
}

TEST_F(BVAudioTest, VideosAndSuspensionsResumeOnlyWhatTheyPaused) {
    const int loop = play(kLoop);
    const int paused = play(kMusic);
    // Paused by the game itself, so the end of the video must leave it paused.
    audio.pauseSound(kMusic);
    host.runtime().suspend();
    EXPECT_TRUE(mixer.isPaused(loop));
    // The video starts during the suspension, so two reasons to pause overlap. Resuming lifts only
    // one of them, and the loop waits for the other.
    core.notification.notify(kBVAdsWillStartVideo);
    host.runtime().resume();
    EXPECT_TRUE(mixer.isPaused(loop)) << "the video is still showing";
    EXPECT_FALSE(audio.playSound(kEffect));

    core.notification.notify(kBVAdsDidStopVideo);
    EXPECT_TRUE(mixer.isPlaying(loop));
    EXPECT_TRUE(mixer.isPaused(paused));
}

TEST_F(BVAudioTest, OldAndroidPlaysMarkedEffectsWithoutAChannel) {
    static constexpr SoundRecord kEvent{.file = "a.wav", .mediaAPIType = MediaApiType::Sfx};
    static constexpr SoundRecord kSingle{.file = "b.wav", .mediaAPIType = MediaApiType::Sound};
    // Set before the second core and audio object are built, so that both see the old version.
    host.runtime().device().info.platformVersion = "4.4";
    BVCore oldCore(host.runtime());
    BVAudio old(oldCore, settings);
    // Each call returns no channel although its file starts, as the letters below show.
    EXPECT_FALSE(old.playSound(kEvent) || old.playSound(kSingle) || old.playSound(kSingle));
    EXPECT_EQ(played, "abb");
    // Two plays of this record count as one when stopped.
    EXPECT_EQ(old.stopSound(kSingle), (Stopped{1, true}));
    EXPECT_EQ(host.logged("loading sound with old media api : a.wav"), 1);
}

TEST_F(BVAudioTest, AMissingRecordOrFileIsOnlyAWarning) {
    static constexpr SoundRecord kMissing{.file = "missing.wav"};
    EXPECT_FALSE(audio.playSound({}));
    // A file that is not there gives 0, while the empty reference above gives no value at all.
    EXPECT_EQ(play(kMissing), 0);
    EXPECT_EQ(host.logged("playSound - soundInfo is nil!"), 1);
    EXPECT_EQ(host.logged("BVAudio : loadSound - "), 1);
}

}  // namespace
}  // namespace bvkit
