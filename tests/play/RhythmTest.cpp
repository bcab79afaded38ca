/*
 * Checks the rhythm play at two levels: the track controllers alone on a clock moved by hand, and
 * the running game with its markers, combo and mixer. TracksTest hands each song to both the band
 * and the player controller, moves their shared clock and reads the verdicts back as a string, H
 * for a hit and m for a miss. A song has to be queued before the controllers start, and the last
 * one queued then repeats. The later cases tap the lawn in a started game and look at guests,
 * sounds and the mixer's ducked volume.
 */
#include <fstream>

#include "PlayFixture.hpp"
#include "engine/audio/Mixer.hpp"
#include "engine/core/Files.hpp"
#include "game/BVConfig/BVAudioConfig.hpp"
#include "game/Screens/ContentGame/BGTrackController.hpp"
#include "game/Screens/ContentGame/PlayerTrackController.hpp"
#include "game/Screens/ContentGame/RhythmBar.hpp"
#include "support/JournalLines.hpp"

namespace game {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

// The bare file name, without directory or extension, is the form in which sounds() lists what was
// played. `sound` has to name an existing record, as its pointer is followed at once.
std::string fileOf(std::string_view sound) {
    return std::filesystem::path(sounds::find(sound).record()->file).stem();
}

/// The tracks alone, behind the loading screen, on a clock that the test moves.
class TracksTest : public PlayFixture {
protected:
    void SetUp() override {
        start({.tapModels = 3}, Json::object(), {});
        GameContext& game = play().game().context();
        clock_.emplace(host().runtime());
        bar_ = host().stage().add<RhythmBar>(game, *clock_);
        bar_->setPosition({160, 400});
        band_.emplace(game, *clock_);
        // Verdicts gather in the order they fall, so a test compares their sequence as well as
        // their number. Queuing song_ again from newSong keeps the track going for as long as a
        // test moves the clock.
        player_.emplace(game, *bar_, *clock_,
                        PlayerTrackCallbacks{.onHit = [this] { verdicts_ += 'H'; },
                                             .onMiss = [this] { verdicts_ += 'm'; },
                                             .newSong = [this] { queue(song_); }});
    }

    // The song is stored in song_ first, for newSong to queue again. On such a repeat `song`
    // refers to song_ itself, and the assignment changes nothing.
    void queue(const SongConfig& song) {
        band_->addSong(song_ = song);
        player_->addSong(song);
    }
    void begin(const SongConfig& song) {
        queue(song);
        band_->gameObject_start();
        player_->gameObject_start();
    }
    // Steps of 1 ms let each beat and each closing window fall due in its turn. now_ counts from
    // the start of the test: a time already reached moves nothing, and a direct call of
    // incrementTime does not show in it.
    void runTo(int milliseconds) {
        for (; now_ < milliseconds; ++now_) {
            clock_->incrementTime(0.001);
        }
    }
    /// What has been judged since the last call, with this tap.
    std::string tapAt(int milliseconds) {
        // Notes that run out on the way are judged before the tap, so their m stands first. The
        // exchange then empties the string for the next call.
        runTo(milliseconds);
        player_->validate();
        return std::exchange(verdicts_, {});
    }

