/*
 * Turns requests for guests into sprites that walk to the door. A timer, single requests and
 * bursts draw an index from the figures of the owned party models, take a sprite from the cache,
 * place it and animate it, and the end of the walk hands it back. Timer and single requests pass
 * through spawnOneOf, which gives a special guest a turn now and then. The party van interrupts
 * the timer and starts it again when it is done.
 */
#include "game/Screens/ContentGame/GuestsSpawner.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "bvkit/BVAudio/BVAudio.hpp"
#include "engine/core/Random.hpp"
#include "game/BVConfig/BVAudioConfig.hpp"
#include "game/Constants.hpp"
#include "game/Managers/Economy.hpp"
#include "game/Screens/ContentGame/GuestsCache.hpp"
#include "game/Screens/ContentGame/PartyVan.hpp"
#include "game/Screens/ContentGame/SimpleSkeleton.hpp"
#include "game/Screens/Dismiss.hpp"
#include "game/Screens/ScreenSignals.hpp"

namespace game {
namespace {

constexpr std::string_view kGuestsTimer = "guestsTimer";
constexpr Milliseconds kSpecialGuestInterval = 30s;

/// From the screen's centre.
constexpr Point kDoor{4, 112};
/// How far below the door the guests may enter.
constexpr double kYardDepth = 150;
/// In units a millisecond.
constexpr double kWalkingSpeed = 0.2;
constexpr double kJumpHeight = 7;
constexpr Milliseconds kJumpTime = 250ms;
constexpr int kJumps = 6;
/// The share of the walk over which a guest fades into the house.
constexpr double kFadeShare = 0.1;

struct SpecialGuest {
    std::string_view name;
    std::string_view file;
    // The file holds animations named from movement1 up to this number, and one of them is picked
    // at random.
    int movements;
    const bvkit::SoundRecord* sound = nullptr;
    std::span<const std::string_view> skins;
};

constexpr std::string_view kParachutes[] = {"green_purple", "orange_blue", "purple_green", "purple_orange"};

// A model's specialGuest has to match a name here exactly, because spawnSpecialGuest uses the row
// it finds without a further check.
constexpr SpecialGuest kSpecialGuests[] = {
    {"Basketball", "basketball_guests.json", 3},
    {"Parachute", "parachute_guests.json", 2, nullptr, kParachutes},
    {"Ghost", "ghost_guests.json", 2, &sounds::kSFXSpecialGuestsGhosts},
    {"UFO", "ufo_guest.json", 2, &sounds::kSFXSpecialGuestsAliens},
    {"Demon", "demon_guests.json", 3, &sounds::kSFXSpecialGuestsDemons},
};

/// From 1,400 ms with the first party model down to 70 ms with the sixteenth.
Milliseconds streamInterval(int bestModel) {
    // Each model takes off 1330 / 15, about 89 ms: model 4 gives 70 + 0.8 * 1330 = 1,134 ms. The
    // cap at 16 matters because model 17 would come out below zero.
    return 70ms + (1 - (std::min(bestModel, 16) - 1) / 15.0) * Milliseconds(1330);
}

/// How high a guest is in the air, from 0 to 1.
double jumpAt(Milliseconds time) {
    // The whole part counts the jumps done and the fraction is the place within the current one.
    // At 375 ms this is 1.5, the fraction 0.5 and the height 1, the top of the second jump. From
    // 1,500 ms on, after six jumps, the guest stays on the ground.
    const double jumps = time / kJumpTime;
    if (jumps >= kJumps) return 0;
    return easing::inOutQuad(1 - std::abs(2 * std::fmod(jumps, 1) - 1), 1, 0, 1);
}

}  // namespace

GuestsSpawner::GuestsSpawner(GameContext& game, GuestsCache& cache)
    : BVGameObject(game.core), game_(game), cache_(cache), random_(game.core.runtime.random()) {}

void GuestsSpawner::onStart() {
    listen(kPartyVan, &GuestsSpawner::bringPartyVan);
    listen(kRecreateUniverse, &GuestsSpawner::stopGuests);
}

// The figures and the interval are read once and captured by the timers, so party stuff bought
// later counts only from the next call.
void GuestsSpawner::startGuests() {
    const auto guests = std::make_shared<const std::vector<int>>(getAvailableRegularGuests(false));
    if (guests->empty()) return;
    const Milliseconds interval = streamInterval(game_.economy.party.getBestPurchasedModel().model);
    // The random delay breaks up the even beat. It is at most a third of the interval, 466 ms out
    // of 1,400, so a guest never overtakes the one invited after the next tick.
    const auto inviteGuest = [this, guests, longestDelay = static_cast<int>(interval.count() / 3)] {
        startTimer(Milliseconds(random_.between(1, longestDelay)), [this, guests] { spawnOneOf(*guests); });
    };
    startTimer(kGuestsTimer, interval, inviteGuest, kEndless);
}

// Ends the repeating timer only. A guest whose random delay is already running has a timer of its
// own.
void GuestsSpawner::stopGuests() {
    stopTimer(kGuestsTimer);
}

void GuestsSpawner::spawnGuest() {
    spawnOneOf(getAvailableRegularGuests(true));
}

// These guests skip spawnOneOf, so a burst neither brings a special guest nor uses up its turn.
void GuestsSpawner::spawnGuestsFromPosition(const GuestBurst& burst) {
    const auto guests = std::make_shared<const std::vector<int>>(getAvailableRegularGuests(true));
    const auto spawn = [this, guests, position = burst.position, jumpHeight = burst.jumpHeight] {
        spawnRegularGuest(*guests, position, jumpHeight);
    };
    // Guest n comes at a random moment up to n * timeOffset. With 10 guests and 100 ms the last is
    // there within 1,000 ms, and the callback follows at 1,400 ms.
    for (int guest = 1; guest <= burst.numGuests; ++guest) {
        startTimer(guest * burst.timeOffset * random_.uniform(), spawn);
    }
    if (burst.callback) startTimer(burst.numGuests * burst.timeOffset + 400ms, burst.callback);
}

std::vector<int> GuestsSpawner::getAvailableRegularGuests(bool useDefault) const {
    std::vector<int> guests;
    for (const PartyUpgradableModel& model : game_.economy.party.getPurchasedModels()) {
        guests.insert(guests.end(), model.guests);
    }
    const std::span<const int> defaults = PartyUpgradablesManager::defaultGuests();
    // The stream passes false, so that an empty list tells it not to start; single requests and
    // bursts fall back on the default figures.
    if (guests.empty() && useDefault) guests.assign(defaults.begin(), defaults.end());
    return guests;
}

std::vector<std::string_view> GuestsSpawner::getAvailableSpecialGuests() const {
    std::vector<std::string_view> names;
    for (const PartyUpgradableModel& model : game_.economy.party.getPurchasedModels()) {
        if (!model.specialGuest.empty()) names.push_back(model.specialGuest);
    }
    return names;
}

void GuestsSpawner::spawnOneOf(std::span<const int> guests) {
    const Milliseconds now = core().runtime.now();
    if (now - lastTry_ <= kSpecialGuestInterval) return spawnRegularGuest(guests, std::nullopt, kJumpHeight);
    // The turn is used up before it is known whether a special guest is owned. If none is, this
    // one request shows nobody, and regular guests follow for the next 30 seconds.
    lastTry_ = now;
    spawnSpecialGuest();
}

void GuestsSpawner::spawnSpecialGuest() {
    const auto names = getAvailableSpecialGuests();
    if (names.empty()) return;
    const SpecialGuest& guest = *std::ranges::find(kSpecialGuests, random_.pick(names), &SpecialGuest::name);
    const std::string movement = fmt::format("movement{}", random_.between(1, guest.movements));

    // These skeletons are not pooled: each is built with the one movement it will play and removes
    // itself when that ends.
    const auto skeleton = adopt(add<bvskel::BVSkeleton>(
        game_.skeletons,
        bvskel::BVSkeletonConfig{
            .json = fmt::format("{}{}", engine::textOf<resourcesFolder + "SpecialGuests/">, guest.file),
            .animationStates = {{.name = "State",
                                 .animations = {movement},
                                 .onComplete = [](bvskel::BVSkeleton& done, auto&&...) { done.removeSelf(); }}}}));
    skeleton->setPosition(core().screen.center());
    if (!guest.skins.empty()) skeleton->changeSkin(random_.pick(guest.skins));
    skeleton->setAnimationByName(movement);
    if (guest.sound) game_.audio.playSound(*guest.sound);
}

void GuestsSpawner::spawnRegularGuest(std::span<const int> guests, std::optional<Point> position, double jumpHeight) {
    const Ref<Guest> guest = insert(cache_.getGuest(random_.pick(guests)));
    if (position) {
        guest->setPosition(*position);
    } else {
        setGuestPosition(*guest);
    }
    // The guest must have its position by now, since facing() looks at x. The y scale gives the
    // size, so a guest of scale 1.3 on the right gets an x scale of -1.3.
    guest->setXScale(guest->yScale() * facing(*guest));
    animateGuest(guest, jumpHeight);
}

// Anywhere on the way down the left edge of the yard, along its bottom and up its right edge.
void GuestsSpawner::setGuestPosition(Guest& guest) {
    const double left = core().screen.screenLeft - guest.width() / 2;
    const double length = core().screen.screenWidth + guest.width();
    const double total = 2 * kYardDepth + length;
    const double along = random_.uniform() * total;
    // One random distance along the three edges gives both coordinates. With a length of 360 the
    // total is 660: 75 lies on the left edge at depth 75, 300 on the bottom 150 from the left, and
    // 600 on the right edge at depth 60.
    const double depth = std::min({along, kYardDepth, total - along});
    guest.setPosition({left + std::clamp(along - kYardDepth, 0.0, length), door().y + depth});
    // Guests further down look nearer: 1.15 at depth 75 and 1.3 at the bottom.
    guest.setScale(1 + 0.3 * depth / kYardDepth);
}

void GuestsSpawner::animateGuest(const Ref<Guest>& guest, double jumpHeight) {
    const Point way = door() - guest->position();
    // The speed is the same for every guest, so the distance sets the time: 200 units take 1,000
    // ms, which is room for four jumps.
    const Milliseconds time(std::hypot(way.x, way.y) / kWalkingSpeed);
    // The walk itself drives the bounce and the fade, so that nothing still moves a sprite that is back in the pool.
    const auto pose = [&sprite = *guest, jumpHeight, time](double progress) {
        sprite.image->setY(-jumpHeight * jumpAt(progress * time));
        // The quotient is 1 or more until nine tenths of the walk are done, then falls to 0: at
        // 0.95 it is 0.5.
        sprite.setAlpha((1 - progress) / kFadeShare);
    };
    // The scale shrinks back to 1 on the way, and the x scale keeps its sign so that the guest
    // does not turn round. The completion callback holds the sprite until it goes back to the
    // cache.
    transitionTo(*guest, {.x = door().x,
                          .y = door().y,
                          .xScale = facing(*guest),
                          .yScale = 1,
                          .values = {{.get = [] { return 0.0; }, .set = pose, .value = 1}},
                          .time = time,
                          .onComplete = [this, guest] { cache_.addGuest(guest); }});
}

void GuestsSpawner::bringPartyVan(double amountGuests) {
    const CapacityUpgradablesManager& vans = game_.economy.capacity;
    const auto model = vans.getModelByIndex(vans.getBestPurchasedModel().model);
    // Without a model the stream goes on and the game is not locked, so this check has to come
    // before the steps below.
    if (!model) return;
    stopGuests();
    notify(kLockContentGame);
    // A van that is still on the screen is dropped first, so there is only one at a time.
    dismiss(partyVan_);
    partyVan_ = add<PartyVan>(game_, model->partyVanSkin, amountGuests, [this] {
        dismiss(partyVan_);
        startGuests();
    });
    gameObject_insert(*partyVan_);
}

Point GuestsSpawner::door() const {
    return core().screen.center() + kDoor;
}

double GuestsSpawner::facing(const Guest& guest) const {
    return guest.x() < core().screen.centerX ? 1 : -1;
}

}  // namespace game
