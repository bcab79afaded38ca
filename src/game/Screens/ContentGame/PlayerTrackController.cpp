#include "game/Screens/ContentGame/PlayerTrackController.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "bvkit/BVAudio/BVAudio.hpp"
#include "engine/audio/Mixer.hpp"
#include "engine/core/Random.hpp"
#include "game/BVConfig/BVAudioConfig.hpp"
#include "game/Managers/Economy.hpp"
#include "game/Screens/ContentGame/RhythmBar.hpp"
#include "game/Screens/ScreenSignals.hpp"

namespace game {
namespace {

/// The share of a beat by which a tap may be early or late.
constexpr double kTolerance = 0.6;

/// The band and the effects dip under the player's note, down within the step in which it starts so that the band's
/// beat on the same tick is dipped too, and every tap is heard over them.
constexpr Milliseconds kAttack = 15ms;
/// The dip holds through the gaps at which the player taps, in time or not, so that the band sits still under a steady
/// pace rather than pumping at every note: as long as the longest of their last few gaps and a share more, for a tap a
/// little late or early; at least 600 ms, as long as the gaps within a song's phrase. A gap longer than
/// `kLongestPace` is a pause, not a pace, and the dip holds no longer than that. A slow player keeps 2.5 s (every fifth
/// marker of the first songs) or 3 s (every sixth) and strays to 3.2 s now and then; the longest pace lies past that,
/// short of every seventh marker (3.5 s), between whole numbers of ticks at every tempo of the songs (fourteen at 4.2
/// ticks a second are 3.33 s, fifteen at 4.4 are 3.41 s) and between two steps, so that no pace that a player keeps is
/// read now as a pace and now as a pause. A hold of at most 2.66 s, which also ended the pace, let the band come back
/// to full level in every 3 s gap of a player who tapped 2.5 and 3 s by turns, a swell of 2.5 to 4 dB every 5.5 s, and
/// forgot the pace of one whose gaps ran from 2 to 3.2 s whenever two gaps over 2.66 s came running. A tap that misses
/// its note keeps the pace too, and holds the dip again from where it is, so that a steady tapper off the beat is not
/// let go between the notes that sound.
constexpr Milliseconds kLongestPace = 3370ms;
constexpr Milliseconds kShortestHold = 600ms;
constexpr double kHoldPerGap = 1.3;
constexpr std::size_t kGapsKept = 4;
/// The first tap of all holds the band for the longest pace, so that a slow second note finds it still down. After two
/// pauses running, as notes that come now and then, a note holds it for 1.2 s, and the band comes back between them.
constexpr Milliseconds kHoldWithoutPace = 1200ms;
/// The band comes back over 800 ms, so that it is back within 5 s of the last tap, without a click.
constexpr Milliseconds kRelease = 800ms;
/// How deep the band sits follows how often a note sounds, not only how often the player taps: where the band carries
/// the mix, under notes 2.5 s apart or more, the depth shrinks with the square of the share of the recent taps that
/// sounded a note (each tap weighing an eighth against those before), and from notes 1.45 s apart (a sparseness of 1.5)
/// along the line. Held at the full depth by every tap, a tap every 2.6 s whatever the beat, of which 14 in 24 sounded,
/// kept the band 3.5 dB down for the whole minute, and the mix sounded -19.8 LUFS at stage 9. Denser notes fill the mix
/// themselves, and their pace already counts only the notes that sound; scaled from 0.9 s on, a tap every 1.9 s
/// whatever the beat left the notes of the weakest instruments alone only 1.7 dB over the band at the last stage.
constexpr double kHeardShareWeight = 0.125;
constexpr double kHeardShareExponent = 2;
constexpr double kCarriedFrom = 1.5;
/// A thin band carries little of the mix at any pace, and the notes stand far over it: at the first launch the depth
/// follows the share of taps that sound halfway whatever the pace, and less so with each sound upgrade, not at all with
/// the last. Held down as by notes that every tap sounds, a tap every 0.6 s whatever the beat with a party and no
/// sound upgrade, of which runs of three sounded and three missed, kept the band 5 dB down for the whole minute, and
/// the mix sounded -19.35 LUFS.
constexpr double kThinBandShare = 0.5;

/// The mix keeps its loudness at any pace. Notes that come densely (a median gap of 0.4 s or less) fill the mix: they
/// play `kNoteLiftDb` under their files' level over a band 6 dB down. Sparse ones (0.9 s or more) leave the band to
/// carry the mix, held still for the whole gap: they play half a decibel under their files' level over a band only
/// 3.5 dB down. Between the two, both follow the pace, by at most a fifth of the way (half a decibel of the band) at
/// each note, so that a pace that wavers, as a song's notes come unevenly, does not move the band. With the band held
/// 6 dB down under every pace, a minute of sparse tapping measured -19.3 to -20.9 LUFS against -17.7 on every marker.
/// The sparsest notes (2 s apart or more), and a note now and then, while no pace of taps is kept, stand alone over the
/// band: they play at their files' level, and between the sparse and the sparsest along the line. Played as the sparse
/// ones, a slow player's notes every fifth marker and every sixth by turns stood only 1.5 to 1.8 dB over the band with
/// the faintest instruments alone at the last stage, and the mix sounded -19.4 LUFS at stage 9.
constexpr Milliseconds kDensePace = 400ms;
constexpr Milliseconds kSparsePace = 900ms;
constexpr double kSparsenessStep = 0.2;
constexpr double kDenseDepthDb = -6;
constexpr double kSparseDepthDb = -3.5;
constexpr double kSparseNoteDb = -0.5;
/// The band grows fuller with each sound upgrade, some 2 dB louder from the first launch to the last, and the notes of
/// the first instruments stand further over it than those bought later. Under the sparsest notes (2 s or more), a
/// thinner band dips less, by up to 2.5 dB at the first launch, and between the sparse and the sparsest along the
/// line. Held 3.5 dB down at every stage, a minute of a note every 2.5 s measured -19.6 LUFS at the first launch, where
/// the notes stood 4 to 6 dB over the band; a decibel less down at every stage, it left the notes of all fourteen
/// instruments a median of only 1.7 dB over it, tapping every fifth marker.
constexpr Milliseconds kSparsestPace = 2000ms;
constexpr double kThinBandLiftDb = 2.5;
/// The fullest band leaves the least room for a note that comes densely, sparsely or now and then: under those it dips
/// up to a further 0.3 dB at the last stage, less with each sound upgrade fewer, and between the sparse and the
/// sparsest along the line to none. As the depth where the band carries the mix, the further dip follows the square of
/// the share of the recent taps that sounded a note. Dipped as at the first launch, the notes of the faintest
/// instrument alone stood only 1.8 dB over the band at the last stage, on every second marker, in bursts, every second
/// or now and then; dipped further under every tap, a tap every 0.6 s whatever the beat, of which many miss, sounded
/// -19.29 LUFS there with a party of 8.
constexpr double kFullBandDeeperDb = -0.3;

/// At a note every 2.5 s, every fifth marker of the first songs, the notes of the instruments bought from the sixth on
/// stand least over the band: held as at 2 s, those of eight to ten instruments stood only 1.7 to 1.9 dB over it. So
/// at that pace the band dips by its own depth at each stage, from the first launch to the last, and between 2 and
/// 2.5 s along the line from the sparsest depth; a shallower or deeper dip at 1.9 or 2 s, where the notes stand 3.3 dB
/// or more over the band, would cost loudness where the mix is quietest. Held 3.5 dB down at 2.5 s, the notes of eight
/// to ten instruments stood 2.6, 2.0 and 2.2 dB over it, so at the ninth and tenth it dips further; the mix then
/// sounds down to -19.4 LUFS with a party of 8, as quiet as at 1.9 s. Notes further apart, up to every sixth marker
/// (3 s), are fewer over a band held as still: the band dips up to 0.3 dB less there, as much as the notes of the
/// ninth instrument can spare; held as at 2.5 s, gaps of 2.5 and 3 s by turns sounded -19.5 LUFS at stage 9. With two
/// sound upgrades and with eight, where the notes stand clearest over the band among their neighbours, it dips a
/// quarter of a decibel less: dipped 1.5 and 3.5 dB, a tap every 2.65 s at the one and gaps of 2.5 and 3 s by turns at
/// the other sounded -19.4 and -19.3 LUFS, at the quiet end of the mix. At the last stage, the fullest band, it dips a
/// quarter of a decibel further: dipped 3.5 dB, the notes of the faintest instruments alone stood 2.0 dB over it,
/// tapping every fifth marker and every sixth by turns.
constexpr Milliseconds kFifthMarkerPace = 2500ms;
constexpr Milliseconds kSixthMarkerPace = 3000ms;
constexpr double kSixthMarkerLiftDb = 0.3;
constexpr std::array kFifthMarkerDepthDb{-1.0,  -1.25, -1.25, -1.75, -2.0, -2.25, -2.5, -2.75,
                                         -3.25, -3.75, -3.75, -3.5,  -3.5, -3.5,  -3.75};

/// How sparse notes at that pace are: 0 at the dense pace and below, 1 at the sparse pace, 2 at the sparsest, 2.5 at
/// the pace of every fifth marker, 3 at that of every sixth and beyond, along the lines between.
double sparsenessOf(Milliseconds pace) {
    if (pace <= kSparsePace) return std::clamp((pace - kDensePace) / (kSparsePace - kDensePace), 0.0, 1.0);
    if (pace <= kSparsestPace) return 1 + (pace - kSparsePace) / (kSparsestPace - kSparsePace);
    if (pace <= kFifthMarkerPace) return 2 + (pace - kSparsestPace) / (kFifthMarkerPace - kSparsestPace) / 2;
    return 2.5 + std::min((pace - kFifthMarkerPace) / (kSixthMarkerPace - kFifthMarkerPace), 1.0) / 2;
}

}  // namespace

PlayerTrackController::PlayerTrackController(GameContext& game, RhythmBar& rhythmBar,
                                             const bvkit::BVChronometer& chronometer, PlayerTrackCallbacks callbacks)
    : BVGameObject(game.core),
      game_(game),
      rhythmBar_(rhythmBar),
      callbacks_(std::move(callbacks)),
      beats_(chronometer) {
    gameObject_insert(rhythmBar);
}

void PlayerTrackController::onStart() {
    if (!songs_.empty()) beginOnTheBeat();
    listen<bvkit::ChronometerEvent>([this](const bvkit::ChronometerEvent&) { onClock(); });
}

void PlayerTrackController::beginOnTheBeat() {
    const Milliseconds beat = songs_.front().beatDuration;
    beats_.restartAt(beats_.now() - (beat - kTolerance * beat));
}

void PlayerTrackController::addSong(const SongConfig& song) {
    songs_.push_back({Track(std::string(selectSoundName()), song.playerTrack), song.beatDuration()});
    if (songs_.size() == 1) beginOnTheBeat();
    rhythmBar_.addTrack(songs_.back().track, song.beatDuration());
}

void PlayerTrackController::validate() {
    if (songs_.empty()) return;
    const bool firstTap = !taps_.hasBegun();
    taps_.follow(beats_.now());
    auto& [track, beat] = songs_.front();
    track.goToNextPlayableNote();
    const Milliseconds closes = beats_.timeOf(track.head(), beat);
    const bool inWindow = beats_.now() >= closes - 2 * kTolerance * beat && beats_.now() < closes;
    const bool heard = track.getCurrentNote() != 0 && inWindow;
    heardShare_ += ((heard ? 1.0 : 0.0) - heardShare_) * kHeardShareWeight;
    if (!heard) {
        // A player who keeps their pace and misses a note goes on hearing the band where their notes held it.
        game_.audio.keepRoom();
        return engine::call(callbacks_.onMiss);
    }

    const RoomForTheNote room = roomForTheNote(firstTap);
    if (const std::optional<int> channel = track.play(game_.audio, room.noteVolume)) {
        game_.audio.makeRoomFor(*channel, room.dip);
    }
    notify(kAchievementEvent, "Beats", 1);
    notify(kTutorialMusicEvent);
    leaveNote();
    rhythmBar_.removeMarker(true);
    engine::call(callbacks_.onHit);
}

PlayerTrackController::RoomForTheNote PlayerTrackController::roomForTheNote(bool firstTap) {
    notes_.follow(beats_.now());
    const std::optional<Milliseconds> longestGap = taps_.longest();
    const Milliseconds hold = longestGap ? std::clamp(kHoldPerGap * *longestGap, kShortestHold, kLongestPace)
                              : firstTap ? kLongestPace
                                         : kHoldWithoutPace;
    sparseness_ += std::clamp(sparsenessOfTheNotes() - sparseness_, -kSparsenessStep, kSparsenessStep);

    const double carried = std::max(std::clamp(sparseness_ - kCarriedFrom, 0.0, 1.0), kThinBandShare * thinness());
    const double depthDb = depthOfTheDipDb() * std::lerp(1.0, std::pow(heardShare_, kHeardShareExponent), carried);
    return {.dip = {.depth = engine::volumeOf(depthDb), .attack = kAttack, .hold = hold, .release = kRelease},
            .noteVolume = engine::volumeOf(noteLevelDb())};
}

double PlayerTrackController::noteLevelDb() const {
    if (!taps_.median()) return 0;
    if (sparseness_ <= 1) return std::lerp(-sounds::kNoteLiftDb, kSparseNoteDb, sparseness_);
    return std::lerp(kSparseNoteDb, 0.0, std::min(sparseness_ - 1, 1.0));
}

double PlayerTrackController::sparsenessOfTheNotes() const {
    if (const std::optional<Milliseconds> pace = notes_.median()) return sparsenessOf(*pace);
    // Taps that keep a pace and miss leave the notes further apart than it, and at least as sparse as the taps. Taken
    // as notes now and then, they held the band 3.5 dB down under a slow player at the first launch, a thin band that
    // dips a decibel there: gaps from 2 to 3.2 s whatever the beat sounded -19.4 LUFS.
    const std::optional<Milliseconds> tapPace = taps_.median();
    return tapPace ? std::max(sparsenessOf(*tapPace), 1.0) : 1;
}

int PlayerTrackController::stage() const {
    const TapUpgradablesManager& tap = game_.economy.tap;
    return std::clamp(tap.getBestPurchasedModel().model, 0, tap.getNumModels());
}

double PlayerTrackController::thinness() const {
    return 1 - static_cast<double>(stage()) / std::max(game_.economy.tap.getNumModels(), 1);
}

double PlayerTrackController::depthOfTheDipDb() const {
    const double fullBandDb = kFullBandDeeperDb * (1 - thinness()) * std::pow(heardShare_, kHeardShareExponent);
    const double sparseDepthDb = kSparseDepthDb + fullBandDb;
    const double sparsestDepthDb = kSparseDepthDb + kThinBandLiftDb * thinness();
    const double fifthMarkerDepthDb =
        kFifthMarkerDepthDb[std::min(static_cast<std::size_t>(stage()), kFifthMarkerDepthDb.size() - 1)];
    return sparseness_ <= 1     ? std::lerp(kDenseDepthDb + fullBandDb, sparseDepthDb, sparseness_)
           : sparseness_ <= 2   ? std::lerp(sparseDepthDb, sparsestDepthDb, sparseness_ - 1)
           : sparseness_ <= 2.5 ? std::lerp(sparsestDepthDb, fifthMarkerDepthDb, 2 * (sparseness_ - 2))
                                : fifthMarkerDepthDb + kSixthMarkerLiftDb * 2 * (sparseness_ - 2.5);
}

void PlayerTrackController::Pace::follow(Milliseconds now) {
    const std::optional<Milliseconds> last = std::exchange(last_, now);
    if (!last) return;
    const Milliseconds gap = now - *last;
    if (gap > kLongestPace) {
        if (std::exchange(paused_, true)) gaps_.clear();
        return;
    }
    paused_ = false;
    gaps_.push_back(gap);
    if (gaps_.size() > kGapsKept) gaps_.pop_front();
}

std::optional<Milliseconds> PlayerTrackController::Pace::longest() const {
    if (gaps_.empty()) return std::nullopt;
    return std::ranges::max(gaps_);
}

std::optional<Milliseconds> PlayerTrackController::Pace::median() const {
    if (gaps_.empty()) return std::nullopt;
    std::vector<Milliseconds> gaps(gaps_.begin(), gaps_.end());
    std::ranges::nth_element(gaps, gaps.begin() + std::ssize(gaps) / 2);
    return gaps[gaps.size() / 2];
}

Milliseconds PlayerTrackController::remainingTime() const {
    Milliseconds time{};
    for (const auto& [track, beat] : songs_) {
        time += (track.getLength() - track.head() + 1) * beat;
    }
    return time;
}

void PlayerTrackController::onClock() {
    if (songs_.empty() || !beats_.step(songs_.front().beatDuration)) return;
    Track& track = songs_.front().track;
    track.goToNextPlayableNote();
    // Only the last tick can still be a rest here. A last note is judged like any other.
    if (track.getCurrentNote() == 0) return goToNextSong();
    if (beats_.count() < track.head()) return;
    rhythmBar_.removeMarker(false);
    engine::call(callbacks_.onMiss);
    leaveNote();
}

void PlayerTrackController::leaveNote() {
    Track& track = songs_.front().track;
    if (track.isLastNote()) return goToNextSong();
    track.stepForward();
}

void PlayerTrackController::goToNextSong() {
    const Milliseconds lastTick = beats_.timeOf(songs_.front().track.getLength() - 1, songs_.front().beatDuration);
    songs_.pop_front();
    if (songs_.empty()) engine::call(callbacks_.newSong);
    if (!songs_.empty()) beats_.restartAt(lastTick + songs_.front().beatDuration);
}

std::string_view PlayerTrackController::selectSoundName() {
    const TapUpgradablesManager& tap = game_.economy.tap;
    std::vector<std::string_view> instruments;
    for (int model = 1, best = tap.getBestPurchasedModel().model; model <= best; ++model) {
        if (tap.getEnableInstrument(model) == true)
            instruments.push_back(tap.getTapUpgradablesForModel(model)->soundName);
    }
    if (instruments.empty()) return TapUpgradablesManager::defaultSound;
    if (instruments.size() == 1) return instruments.front();
    std::erase(instruments, lastSound_);
    return lastSound_ = core().runtime.random().pick(instruments);
}

}  // namespace game
