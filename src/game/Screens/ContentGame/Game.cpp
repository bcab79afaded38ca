/*
 * Builds the party scene and ties the player's taps to the music. A touch is validated against the
 * player's track; hits raise the multiplier, a miss drops it to 1, and the multiplier in turn
 * decides which songs can come next. Each song that is read goes to both track controllers, so
 * that accompaniment and player's part belong together. Losing a multiplier can also bring in the
 * box or the video blimp.
 */
#include "game/Screens/ContentGame/Game.hpp"

#include "bvkit/BVAudio/BVAudio.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToFile.hpp"
#include "bvkit/BVStyle/BVStyle.hpp"
#include "engine/core/Random.hpp"
#include "game/BVConfig/BVAudioConfig.hpp"
#include "game/Managers/Economy.hpp"
#include "game/Screens/ContentGame/Box.hpp"
#include "game/Screens/ContentGame/ContentGameStylesheet.hpp"
#include "game/Screens/ContentGame/GuestsSpawner.hpp"
#include "game/Screens/ContentGame/House.hpp"
#include "game/Screens/ContentGame/VideoBlimp.hpp"
#include "game/Screens/ScreenSignals.hpp"

namespace game {
namespace {

/// How long before the music runs out the next song is queued: its markers must be there before they scroll into view.
constexpr Milliseconds kSongLead = 2500ms;
constexpr Seconds kVideoInterval = 600s;
/// Losing more than this hurts, and sounds like it.
constexpr int kHighestLowMultiplier = 7;

}  // namespace

Game::Game(GameContext& game, GuestsCache& guestsCache, RhythmBar& rhythmBar, const bvkit::BVChronometer& chronometer,
           bool isRecreation)
    : BVGameObject(game.core),
      game_(game),
      isRecreation_(isRecreation),
      bgTrackController_(game, chronometer),
      playerTrackController_(
          game, rhythmBar, chronometer,
          {.onHit = [this] { onHit(); }, .onMiss = [this] { onMiss(); }, .newSong = [this] { addNewSong(); }}) {
    // Levels run one ahead of the models: a best model of 3 gives level 4.
    const int evolutionLevel = game.economy.party.getBestPurchasedModel().model + 1;
    addSky();
    house_ = adopt(add<House>(game, evolutionLevel));
    house_->setPosition(core().screen.center());
    const auto guestsSpawner = adopt(add<GuestsSpawner>(game, guestsCache));
    adopt(add<TapManager>(game.economy, *house_))->setOnTouch([this] { playerTrackController_.validate(); });
    // The box and the blimp are added after the tap area and so lie in front of it, where a touch
    // reaches them first.
    box_ = adopt(add<Box>(game, *guestsSpawner));
    videoBlimp_ = adopt(add<VideoBlimp>(game, *guestsSpawner));
    if (game.debugModeEnabled) addFastForwardButton();

    gameObject_insert(moneyManager_.emplace(game.economy, *guestsSpawner, evolutionLevel));
    gameObject_insert(bgTrackController_);
    gameObject_insert(playerTrackController_);
}

void Game::addSky() {
    const bvkit::BVScreenDimensions& screen = core().screen;
    add<engine::Rect>(screen.center(), screen.size())->setGradient(ContentGameStylesheet::fill::Gradient);
    insert(game_.style.newImage(ContentGameStylesheet::image::Stars, {screen.centerX, screen.screenTop + 50}))
        ->setAnchor({0.5, 0});
}

void Game::addFastForwardButton() {
    insert(game_.style.newButton({.style = ContentGameStylesheet::button::FastForward,
                                  .label = ">>",
                                  .x = core().screen.screenLeft + 55,
                                  .y = core().screen.screenTop + 110,
                                  .onRelease = [this] { game_.economy.time.checkTimeDiffAndRewards(true); }}));
}

void Game::onStart() {
    consecutiveHits_ = 0;
    startAutoUpdate();
    // The player may have left before the tutorial could speak of the first time travel.
    if (!isRecreation_ && game_.settings.readNumber(keys::kUniverseRecreatedCount, 0) == 1) notify(kRecreatedUniverse);
    listen(kHouseEvolved, [this] { house_->evolve(); });
}

void Game::startAutoUpdate() {
    addNewSong();
    // The timer keeps the queue filled: with 30 s of music left after adding a song, the next is
    // added in 27.5 s. If no song has ever been read, there is no length to wait for and the chain
    // ends.
    if (songConfig_) startTimer(playerTrackController_.remainingTime() - kSongLead, [this] { startAutoUpdate(); });
}

void Game::addNewSong() {
    // Set even if the file then fails to read, so the next pick avoids that entry when there are
    // others.
    currentSong_ = pickSong();
    const auto record = bvkit::BVTableToFile(core()).read(currentSong_->path, engine::Directory::Resources);
    if (auto song = record ? SongConfig::from(*record) : std::nullopt) {
        songConfig_ = std::move(song);
    } else {
        // The song before plays again in its place.
        core().errors.sendErrorHit("Failed to read song: " + currentSong_->path);
    }
    // Reached without a song only if none has been read so far; then nothing is queued.
    if (!songConfig_) return;
    bgTrackController_.addSong(*songConfig_);
    playerTrackController_.addSong(*songConfig_);
}

SongEntry Game::pickSong() {
    std::vector<SongEntry> songs = filterByMultiplier(multiplier_);
    // Avoids playing a song twice in a row, but a list of one keeps its song. Before the first
    // pick currentSong_ is empty and matches nothing.
    if (songs.size() > 1) std::erase(songs, currentSong_);
    return core().runtime.random().pick(songs);
}

void Game::onHit() {
    const Economy& economy = game_.economy;
    // If hitsToLeave gives 10, nine hits in a row change nothing and the tenth raises the
    // multiplier and starts the count again, unless the relic's maximum has been reached.
    if (++consecutiveHits_ != economy.tuning.hitsToLeave(multiplier_)) return;
    if (multiplier_ >= economy.relicValue(keys::kMaxRhythmMultiplierRelicBonus)) return;
    consecutiveHits_ = 0;
    setMultiplier(multiplier_ + 1);
    notify(kAchievementEvent, "Multiplier", multiplier_);
    notify(kMultiplierChange, multiplier_);
}

void Game::onMiss() {
    consecutiveHits_ = 0;
    // With no multiplier to lose, a miss only resets the count: no sound, no signal and no event.
    if (multiplier_ == 1) return;
    // Chosen before the multiplier is reset, as it depends on what is being lost: 7 still plays
    // the low sound, 8 the high one.
    game_.audio.playSound(multiplier_ <= kHighestLowMultiplier ? sounds::kSFXNoteMissLowMultiplier
                                                               : sounds::kSFXNoteMissHighMultiplier);
    setMultiplier(1);
    notify(kMultiplierChange, 1);
    checkForEvent();
}

void Game::setMultiplier(int multiplier) {
    // The economy is told the old value first and then the new one, so going from 4 to 5 resets 4
    // and sets 5. The member has already changed by the time of either call.
    game_.economy.tap.resetMultiplier(std::exchange(multiplier_, multiplier));
    game_.economy.tap.setMultiplier(multiplier);
}

void Game::checkForEvent() {
    if (!game_.settings.readBool(keys::kDidBasicTutorial, false)) return;
    if (!checkEventTime()) return box_->enter();
    // When a video is due the blimp gets the turn, and takes the box's entry along as its
    // callback.
    videoBlimp_->enter([this] { box_->enter(); });
}

// The first call finds no stored time, so it writes one and returns false; the interval counts
// from there. After exactly 600 s a video is not yet due, after 601 s it is, and the time is
// written anew. While one is not due the stored time stays, so frequent misses do not push it
// back.
bool Game::checkEventTime() {
    const double now = core().epochSeconds();
    const auto last = game_.settings.readNumber(keys::kLastVideoTime);
    const bool due = last && Seconds(now - *last) > kVideoInterval;
    if (due || !last) game_.settings.write(keys::kLastVideoTime, now);
    return due;
}

}  // namespace game
