/*
 * Builds the play screen with its two content stacks, and on start subscribes to the signals that
 * ask for menus, popups, the ending and a restart. A restart replaces only the HUD and the play
 * field; the stacks, the tutorial, the guests cache and the clock live through it. The time the
 * player was away is settled in a step of its own after the start.
 */
#include "game/Screens/ContentGame/ContentGame.hpp"

#include "bvkit/BVAnalytics/BVAnalytics.hpp"
#include "bvkit/BVAudio/BVAudio.hpp"
#include "bvkit/BVContents/BVBackKeyListeners.hpp"
#include "bvkit/BVContents/BVTouchLocker.hpp"
#include "bvkit/BVLibrary.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToDisk.hpp"
#include "game/BVConfig/BVAudioConfig.hpp"
#include "game/Managers/Economy.hpp"
#include "game/Screens/ContentGame/Game.hpp"
#include "game/Screens/ContentGame/GameEnding.hpp"
#include "game/Screens/ContentGame/Hud.hpp"
#include "game/Screens/ContentGame/TimeTravel.hpp"
#include "game/Screens/ContentTutorial/TutorialManager.hpp"
#include "game/Screens/Dismiss.hpp"
#include "game/Screens/ScreenSignals.hpp"

namespace game {
namespace {

using bvkit::BVContentStack;

// The party models from which the crowd is louder.
constexpr int kLargeParty = 6;
constexpr int kHugeParty = 12;

// As long as this timer exists, the absence before the start is still unpaid; the suspend listener
// relies on that.
constexpr std::string_view kSettleTimer = "kSettleTimer";

Ref<BVContentStack> newStartedStack(const bvkit::Presentation& ui) {
    auto stack = std::make_shared<BVContentStack>(ui);
    stack->gameObject_start();
    return stack;
}

void showContent(BVContentStack& stack, const ContentRequest& request) {
    if (!request.path().empty()) stack.pushContentAndStart(request);
}

// Keeps popping index 1 until the content itself has moved down to it: one at index 3 loses the
// two beneath it. The content must not be null, but one that is on no stack is left alone.
void popUnderneathContents(bvkit::BVContent* content) {
    BVContentStack* stack = content->currentContentStack();
    while (stack && stack->getIndexOfContent(*content) > 1) {
        stack->popContentAtIndex(1);
    }
}

}  // namespace

ContentGame::ContentGame(BVContentStack& contentStack, GameContext& game)
    : BVContent(contentStack), game_(game), chronometer_(game.core.runtime, {.tick = 10ms}), guestsCache_(game.style) {
    game.audio.loadSoundGroup(sounds::kGameSoundGroup);
    menuStack_ = newStartedStack(ui());
    popupStack_ = insert(newStartedStack(ui()));
    // Adopted first, so that it is listening when the play field starts.
    tutorial_ = adopt(std::make_shared<TutorialManager>(game, *add<Group>()));
    createGame(false);
    gameEnding_ = adopt(add<GameEnding>(game));
}

void ContentGame::onStart() {
    activate();
    noteFirstPlay();
    game_.library.analytics().pushScreenName("Game");
    listenToRequests();
    setBackgroundSound();
    chronometer_.reset();
    chronometer_.start();
    const auto settleAbsence = [this] {
        // Stopped first, so that a settlement made on suspend is not repeated by the timer.
        stopTimer(kSettleTimer);
        game_.economy.time.checkTimeDiffAndRewards();
        game_.economy.time.setMultipliers();
    };
    startTimer(kSettleTimer, 0ms, settleAbsence);
    // A player who leaves before that step is paid first: the money manager, which listens after this, would start a
    // new absence over the unpaid one.
    keepUntilStop(core().onSuspendOrExit([this, settleAbsence] {
        if (hasTimer(kSettleTimer)) settleAbsence();
    }));
    keepUntilStop(core().onResume([this] { game_.economy.time.checkTimeDiffAndRewards(); }));
    ui().backKey.addHomeBackKeyListener();
}

void ContentGame::onStop() {
    deactivate();
    chronometer_.stop();
    ui().backKey.removeHomeBackKeyListener();
}

// The HUD comes first because the play field needs its rhythm bar. Each is sent to the back, the
// play field last, so it ends up beneath the HUD, and both lie beneath the tutorial and the
// popups.
void ContentGame::createGame(bool isRecreation) {
    hud_ = adopt(add<Hud>(game_, menuStack_, chronometer_));
    hud_->toBack();
    tutorial_->setHud(*hud_);
    playField_ = adopt(add<Game>(game_, guestsCache_, hud_->rhythmBar(), chronometer_, isRecreation));
    playField_->toBack();
}

void ContentGame::destroyGame() {
    // Taken out of the HUD before that is dismissed, so the stack survives and createGame can hand
    // it to the next HUD.
    menuStack_->detach();
    dismiss(hud_);
    dismiss(playField_);
}

void ContentGame::restartGame() {
    // setBackgroundSound stops only loops quieter than the one it starts, so a large party's loop
    // would otherwise go on after the party is gone.
    for (const auto* crowd : {&sounds::kSFXCrowdLoop1, &sounds::kSFXCrowdLoop2, &sounds::kSFXCrowdLoop3}) {
        game_.audio.stopSound(*crowd);
    }
    // Has to precede createGame, as the new play field reads its evolution level from the economy
    // while it is constructed.
    closeTimeline(game_.economy);
    destroyGame();
    createGame(true);
    game_.settings.save();
    // The player has watched the party go: a travel that the disk does not take is told before they can leave
    // believing it kept, not once the saves have failed for a while.
    game_.library.tableToDisk().tellAtOnceIfNotStored();
}

// A missing flag reads as true, so the initial values are written on the first start alone. The
// writes are deferred and one save at the end stores them together.
void ContentGame::noteFirstPlay() {
    bvkit::BVSettingsFile& settings = game_.settings;
    if (!settings.readBool(keys::kFirstPlay, true)) return;
    settings.write(keys::kFirstPlay, false, bvkit::Save::Deferred);
    settings.write(keys::kLastRecreationTime, core().epochSeconds(), bvkit::Save::Deferred);
    for (const auto& relic : {keys::kCpsRelicMultiplier, keys::kCptRelicMultiplier, keys::kCpbRelicMultiplier}) {
        settings.write(relic.key, relic.initial, bvkit::Save::Deferred);
    }
    settings.save();
}

void ContentGame::listenToRequests() {
    listen(kShowPopup, [this](const ContentRequest& request) { showContent(*popupStack_, request); });
    listen(kShowMenu, &ContentGame::showMenu);
    listen(kPopUnderneathContents, popUnderneathContents);
    listen(kPopAllContents, [this] {
        popupStack_->popAllContents();
        menuStack_->popAllContents();
    });
    listen(kLockContentGame, [this] { bvkit::lockGlobalTouch(*this, core().screen); });
    listen(kUnlockContentGame, [this] { bvkit::unlockTouch(*this); });
    listen(kSetCrowdSound, &ContentGame::setBackgroundSound);
    // This only plays the ending; the game is replaced when kRestartGame arrives.
    listen(kGameEnding, [this] {
        gameEnding_->animate();
        game_.audio.playSound(sounds::kSFXHouseTimeTravel);
    });
    listen(kRestartGame, &ContentGame::restartGame);
}

void ContentGame::showMenu(const ContentRequest& request) {
    const auto* params = request.findParams<MenuParams>();
    const BVContent* top = menuStack_->peekContent();
    // Asking for the shop that is already on top neither opens it twice nor plays the sound. A
    // request without menu parameters skips this check.
    if (top && params && top->id() == params->shopType) return;
    game_.audio.playSound(sounds::kSFXMenuOpen);
    showContent(*menuStack_, request);
}

// A best model of 5 plays loop 1, 6 stops it for loop 2, and 12 stops both for loop 3. At 0 or
// below, loop 1 plays only if the universe has been recreated before.
void ContentGame::setBackgroundSound() {
    bvkit::BVAudio& audio = game_.audio;
    const int best = game_.economy.party.getBestPurchasedModel().model;
    if (best >= kLargeParty) audio.stopSound(sounds::kSFXCrowdLoop1);
    if (best >= kHugeParty) {
        audio.stopSound(sounds::kSFXCrowdLoop2);
        audio.playSound(sounds::kSFXCrowdLoop3);
    } else if (best >= kLargeParty) {
        audio.playSound(sounds::kSFXCrowdLoop2);
    } else if (best > 0 || game_.settings.readNumber(keys::kUniverseRecreatedCount, 0) > 0) {
        audio.playSound(sounds::kSFXCrowdLoop1);
    }
}

}  // namespace game
