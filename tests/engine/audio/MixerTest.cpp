/*
 * Drives a mixer by hand in steps of 10 ms, records what it puts out in memory, and measures the
 * recording to see how sounds start, repeat, fade, dip and end. Time passes for the mixer as the
 * tests call update, so a moment in a recording is the sum of the runs since it was started. The
 * tests cut a recording into windows and compare their peak, pitch or steepest step with those of
 * a plain 440 Hz tone. The fixture gives each test its own folder, tone file, mixer and list of
 * endings, and nothing is carried over from one test to the next.
 */
#include <fstream>
#include <numbers>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/Mixer.hpp"
#include "engine/core/Error.hpp"
#include "support/Folders.hpp"
#include "support/Tones.hpp"

namespace engine {
namespace {

using support::kToneLevel;
using testing::ElementsAre;

constexpr Milliseconds kTick = 10ms;

// Rounds up to whole ticks: 15 ms would take two updates, 20 ms in all. The lengths used here are
// therefore multiples of the tick, or the moments worked out from them would drift.
void run(Mixer& mixer, Milliseconds time) {
    for (; time > 0ms; time -= kTick) {
        mixer.update(kTick);
    }
}

Recording record(Mixer& mixer, Milliseconds time) {
    mixer.startRecording();
    run(mixer, time);
    return mixer.stopRecording();
}

// Nothing is clamped, so both times must lie within the recording. The time is rounded to a whole
// frame before it is multiplied by the channels, so that a slice starts on a left sample; rounding
// after could swap the sides.
Recording between(const Recording& whole, Milliseconds from, Milliseconds to) {
    const auto at = [&](Milliseconds time) {
        return whole.samples.begin() + std::lround(time / 1s * Recording::kSampleRate) * Recording::kChannels;
    };
    return {{at(from), at(to)}};
}

// Counts the upward crossings of zero on the left and divides them by the length in seconds. Over
// 500 ms one crossing more or less moves the result by 2 Hz, which is why the tests allow 4. The
// sound must hold at least one frame.
double hertzOf(const Recording& sound) {
    int rises = 0;
    for (std::size_t i = Recording::kChannels; i < sound.samples.size(); i += Recording::kChannels) {
        if (sound.samples[i - Recording::kChannels] < 0 && sound.samples[i] >= 0) ++rises;
    }
    return rises * double{Recording::kSampleRate} / static_cast<double>(sound.frameCount());
}

/// The largest change from one sample to the next, on the left.
double largestStep(const Recording& sound) {
    double largest = 0;
    for (std::size_t i = Recording::kChannels; i < sound.samples.size(); i += Recording::kChannels) {
        largest = std::max(largest, double{std::abs(sound.samples[i] - sound.samples[i - Recording::kChannels])});
    }
    return largest;
}

class MixerTest : public testing::Test {
protected:
    std::function<void(SoundEnd)> noteEnd() {
        return [this](SoundEnd end) { ends.push_back(end.completed); };
    }