    std::optional<bvkit::BVChronometer> clock_;
    Ref<RhythmBar> bar_;
    std::optional<BGTrackController> band_;
    std::optional<PlayerTrackController> player_;
    SongConfig song_;
    std::string verdicts_;
    int now_ = 0;
};

TEST_F(TracksTest, ATapCountsWithinSixTenthsOfABeatOfItsNote) {
    EXPECT_EQ(tapAt(0), "") << "nothing is queued";
    // At 2 beats a second a beat lasts 500 ms and a window reaches 300 ms to either side. The
    // notes lie at 0, 500, 2000, 3000 and 4000 ms, so the third opens at 1700: a tap at 1699
    // misses and one at 1701 hits. The last closes at 4300, just before the tap at 4301.
    begin({.bps = 2, .playerTrack = {1, 2, 0, 0, 3, 0, 4, 0, 5, 0}});
    EXPECT_EQ(tapAt(250), "H");
    EXPECT_EQ(tapAt(260), "H") << "the windows overlap";
    EXPECT_EQ(tapAt(1699), "m");
    EXPECT_EQ(tapAt(1701), "H") << "an early tap leaves the note in place";
    EXPECT_EQ(tapAt(3299), "H");
    EXPECT_EQ(tapAt(4301), "mm") << "the note is missed as its window closes, and then the tap";
    EXPECT_THAT(sounds(), ElementsAre("NoUpgrades1", "NoUpgrades2", "NoUpgrades3", "NoUpgrades4"));
}

TEST_F(TracksTest, MissesComeOnTimeThroughManySongsOfAnAwkwardTempo) {
    begin({.bps = 3.3, .playerTrack = {1, 1, 0, 1, 1, 1, 0}});
    for (int tick = 0; tick < 300; ++tick) {
        // The cast drops the fraction, hence the margins of 1 and 2 ms. For tick 0 the window
        // closes at 181.8 ms, cut to 181: nothing may be judged by 180, and the miss has to be
        // there by 183. Over 300 ticks, about 91 s, any drift from song to song would leave these
        // margins.
        const int closes = static_cast<int>((tick + 0.6) * 1000 / 3.3);
        runTo(closes - 1);
        ASSERT_EQ(verdicts_, "") << tick;
        runTo(closes + 2);
        ASSERT_EQ(std::exchange(verdicts_, {}), song_.playerTrack[tick % 7] ? "m" : "") << tick;
    }
}

TEST_F(TracksTest, ALastNoteIsJudgedAndALateClockCatchesUpBeatByBeat) {
    begin({.bps = 2, .playerTrack = {1, 2}});
    EXPECT_EQ(tapAt(0), "H");
    EXPECT_EQ(tapAt(790), "H");
    EXPECT_EQ(tapAt(1000), "H");
    // The leap goes from 1 s to 6 s, past the windows of the notes at 1.5 to 5.5 s. No miss shows
    // at once, and then each step of 10 ms brings one more, rather than the whole backlog
    // together.
    clock_->incrementTime(5);
    for (const char* misses : {"", "m", "mm", "mmm"}) {
        EXPECT_EQ(verdicts_, misses);
        clock_->incrementTime(0.01);
    }
}

TEST_F(TracksTest, MarkersChangeColourWithTheSongAndReachTheTargetOnTheirBeat) {
    begin({.bps = 2, .playerTrack = {1, 0}});
    queue({.bps = 2, .playerTrack = {1, 0}});
    queue({.bps = 2, .playerTrack = {1, 0}});
    const auto xOf = [&](std::string_view frame) { return host().findFrame(frame).at(0).bounds.center().x; };
    // A song of two beats lasts 1 s here, and a marker covers 150 units in that time. The green
    // marker is the second song's, due at 1000 ms; blue belongs to the first and the third.
    EXPECT_NEAR(xOf("rhythm_green") - xOf("target"), 150, 0.01);
    runTo(1000);
    EXPECT_NEAR(xOf("rhythm_green"), xOf("target"), 0.01);
    EXPECT_NEAR(xOf("rhythm_blue") - xOf("target"), 150, 0.01) << "the first was missed";

    const double left = xOf("target");
    // The setting is written before the signal goes out, so that whoever answers the signal reads
    // the new value. The bar stands at x = 160, so mirroring moves its target from x to 320 - x.
    economy().settings.write(keys::kLeftHandedMode, true);
    signals().notify(kLeftHandedModeChanged);
    EXPECT_NEAR(xOf("target"), 320 - left, 0.01);

    // The clock already stands at 1000 ms and does not move again. The m is the first song's note,
    // whose window closed at 300 ms, and the H is the green marker now on the target.
    EXPECT_EQ(tapAt(1000), "mH");
    host().wait(100ms);
    EXPECT_NEAR(xOf("rhythm_green"), xOf("target"), 0.01) << "it pops where it was";
    // The popping marker still has to vanish once the controller has stopped.
    player_->gameObject_stop();
    host().wait(150ms);
    EXPECT_FALSE(host().showsFrame("rhythm_green"));
}

TEST_F(TracksTest, TheBandPlaysTheOwnedLinesAndEndsWithItsShortest) {
    // With three tap models owned, SynthA at 3 plays and Synthbass at 4 stays silent. SynthA has
    // two ticks, so the song ends there and the third drum note is never heard.
    begin({.bps = 2,
           .playerTrack = {0, 0},
           .bgTracks = {{0, "Drums", {1, 2, 3}}, {3, "SynthA", {0, 4}}, {4, "Synthbass", {1, 1}}}});
    queue({.bps = 2, .playerTrack = {0, 0}});
    // Drums5 is due at 1750 ms: the silent song's second beat falls at 1500, and this song's first
    // follows after one beat of its own tempo, 250 ms.
    queue({.bps = 4, .playerTrack = {0, 0, 0, 0}, .bgTracks = {{99, "Drums", {5, 0, 0, 0}}}});
    EXPECT_THAT(sounds(), ElementsAre(fileOf("Drums1")));
    runTo(1749);
    EXPECT_THAT(sounds(), ElementsAre(fileOf("Drums1"), fileOf("Drums2"), fileOf("SynthA4")));
    runTo(1752);
    EXPECT_EQ(sounds().back(), fileOf("Drums5")) << "the silent song took its two beats";
}

TEST_F(TracksTest, TheSwitchedOnInstrumentsTakeTurns) {
    economy().tap.setEnableInstrument(1, true);
    economy().tap.setEnableInstrument(3, true);
    // Instrument 4 lies beyond the three models owned, so only two take turns although three are
    // switched on. Which of them begins is left open.
    economy().tap.setEnableInstrument(4, true);
    begin({.bps = 2, .playerTrack = {1, 0}});
    for (int song = 0; song < 4; ++song) {
        tapAt(song * 1000);
    }
    EXPECT_THAT(sounds(),
                testing::AnyOf(ElementsAre("CassetePlayer1", "GarageBand1", "CassetePlayer1", "GarageBand1"),
                               ElementsAre("GarageBand1", "CassetePlayer1", "GarageBand1", "CassetePlayer1")));
}

using ComboTest = PlayFixture;

TEST_F(ComboTest, TappingOnTheMarkersPlaysTheMelodyAndClimbsToTenUntilOneTapMisses) {
    start();
    const Json song =
        *engine::parseJson(*host().runtime().files().read("Songs/Song0.json", engine::Directory::Resources));
    std::vector<std::string> melody;
    for (const int note : song["playerTrack"]["ticks"]) {
        if (note > 0) melody.push_back("NoUpgrades" + std::to_string(note));
    }
    host().tap(support::kLawn);
    // The tap on the lawn has already played the first note, hence one tap fewer.
    support::tapOnMarkers(play(), static_cast<int>(melody.size()) - 1);
    auto heard = sounds();
    // The band's drums sound along with the melody and would break the comparison.
    std::erase_if(heard, [](const std::string& name) { return name.starts_with("snd_drum"); });
    EXPECT_EQ(heard, melody);

    support::reachCombo(play(), 10);
    support::tapOnMarkers(play(), 200);
    EXPECT_THAT(sounds(), Not(Contains(testing::StartsWith("NoteMiss"))));
    const double before = guests();
    support::tapOnMarkers(play());
    EXPECT_DOUBLE_EQ(guests() - before, 10) << "it goes no higher";

    // This tap follows a hit at once, with no marker to meet. It still earns a single guest, so
    // the sum is 10 + 1.
    host().tap(support::kLawn);
    EXPECT_DOUBLE_EQ(guests() - before, 11);
    EXPECT_THAT(sounds(), Contains("NoteMissHighMultiplier"));
    EXPECT_THAT(support::errorHits(host().journal()), IsEmpty());
}

TEST_F(ComboTest, ATapsNoteIsInTheMixerBeforeTheFingerLiftsOrAStepPasses) {
    start();
    forgetSounds();
    // No step and no lift follow, so the note can only come from the touch itself.
    host().down(support::kLawn);
    const auto notes = host().journal().entries("sound");
    ASSERT_EQ(notes.size(), 1);
    EXPECT_THAT(notes[0]["file"].get<std::string>(), testing::HasSubstr("NoUpgrades"));
    EXPECT_TRUE(host().runtime().mixer().isPlaying(notes[0]["channel"]));
}

TEST_F(ComboTest, TheBandDipsUnderATapsNoteAndNeverWhileNobodyTaps) {
    // The band's last lines play the very files of the player's instruments.
    start({.tapModels = 14});
    const engine::Mixer& mixer = host().runtime().mixer();
    for (int step = 0; step < host::HeadlessHost::stepsIn(20s); ++step) {
        host().step();
        ASSERT_EQ(mixer.duckedVolume(), 1) << "at step " << step;
    }
    support::tapOnMarkers(play());
    host().step();
    host().step();
    EXPECT_LT(mixer.duckedVolume(), 0.7);
    // It holds through the gaps between a song's notes, and comes back once the player has paused.
    host().wait(500ms);
    EXPECT_LT(mixer.duckedVolume(), 0.7);
    host().wait(4500ms);
    EXPECT_EQ(mixer.duckedVolume(), 1);
}

/// A player who taps every marker, or lets that many pass between two taps.
struct MarkersSkipped {
    int skipped;
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
};

class DipUnderAPace : public PlayFixture, public testing::WithParamInterface<MarkersSkipped> {};

// Whatever the pace at which the player taps, up to every sixth marker, the band sits still under it, and comes back
// within 5 s once they stop. Tapping every seventh marker, just past the longest pace, each gap is a pause that holds
// the band as the longest pace does: it rises a little before the next note, and does not come back in every gap.
TEST_P(DipUnderAPace, TheDipHoldsThroughThePaceThatThePlayerKeeps) {
    start({.tapModels = 14});
    const engine::Mixer& mixer = host().runtime().mixer();
    const int skipped = GetParam().skipped;
    double highest = 0;
    std::vector<double> swings;
    double volume = mixer.duckedVolume();
    double steepestRise = 0;
    double gapLowest = 1;
    double gapHighest = 0;
    const auto watch = [&] {
        gapLowest = std::min(gapLowest, mixer.duckedVolume());
        gapHighest = std::max(gapHighest, mixer.duckedVolume());
        // The exchange returns the previous reading and stores the current one, which makes the
        // difference the rise since the last look. A fall is negative and leaves the maximum
        // alone.
        steepestRise = std::max(steepestRise, mixer.duckedVolume() - std::exchange(volume, mixer.duckedVolume()));
    };
    // The volume is read inside the condition, so that the waiting itself is measured.
    const auto stepUntil = [&](bool onTarget) {
        play().waitUntil([&] {
            watch();
            return support::isMarkerOnTarget(play()) == onTarget;
        });
    };
    for (int note = 0; note < 16; ++note) {
        gapLowest = 1;
        gapHighest = 0;
        // The marker just tapped fades on the target.
        stepUntil(false);
        // With `skipped` at 2, two markers come and go untapped and the third is tapped.
        for (int marker = 0; marker < skipped; ++marker) {
            stepUntil(true);
            stepUntil(false);
        }
        stepUntil(true);
        host().tap(support::kLawn);
        // The first two notes set the pace.
        if (note < 2) continue;
        highest = std::max(highest, gapHighest);
        // The swing in decibels: from 0.5 up to 0.55 is 0.83 dB, just within the limit of 1.
        swings.push_back(20 * std::log10(gapHighest / gapLowest));
    }
    // Sixteen notes less the first two leave 14 swings; this puts the one at index 7 where a full
    // sort would.
    std::ranges::nth_element(swings, swings.begin() + std::ssize(swings) / 2);
    EXPECT_LT(highest, 0.8) << "the band stays down";
    EXPECT_LT(swings[swings.size() / 2], 1) << "and still, within the median gap";
    for (int step = 0; step < host::HeadlessHost::stepsIn(5s); ++step) {
        host().step();
        watch();
    }
    EXPECT_EQ(mixer.duckedVolume(), 1) << "back once they stop";
    // Over a fifth of a second at least, as a fade rather than a click.
    EXPECT_LT(steepestRise, 0.35 * engine::kStep / 200ms) << "it comes back gradually";
}

INSTANTIATE_TEST_SUITE_P(ComboTest, DipUnderAPace,
                         testing::Values(MarkersSkipped{0, "EveryMarker"}, MarkersSkipped{1, "EverySecondMarker"},
                                         MarkersSkipped{2, "EveryThirdMarker"}, MarkersSkipped{3, "EveryFourthMarker"},
                                         MarkersSkipped{4, "EveryFifthMarker"}, MarkersSkipped{5, "EverySixthMarker"},
                                         MarkersSkipped{6, "EverySeventhMarker"}),
                         [](const testing::TestParamInfo<MarkersSkipped>& skip) { return skip.param.name; });

// The measure's early taps: a marker found some time ahead of the target reaches it that much later, to within a step
// and the target's width.
TEST_F(ComboTest, AMarkerFoundAheadOfTheTargetReachesItThatMuchLater) {
    start();
    // Just past a marker, the next is at least a tick of 250 ms away.
    for (const Milliseconds ahead : {50ms, 120ms, 180ms}) {
        SCOPED_TRACE(ahead.count());
        // Starting just past a marker leaves room for the longest lead, 180 ms, before the next
        // one.
        support::letMarkerPass(play());
        support::waitUntilMarkerIsAhead(play(), ahead);
        EXPECT_FALSE(support::isMarkerOnTarget(play()));
        const Milliseconds from = host().runtime().now();
        play().waitUntil([&] { return support::isMarkerOnTarget(play()); });
        const Milliseconds reached = host().runtime().now() - from;
        EXPECT_GT(reached, ahead - 2 * engine::kStep);
        EXPECT_LE(reached, ahead + engine::kStep);
    }
}

TEST_F(ComboTest, ASuspensionKeepsItAndAnUntappedNoteEndsIt) {
    start({.settings = {{"maxRhythmMultiplierRelicBonus", 3}}});
    support::reachCombo(play(), 3);
    stayAway(1h);
    support::tapOnMarkers(play(), 30);
    // The multiplier tops out at 3 here, so thirty further hits leave it there.
    EXPECT_DOUBLE_EQ(economy().tap.getCoinsPerTap(), 3);
    host().wait(2s);
    EXPECT_DOUBLE_EQ(economy().tap.getCoinsPerTap(), 1);
    // One miss sound in all: the hour away made none, and notes that pass at a multiplier of 1 add
    // none.
    EXPECT_THAT(sounds(), Contains("NoteMissLowMultiplier").Times(1));
}

TEST_F(ComboTest, ADamagedSongIsReportedAndTheOneBeforePlaysAgain) {
    const support::TemporaryDirectory resources;
    std::filesystem::create_directory(resources.path() / "Songs");
    // Song0 is not among the damaged ones, which leaves a song to fall back on.
    for (int song = 1; song < 25; ++song) {
        std::ofstream(resources.path() / "Songs" / ("Song" + std::to_string(song) + ".json")) << R"({"bps": 0})";
    }
    start({}, Json::object(), {.resources = resources.path()});
    play().waitForFrame("target");
    support::reachCombo(play(), 8);
    EXPECT_THAT(support::errorHits(host().journal()), Contains(testing::HasSubstr("Failed to read song")));
}

}  // namespace
}  // namespace game
