/*
 * Draws the party house as one skeleton in which each building has its own animation state, and a
 * further state holds the tap and the time travel intro. Starting plays the buildings of all
 * levels reached so far, and evolve() adds the next one. When time travel begins the house locks
 * the game and plays the intro, whose end sends kGameEnding.
 */
#include "game/Screens/ContentGame/House.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "bvkit/BVAudio/BVAudio.hpp"
#include "bvskel/CustomAttachmentConfigs.hpp"
#include "game/BVConfig/BVAudioConfig.hpp"
#include "game/Constants.hpp"
#include "game/Managers/Economy.hpp"
#include "game/Screens/ContentGame/SimpleSkeleton.hpp"
#include "game/Screens/ScreenSignals.hpp"

namespace game {
namespace {

/// Each has an animation state of its own, so that they all loop side by side.
struct Building {
    // Matched against the building named by a party model, while state names the animation state
    // and prefix begins the animation names.
    std::string_view name;
    std::string_view state;
    std::string_view prefix;

    // The Jumbo Glowsticks, for example, get "glowsticks_idle" and "glowsticks_on".
    std::string animation(std::string_view suffix) const { return fmt::format("{}_{}", prefix, suffix); }
    bool breathesFire() const { return name == "Dinosaur"; }
};

constexpr Building kBuildings[] = {
    {"RedCarpet", "Red Carpet", "red_carpet"},
    {"JumboGlowsticks", "Jumbo Glowsticks", "glowsticks"},
    {"JelloBar", "Jello Bar", "jello_bar"},
    {"Parthenon", "Parthenon", "parthenon"},
    {"Screen", "Screen", "screen"},
    {"IceStatues", "Ice Statues", "ice_statues"},
    {"Elephants", "Elephants", "elephants"},
    {"Dinosaur", "Dinosaur", "dinosaur"},
    {"MechaDJ", "Mecha DJ", "dj_robot"},
    {"Rollercoaster", "Rollercoaster", "rollercoaster"},
    {"DomeTower", "Dome Tower", "dome_tower"},
    {"Elevator", "Elevator", "elevator"},
};

constexpr char kTap[] = "tap";
constexpr char kIntro[] = "game_end_intro";
constexpr char kFire[] = "dinosaur_fire";

bvskel::BVSkeletonConfig skeletonConfig(AnimationEnd onComplete) {
    bvskel::BVSkeletonConfig config{.json = std::string(engine::textOf<resourcesFolder + "House/building.json">)};
    for (const Building& building : kBuildings) {
        config.animationStates.push_back({.name = std::string(building.state),
                                          .animations = {building.animation("idle"), building.animation("on")}});
        // The fire belongs to the Dinosaur's own state, so it takes turns with that building's
        // loop and leaves the others alone.
        if (building.breathesFire()) config.animationStates.back().animations.emplace_back(kFire);
    }
    // Last, so that the intro wins over the buildings' loops.
    config.animationStates.push_back(defaultState({kTap, kIntro}, std::move(onComplete)));

    bvskel::CustomAttachmentConfigs attachments;
    const std::string particles(engine::textOf<resourcesFolder + "Particles/">);
    // Each emitter name doubles as its file name: emitter_fire is read from emitter_fire.json in
    // the particles folder.
    for (const char* emitter : {"emitter_persona", "emitter_personb", "emitter_personc", "emitter_fire"}) {
        attachments.emitter[emitter] = {.filePath = fmt::format("{}{}.json", particles, emitter),
                                        .assetsPath = particles};
    }
    config.customAttachmentConfigs = bvskel::customAttachments(std::move(attachments));
    return config;
}

}  // namespace

House::House(GameContext& game, int evolutionLevel)
    : BVGameObject(game.core), game_(game), evolutionLevel_(evolutionLevel) {
    skeleton_ = adopt(add<bvskel::BVSkeleton>(game.skeletons, skeletonConfig([this](std::string_view animation) {
                                                  // The tap shares this state and ends here too, so
                                                  // the name has to be checked before the ending is
                                                  // announced.
                                                  if (animation == kIntro) notify(kGameEnding);
                                              })));
}

void House::onStart() {
    listen(kRecreateUniverse, &House::startTimeTravel);
    // Levels count from 1 and models from 0, so an evolutionLevel of 3 plays the models at 0, 1
    // and 2.
    for (int level = 1; level <= evolutionLevel_; ++level) {
        setAnimation(level);
    }
}

void House::setTapAnimation() {
    // A party van can lift the lock during the intro, which a tap would then replace.
    if (!travelling_) skeleton_->setAnimationByName(kTap);
}

// A level without a model, or a model whose building has no row in the table, changes nothing on
// the screen. Call it once for each level: a second call for the Dinosaur would start another
// endless timer.
void House::setAnimation(int level) {
    const auto model = game_.economy.party.getUpgradableByIndex(level - 1);
    if (!model) return;
    const auto* building = std::ranges::find(kBuildings, model->building, &Building::name);
    if (building == std::end(kBuildings)) return;
    // Queued in this order, so the building appears first and then stays in its idle loop.
    skeleton_->addAnimationByName(building->animation("on"));
    skeleton_->addAnimationByName(building->animation("idle"), true);
    if (building->breathesFire()) startDinosaurLoop();
}

void House::startDinosaurLoop() {
    const auto breathe = [this] {
        skeleton_->addAnimationByName(kFire, false, 1);
        game_.audio.playSound(sounds::kSFXHouseDinosaur);
    };
    startTimer(10s, breathe, kEndless);
}

void House::startTimeTravel() {
    // Nothing in this class clears the flag, so taps no longer move this house once the travel has
    // begun.
    travelling_ = true;
    notify(kLockContentGame);
    game_.audio.playSound(sounds::kSFXHouseTimeTravelIntro);
    skeleton_->setAnimationByName(kIntro);
}

}  // namespace game