    // The order of these members matters, as each is initialized from those above it: the file is
    // written into the folder, and the tone is loaded from that file by the mixer.
    support::TemporaryDirectory folder;
    std::filesystem::path file = support::writeTone(folder.path() / "tone.wav", 1s, 440);
    Mixer mixer{AudioOutput::Memory};
    SoundHandle tone = mixer.loadSound(file);
    std::vector<bool> ends;
};

// The bake levels a mono sound for this, so that it keeps its power in the middle of the mix.
TEST_F(MixerTest, AMonoSoundPlaysInTheMiddleThreeDecibelsDownOnEachSide) {
    const std::filesystem::path mono = support::writeMonoTone(folder.path() / "mono.wav", 1s, 440);
    for (const SoundHandle& sound : {mixer.loadSound(mono), Mixer::loadStream(mono)}) {
        mixer.play(sound);
        const Recording mixed = between(record(mixer, 1s), 100ms, 900ms);
        double left = 0;
        double right = 0;
        for (std::size_t i = 0; i < mixed.samples.size(); i += Recording::kChannels) {
            left = std::max(left, double{std::abs(mixed.samples[i])});
            right = std::max(right, double{std::abs(mixed.samples[i + 1])});
        }
        // Dividing by the square root of two halves the power on each side, about 3.01 dB down, so
        // that both sides together carry the power of the one channel.
        EXPECT_NEAR(left, kToneLevel / std::numbers::sqrt2, 0.005);
        EXPECT_NEAR(right, left, 1e-4);
    }
}

TEST_F(MixerTest, PitchRaisesAndShortensTheSound) {
    mixer.play(tone, {.pitch = 2});
    const Recording mixed = record(mixer, 1s);
    EXPECT_EQ(mixed.frameCount(), Recording::kSampleRate);
    EXPECT_NEAR(hertzOf(between(mixed, 0ms, 500ms)), 880, 4);
    // At double pitch the one-second tone is over after 500 ms; the 20 ms more leave room for its
    // end.
    EXPECT_LT(between(mixed, 520ms, 1s).peak(), 1e-4);
}

TEST_F(MixerTest, FadesRiseToTheMaximumVolumeAndFadeOutsStop) {
    const int channel = mixer.play(tone, {.loops = -1, .volume = 0, .maxVolume = 0.5, .onComplete = noteEnd()});
    const double full = kToneLevel;
    mixer.fade(channel, 1, 1s);
    const Recording rising = record(mixer, 1s);
    EXPECT_LT(between(rising, 0ms, 20ms).peak(), 0.02 * full);
    // The maximum clips the fade and does not scale it: a quarter of the way to 1 the volume is
    // 0.25, where scaling would give 0.125. From 500 ms on it stays at 0.5.
    EXPECT_NEAR(between(rising, 240ms, 260ms).peak(), 0.25 * full, 0.02);
    EXPECT_NEAR(between(rising, 900ms, 1s).peak(), 0.5 * full, 0.01);

    mixer.fadeOut(channel, 200ms);
    const Recording falling = record(mixer, 300ms);
    // The fade-out starts from the 0.5 that was heard, not from the 1 that was asked for, so
    // halfway through its 200 ms it is at 0.25.
    EXPECT_NEAR(between(falling, 100ms, 120ms).peak(), 0.25 * full, 0.02);
    EXPECT_LT(between(falling, 220ms, 300ms).peak(), 1e-4);
    EXPECT_FALSE(mixer.isBusy(channel));
    // A sound that is faded out ends early, so its callback is told that it did not complete.
    EXPECT_THAT(ends, ElementsAre(false));
}

TEST_F(MixerTest, SoundsAndStreamsRepeatWithoutAGapAndARecordingJoinsThemMidway) {
    for (const SoundHandle& sound : {tone, Mixer::loadStream(file)}) {
        mixer.play(sound, {.loops = 2});
        run(mixer, 600ms);
        // Two loops after the first pass make 3 s, of which 600 ms are gone, so the sound ends
        // 2400 ms into the recording and its seams lie at 400 and 1400 ms. Each 5 ms window below
        // spans two cycles of 440 Hz, so that a gap at a seam would show as a lower peak.
        const Recording mixed = record(mixer, 2600ms);
        for (Milliseconds at = 10ms; at < 2390ms; at += 5ms) {
            ASSERT_NEAR(between(mixed, at, at + 5ms).peak(), kToneLevel, 0.02) << at.count();
        }
        EXPECT_LT(between(mixed, 2420ms, 2600ms).peak(), 1e-4);
    }
}

TEST_F(MixerTest, StopsPausesAndCutsFallSilentOverAFewMillisecondsWithoutAClick) {
    const std::vector<std::pair<std::string, std::function<void(int)>>> cuts{
        {"stop", [this](int channel) { mixer.stop(channel); }},
        {"pause", [this](int channel) { mixer.pause(channel); }},
        {"rewind", [this](int channel) { mixer.rewind(channel); }},
        {"duration", [](int) {}}};
    constexpr Milliseconds kCut = 110ms;  // the tone is well away from a crossing of zero
    for (const auto& [name, cut] : cuts) {
        SCOPED_TRACE(name);
        const int channel = mixer.play(tone, {.loops = -1, .duration = name == "duration" ? kCut : 1h});
        mixer.startRecording();
        run(mixer, kCut);
        cut(channel);
        run(mixer, 100ms);
        const Recording mixed = mixer.stopRecording();
        // A rewound tone is still looping and a paused one still holds its channel, so both are
        // stopped and given a tick before the next case.
        mixer.stop(channel);
        run(mixer, kTick);
        const double toneStep = largestStep(between(mixed, 20ms, kCut));
        EXPECT_LT(largestStep(mixed), 1.5 * toneStep);
        if (name == "rewind") continue;
        // The tone must still be heard just after the cut, which shows that it dies away and is
        // not chopped off. A rewound tone plays on, so it skips this and the silence after.
        EXPECT_GT(between(mixed, kCut, kCut + 1ms).peak(), 0.5 * kToneLevel);
        EXPECT_LT(between(mixed, kCut + 12ms, kCut + 100ms).peak(), 1e-4);
    }
}

TEST_F(MixerTest, ALeadDipsTheOtherChannelsWithoutAClickAndLetsThemBack) {
    const Ducking dip{.depth = 0.5, .attack = 30ms, .hold = 200ms, .release = 100ms};
    EXPECT_FALSE(mixer.lead(1, dip)) << "a free channel";
    // Over two steps, and at once: within one step, as the game dips the band under the player's note.
    for (const Milliseconds attack : {30ms, 15ms}) {
        SCOPED_TRACE(attack.count());
        mixer.play(tone, {.loops = -1});
        mixer.startRecording();
        run(mixer, 100ms);
        // Silent, so that the recording holds the other channel alone.
        EXPECT_TRUE(mixer.lead(mixer.play(tone, {.loops = -1, .volume = 0}),
                               {.depth = 0.5, .attack = attack, .hold = 200ms, .release = 100ms}));
        run(mixer, 500ms);
        const Recording mixed = mixer.stopRecording();
        // The lead starts at 100 ms, and the hold counts from there, attack included: the bottom
        // lasts until 300 ms and the release until 400. At 350 ms the volume is halfway from 0.5
        // to 1, which is 0.75, whichever attack was used.
        EXPECT_NEAR(between(mixed, 40ms, 100ms).peak(), kToneLevel, 0.01);
        EXPECT_NEAR(between(mixed, 140ms, 300ms).peak(), 0.5 * kToneLevel, 0.01);
        EXPECT_NEAR(between(mixed, 345ms, 355ms).peak(), 0.75 * kToneLevel, 0.05) << "halfway back";
        EXPECT_NEAR(between(mixed, 410ms, 600ms).peak(), kToneLevel, 0.01);
        EXPECT_LT(largestStep(mixed), 1.5 * largestStep(between(mixed, 20ms, 100ms))) << "no click";
        EXPECT_EQ(mixer.duckedVolume(), 1);
        mixer.stop(1);
        mixer.stop(2);
        run(mixer, 20ms);
    }

    const int lead = mixer.play(tone, {.loops = -1});
    mixer.lead(lead, dip);
    // The stopped ones die away over the first few milliseconds.
    EXPECT_NEAR(between(record(mixer, 100ms), 20ms, 100ms).peak(), kToneLevel, 0.01) << "the lead does not dip";
    mixer.stop(lead);
    run(mixer, 20ms);
    // This starts 120 ms after the lead began and is recorded until 170 ms, within the 200 ms
    // hold, although the lead itself has been stopped.
    mixer.play(tone, {.loops = -1});
    EXPECT_NEAR(record(mixer, 50ms).peak(), 0.5 * kToneLevel, 0.01) << "what starts meanwhile dips too";
}

TEST_F(MixerTest, LeadsThatFollowWithinTheHoldKeepTheOthersStillAtTheBottom) {
    mixer.play(tone, {.loops = -1});
    mixer.startRecording();
    run(mixer, 100ms);
    EXPECT_FALSE(mixer.renewDip()) << "outside a dip";
    // A lead every 300 ms, as a player taps, under a dip that holds for 500 ms: the others never come up in between.
    for (int lead = 0; lead < 4; ++lead) {
        mixer.lead(mixer.play(tone, {.loops = -1, .volume = 0}),
                   {.depth = 0.5, .attack = 10ms, .hold = 500ms, .release = 400ms});
        run(mixer, 300ms);
    }
    // And a moment later the dip is held as long again without a lead, as under a tap that misses its note.
    EXPECT_TRUE(mixer.renewDip());
    run(mixer, 1200ms);
    // The leads come at 100, 400, 700 and 1000 ms and the renewal at 1300, so the hold runs to
    // 1800; without the renewal it would end at 1500. The release takes 400 ms, so at 1900 the
    // volume is 0.5 + 0.25 * 0.5 = 0.625.
    const Recording mixed = mixer.stopRecording();
    EXPECT_NEAR(between(mixed, 130ms, 1800ms).peak(), 0.5 * kToneLevel, 0.01);
    EXPECT_GT(between(mixed, 1805ms, 1810ms).peak(), 0.49 * kToneLevel) << "the hold counts from the last renewal";
    EXPECT_NEAR(between(mixed, 1900ms, 1905ms).peak(), 0.625 * kToneLevel, 0.05) << "a quarter of the way back";
    EXPECT_NEAR(between(mixed, 2220ms, 2400ms).peak(), kToneLevel, 0.01);
    EXPECT_LT(largestStep(mixed), 1.5 * largestStep(between(mixed, 20ms, 100ms))) << "no click";
}

TEST_F(MixerTest, CompletesAtTheSameStepWithOrWithoutASoundCard) {
    const std::vector<std::pair<PlayOptions, Milliseconds>> cases{
        {{}, 1s}, {{.loops = 2}, 3s}, {{.pitch = 0.5}, 2s}, {{.loops = -1, .duration = 2500ms}, 2500ms}};
    testing::internal::CaptureStderr();
    Mixer device(AudioOutput::Device);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    device.setMasterVolume(0);
    for (Mixer* each : {&mixer, &device}) {
        // The options are copied, so that the callback can be set anew for each mixer without
        // changing the case.
        for (auto [options, length] : cases) {
            ends.clear();
            options.onComplete = noteEnd();
            each->play(each->loadSound(file), options);
            // One tick short of the length nothing may have ended; the next tick must bring the
            // end. Reaching a set duration counts as completing, even for a sound that loops
            // forever.
            run(*each, length - kTick);
            EXPECT_THAT(ends, ElementsAre());
            run(*each, kTick);
            EXPECT_THAT(ends, ElementsAre(true));
        }
    }
}

TEST_F(MixerTest, PauseAndSuspensionHoldTheSoundSilent) {
    const int channel = mixer.play(tone);
    mixer.startRecording();
    run(mixer, 400ms);
    mixer.pause(channel);
    run(mixer, 1s);
    mixer.resume(channel);
    mixer.suspend();
    run(mixer, 1s);
    mixer.resume();
    // The tone played for 400 ms before the pause and plays 590 ms after the suspension, 990 of
    // its 1000 ms, so it is still playing at the end only if neither break used up any of it.
    run(mixer, 590ms);
    const Recording mixed = mixer.stopRecording();
    EXPECT_LT(between(mixed, 420ms, 2400ms).peak(), 1e-4);
    EXPECT_NEAR(between(mixed, 2950ms, 2990ms).peak(), kToneLevel, 0.02);
    EXPECT_TRUE(mixer.isPlaying(channel));
}

TEST_F(MixerTest, BusyChannelsRefuseAndReservedOnesAreNotChosen) {
    std::vector<int> reported;
    mixer.onPlay([&](const std::filesystem::path&, int channel) { reported.push_back(channel); });
    mixer.reserveChannel(1);
    EXPECT_EQ(mixer.play(tone), 2);
    EXPECT_EQ(mixer.play(tone, {.channel = 1}), 1);
    EXPECT_EQ(mixer.play(tone, {.channel = 1}), 0);
    EXPECT_EQ(mixer.play(tone, {.channel = Mixer::kChannelCount + 1}), 0);
    EXPECT_THAT(reported, ElementsAre(2, 1));

    mixer.stop(1);
    // Fills the channels until play returns 0. Channel 1 has been stopped but stays reserved, so
    // it is passed over and the last one taken is the highest.
    while (mixer.play(tone) != 0) {
    }
    EXPECT_EQ(reported.back(), Mixer::kChannelCount);
    EXPECT_FALSE(mixer.isBusy(1));
}

TEST_F(MixerTest, CallbacksComeLaterAndMayThrowOrPlayAgain) {
    std::vector<std::string> errors;
    mixer.setErrorHandler([&](const std::exception& error) { errors.emplace_back(error.what()); });
    mixer.stop(mixer.play(tone, {.onComplete = [](SoundEnd) { throw Error("oops"); }}));
    mixer.stop(mixer.play(tone, {.onComplete = [&](SoundEnd end) { mixer.play(tone, {.channel = end.channel}); }}));
    // Stopping only queues the callbacks; the next update runs them. One that throws goes to the
    // error handler and does not keep the following one from running, which can already play on
    // the channel that ended.
    EXPECT_THAT(errors, ElementsAre());
    run(mixer, kTick);
    EXPECT_THAT(errors, ElementsAre("oops"));
    EXPECT_TRUE(mixer.isPlaying(1));
}

TEST_F(MixerTest, TwoMixersRecordSideBySide) {
    Mixer other(AudioOutput::Memory);
    mixer.startRecording();
    other.startRecording();
    mixer.play(tone);
    other.play(other.loadSound(file), {.pitch = 0.5});
    run(mixer, 500ms);
    run(other, 500ms);
    EXPECT_NEAR(hertzOf(mixer.stopRecording()), 440, 4);
    EXPECT_NEAR(hertzOf(other.stopRecording()), 220, 4);
}

TEST_F(MixerTest, BadFilesThrowAtLoadAndOneThatGoesLaterIsSilent) {
    std::ofstream(folder.path() / "text.wav") << "not a sound";
    EXPECT_THROW(mixer.loadSound(folder.path() / "text.wav"), Error);
    EXPECT_THROW(mixer.loadSound(folder.path() / "missing.wav"), Error);
    EXPECT_THROW(writeWav({}, folder.path() / "no" / "folder.wav"), Error);

    std::filesystem::remove(file);
    // Play still hands out a channel when the file has gone since loading, so its result does not
    // tell that nothing will be heard.
    EXPECT_EQ(mixer.play(tone), 1);
    EXPECT_EQ(record(mixer, 100ms).peak(), 0);
}

}  // namespace
}  // namespace engine
