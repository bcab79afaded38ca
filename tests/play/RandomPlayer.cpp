/*
 * Plays the game with weighted random events drawn from a seeded generator, so that a seed can
 * repeat its game. Each event may let some steps pass and then settles: unhandled errors are
 * thrown, journal entries are counted, and a requested exit leads to a new launch. Listeners
 * registered anew for each launch add to the same tally of what was reached. Now and then the
 * caller asks for the play field, and obstacles are then cleared one by one until a tap earns
 * guests again. The fingers held down and the listeners belong to one launch and are dropped when
 * it ends.
 */
#include "RandomPlayer.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/ranges.h>

#include "bvkit/BVAds/AdSignals.hpp"
#include "bvkit/BVEconomy/ProductSeller.hpp"
#include "engine/render/Display.hpp"
#include "game/Constants.hpp"
#include "game/Managers/Economy.hpp"
#include "game/Screens/ContentGame/ContentGame.hpp"
#include "game/Screens/ScreenSignals.hpp"
#include "game/StartUp/Fiestora.hpp"
#include "host/StandIns/DialogStandIn.hpp"
#include "support/Tapping.hpp"
#include "support/TutorialPlayer.hpp"

namespace play {
namespace {

using namespace std::chrono_literals;
using engine::Point;

/// Taps and drags are the first finger's; these two stay down for as long as chance has it.
constexpr engine::TouchId kFirstFreeFinger = 2;
constexpr engine::TouchId kLastFreeFinger = 3;
/// The first run of the tutorial takes the most.
constexpr int kMostObstacles = 150;

// Climbs the parents from the node. A node counts as within itself; a null node or a null ancestor
// gives false.
bool isWithin(const engine::Node* node, const engine::Node* ancestor) {
    while (node && node != ancestor)
        node = node->parent();
    return node != nullptr;
}

bool invitesATouch(const host::VisibleNode& node) {
    return node.frame.starts_with("bt_") || node.frame == "box" || node.frame == "hull";
}

}  // namespace

// The first launch is already running, so its listeners are registered here. They capture this, so
// the player has to stay where it is while they are registered.
RandomPlayer::RandomPlayer(support::Playthrough& play, std::uint64_t seed) : play_(play), random_(seed) {
    watchLaunch();
}

void RandomPlayer::act() {
    struct Habit {
        int weight;
        void (RandomPlayer::*act)();
    };
    // The weights add up to 1000, the upper end of the draw below. If one changes, another has to
    // make up for it, or the walk could run past the end of the table.
    static constexpr Habit kHabits[] = {
        {464, &RandomPlayer::pressButton}, {150, &RandomPlayer::tapAnywhere}, {150, &RandomPlayer::moveFinger},
        {90, &RandomPlayer::drag},         {50, &RandomPlayer::pressBack},    {60, &RandomPlayer::answerDialog},
        {8, &RandomPlayer::suspend},       {10, &RandomPlayer::jumpClock},    {15, &RandomPlayer::idle},
        {2, &RandomPlayer::chaseAFlyer},   {1, &RandomPlayer::relaunch}};
    int lot = random_.between(1, 1000);
    const Habit* habit = kHabits;
    // A lot of 464 falls to 0 at the first habit and presses a button; 465 leaves 1 there, goes on
    // to the second and taps anywhere. A lot of 1000 reaches 0 just at the last habit.
    while ((lot -= habit->weight) > 0)
        ++habit;
    (this->*habit->act)();

    // Often none, so that events also meet within one step.
    for (int steps = random_.between(-2, 6); steps > 0; --steps)
        play_->step();
    if (chance(0.05)) play_->buildDrawList();
    settle();
}

void RandomPlayer::pressButton() {
    play_->tap(anyButton());
}

void RandomPlayer::tapAnywhere() {
    play_->tap(anyPoint());
}

/// The box and the blimp come only for a lost combo, which chance alone would hardly ever build.
void RandomPlayer::chaseAFlyer() {
    // The markers can be tapped only with nothing in front of the play field.
    returnToPlayField();
    // Enough hits build a combo, and the tap off the beat then loses it.
    support::tapOnMarkers(play_, play_.game().economy().tuning.hitsToLeave(1));
    support::tapOffTheBeat(play_);
    play_->wait(engine::Milliseconds(random_.between(1000, 5000)));
    for (const std::string_view flyer : {"hull", "box"}) {
        if (play_->showsFrame(flyer)) play_->tapFrame(flyer);
    }
    // An offer is sometimes left open, for later events to run into.
    if (!play_->showsText("SURE!") || chance(0.3)) return;
    play_->wait(1s);
    play_->tapText("SURE!");
    play_->wait(engine::Milliseconds(random_.between(0, 30000)));
}

void RandomPlayer::moveFinger() {
    const engine::TouchId id = random_.between(kFirstFreeFinger, kLastFreeFinger);
    const auto finger = fingers_.find(id);
    // A finger that is up goes down on a button. Its place is recorded with each touch, because
    // lifting it later needs the place where it last was.
    if (finger == fingers_.end()) return play_->down(fingers_[id] = anyButton(), id);
    if (chance(0.3)) return play_->move(finger->second = anyPoint(), id);
    play_->up(finger->second, id);
    fingers_.erase(finger);
}

void RandomPlayer::drag() {
    const Point from = chance(0.3) ? anyButton() : anyPoint();
    // More often upwards, to the end of the lists.
    const Point by{random_.uniform(-60, 60), random_.uniform(-400, 250)};
    play_->drag(from, from + by, engine::Milliseconds(random_.between(1, 100)));
}

/// Seldom on the play field, where it offers to quit: ads need a long launch.
void RandomPlayer::pressBack() {
    if (!frontContent() && chance(0.85)) return pressButton();
    play_->back();
}

void RandomPlayer::answerDialog() {
    const engine::Alert* alert = play_->dialogs().topmost();
    // With no dialog to answer, the event is spent on a button instead of being lost.
    if (!alert) return pressButton();
    play_->dialogs().answer(random_.between(0, static_cast<int>(alert->buttons.size())));
}

void RandomPlayer::suspend() {
    play_->runtime().suspend();
    if (chance(0.7)) play_->away(anyAbsence());
    // A crash while suspended: the game is neither resumed nor told to exit, so the next launch
    // has only what was saved by then.
    if (chance(0.02)) return restart(0s, /*crashed=*/true);
    play_->runtime().resume();
}

void RandomPlayer::jumpClock() {
    // The same jump in time as in suspend, but without the game being told of a suspend or a
    // resume.
    play_->away(anyAbsence());
}

void RandomPlayer::idle() {
    play_->wait(chance(0.03) ? 20s : engine::Milliseconds(random_.between(200, 1500)));
}

void RandomPlayer::relaunch() {
    // Halves an already rare habit: with a weight of 1 in 1000, a relaunch from here comes about
    // once in 2000 events.
    if (chance(0.5)) return pressButton();
    // Drawn in a statement of its own, since C++ leaves the order of evaluating arguments open and
    // a seed has to give the same draws everywhere.
    const engine::Seconds away = anyAbsence();
    restart(away, chance(0.5));
}

Point RandomPlayer::anyPoint() {
    const engine::Bounds screen = play_->runtime().display().visibleBounds();
    return screen.center() +
           Point{screen.width() * random_.uniform(-0.5, 0.5), screen.height() * random_.uniform(-0.5, 0.5)};
}

/// Mostly one of what is in front; the others should be out of reach, which is worth trying too.
Point RandomPlayer::anyButton() {
    const engine::Node* overlay = &play_->runtime().overlay();
    const engine::Node* front = chance(0.8) ? frontContent() : nullptr;
    std::vector<Point> places;
    for (const host::VisibleNode& node : host::visibleNodes(play_->runtime())) {
        // Texts count as buttons only in the overlay; elsewhere the frame has to tell.
        const bool isButton = invitesATouch(node) || (!node.text.empty() && isWithin(node.node, overlay));
        if (isButton && (!front || isWithin(node.node, front))) places.push_back(node.shown.center());
    }
    // With no button in sight any point will do, so callers always get a place to touch.
    return places.empty() ? anyPoint() : random_.pick(places);
}

/// Null when nothing covers the play field.
const engine::Node* RandomPlayer::frontContent() {
    // Asked from the top down: the overlay covers popups, and a popup covers menus. Null also
    // comes back when there is no screen yet, so a caller that needs the play field has to check
    // for the screen itself.
    engine::Stage& overlay = play_->runtime().overlay();
    if (overlay.numChildren() > 0) return &overlay;
    game::ContentGame* screen = play_.game().screen();
    if (!screen) return nullptr;
    const engine::Node* popup = screen->popupStack().peekContent();
    return popup ? popup : screen->menuStack().peekContent();
}

/// From a second to a few months, and now and then backwards.
engine::Seconds RandomPlayer::anyAbsence() {
    // The exponent is uniform, so short and long absences are equally likely by order of
    // magnitude: 3.5 gives 3162 seconds, about 53 minutes, and 7 would give about 116 days.
    const engine::Seconds time{std::floor(std::pow(10, random_.uniform(0, 7)))};
    return chance(0.2) ? -time : time;
}

void RandomPlayer::returnToPlayField() {
    // Held fingers are lifted first, so that they don't mix with the taps that clear the way. The
    // exchange leaves the map empty at once.
    for (const auto& [id, place] : std::exchange(fingers_, {}))
        play_->up(place, id);
    for (int obstacles = 0; obstacles < kMostObstacles; ++obstacles) {
        play_->step();
        // This may restart the game, in which case the next rounds clear the new launch's
        // obstacles within the same limit.
        settle();
        if (!clearOneObstacle()) return;
    }
    throw engine::Error(fmt::format("the play field is out of reach; the texts are {}", play_->texts()));
}

/// False when there is none left.
bool RandomPlayer::clearOneObstacle() {
    game::ContentGame* screen = play_.game().screen();
    if (play_->dialogs().topmost()) {
        play_->dialogs().answer(engine::Dialogs::kDismissed);
    } else if (screen && tutorialLeads()) {
        // Waiting for the prompt lets the game go on, so whether the tutorial still leads is asked
        // again before answering. If it doesn't, the next round looks afresh.
        if (support::awaitTutorialPrompt(play_) && tutorialLeads()) support::answerTutorialPrompt(play_);
    } else if (screen && !frontContent() && tapEarnsGuests()) {
        return false;
    } else {
        // Also reached without a screen, or when the tap earned nothing. If going back brings up a
        // dialog, the next round dismisses it.
        play_->back();
        play_->wait(500ms);
    }
    return true;
}

/// Whether the tutorial asks for something that nothing else is in the way of.
bool RandomPlayer::tutorialLeads() {
    if (play_->runtime().overlay().numChildren() > 0) return false;
    if (play_->showsFrame("tutorial_balloon")) return true;
    // The caller has made sure that there is a screen. The balloon leads even over a popup, while
    // the other prompts need the popups gone; an open menu rules out neither.
    if (play_.game().screen()->popupStack().peekContent()) return false;
    return play_->showsText("circles overlap") || support::pointedAt(play_, invitesATouch);
}

// Finds out by really tapping the lawn, so asking changes the game. Both the tap count and the
// guests have to rise.
bool RandomPlayer::tapEarnsGuests() {
    game::Economy& economy = play_.game().economy();
    const auto taps = [&] { return economy.settings.readNumber(game::keys::kTimelineTaps, 0); };
    const double tapsBefore = taps();
    const double guestsBefore = economy.ledger.guests();
    play_->tap(support::kLawn);
    // Beside a huge party, what one tap brings is lost in the rounding.
    const bool isTooLittle = guestsBefore + economy.tap.getCoinsPerTap() / 1000 == guestsBefore;
    // With 1e17 guests and 1000 a tap, adding 1 leaves the double unchanged, so the tap count
    // alone decides. Dividing by 1000 turns to that rule well before a whole tap would vanish.
    return taps() > tapsBefore && (isTooLittle || economy.ledger.guests() > guestsBefore);
}

void RandomPlayer::settle() {
    takeStock();
    if (play_->runtime().isExitRequested()) restart(anyAbsence());
}

void RandomPlayer::restart(engine::Seconds away, bool crashed) {
    if (!crashed) play_->runtime().exit();
    // The old launch's errors and journal are collected before it is gone.
    takeStock();
    // These listeners are registered with the old launch's notifications, so they go before it
    // does; watchLaunch registers new ones.
    watches_.clear();
    fingers_.clear();
    play_.crashAndRestart(away);
    watchLaunch();
}

void RandomPlayer::watchLaunch() {
    ++reached_["launch"];
    bvkit::BVNotification& signals = play_.game().economy().core.notification;
    for (const auto& signal : {game::kShowMenu, game::kShowPopup}) {
        watches_.push_back(signals.registerListener(signal, [this](const game::ContentRequest& request) {
            // Keeps what follows the last dot or slash. Without either, find_last_of gives npos,
            // which wraps to 0 when 1 is added, and the whole path is kept.
            ++reached_[request.path().substr(request.path().find_last_of("./") + 1)];
        }));
    }
    for (const auto& [signal, name] :
         {std::pair{game::kRestartGame, "time travel"}, std::pair{bvkit::kBVInterstitialClosedEvent, "interstitial"}}) {
        // The name is copied into the listener, which outlives this loop.
        watches_.push_back(signals.registerListener(signal, [this, name = name] { ++reached_[name]; }));
    }
    watches_.push_back(signals.registerListener(bvkit::kNotificationDidBuy, [this](const bvkit::Product& product) {
        ++reached_[product.name == game::kProductVideoOffer ? "video reward" : "purchase"];
    }));
}

void RandomPlayer::takeStock() {
    const auto errors = play_->takeUnhandledErrors();
    // Only the first error is quoted. The throw leaves act or returnToPlayField, and the test then
    // reports it with the seed and the event.
    if (!errors.empty()) throw engine::Error("unhandled error: " + errors.front());
    for (const engine::Json& entry : play_->journal().take()) {
        const std::string kind = entry.at("kind");
        ++reached_[kind == "errorHit" ? "errorHit " + entry.value("text", "") : kind];
    }
}

}  // namespace play
