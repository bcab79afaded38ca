/*
 * Moves the tutorial from step to step, saves its progress and shows what belongs to the present
 * step. The table in rulesOf drives it all: definition takes the transitions from it, and enter
 * takes the usable buttons, the drawing place and the setting to write. On an input, leave sends
 * the old display away and enter brings in the new one. Entering a step uses the HUD, so setHud
 * has to come before resume.
 */
#include "game/Screens/ContentTutorial/TutorialStateMachine.hpp"

#include <algorithm>
#include <array>

#include "bvkit/BVAudio/BVAudio.hpp"
#include "bvkit/BVStorage/BVSettingsFile.hpp"
#include "game/BVConfig/BVAudioConfig.hpp"
#include "game/Screens/ContentTutorial/TutorialArrow.hpp"
#include "game/Screens/ContentTutorial/TutorialBalloon.hpp"
#include "game/Screens/ContentTutorial/TutorialLabel.hpp"
#include "game/SettingsKeys.hpp"

namespace game {
namespace {

using enum TutorialStep;
using enum TutorialInput;

// These two are saved as words, so steps can be added before them without changing what a saved
// value means.
constexpr std::string_view kSavedIdle = "Idle";
constexpr std::string_view kSavedFinal = "Final";

// Idle gives way to Final once all of these are true.
constexpr std::array kLessonFlags{keys::kDidTapUpgradablesShopTutorial, keys::kDidCapacityUpgradablesShopTutorial,
                                  keys::kDidTimeMachineTutorial, keys::kDidTimeTravelTutorial};

// What enter does on reaching a step, and where each input leads from there.
struct StepRules {
    /// The HUD stays as it is when absent.
    std::optional<UsableButtons> buttons;
    /// It is drawn in the shop that the steps before it opened.
    bool inShop = false;
    /// The setting that becomes true when the step is reached.
    std::string_view flag;
    std::map<TutorialInput, TutorialStep> next;
};

/// For the steps that point at something inside a shop: every way in which the shop can go leads to `step`.
std::map<TutorialInput, TutorialStep> leavingTo(TutorialStep step, std::map<TutorialInput, TutorialStep> others = {}) {
    // emplace keeps an entry that is already there, so a target given in `others` wins. AppExit is
    // among the inputs because the shop will be gone at the next launch: quitting during
    // BuyPartyStuff saves OpenPartyShop, which is 4, instead of 5.
    for (const TutorialInput input : {BackToGame, ClosedMenu, PoppedAllContents, AppExit}) {
        others.emplace(input, step);
    }
    return others;
}

StepRules rulesOf(TutorialStep step) {
    constexpr UsableButtons kLocked = UsableButtons::None;
    switch (step) {
        case Welcome: return {.buttons = kLocked, .next = {{Dismissed, KeepTheBeat}}};
        case KeepTheBeat: return {.buttons = kLocked, .next = {{PlayedMusic, Praise}}};
        case Praise: return {.buttons = kLocked, .next = {{Dismissed, OpenPartyShop}}};
        case OpenPartyShop: return {.buttons = UsableButtons::PartyStuff, .next = {{OpenedPartyShop, BuyPartyStuff}}};
        case BuyPartyStuff:
            // A player who leaves without buying is sent back to the arrow at the shop's button.
            return {.inShop = true, .next = leavingTo(OpenPartyShop, {{BoughtPartyUpgradables, ClosePartyShop}})};
        // The flag is set on arrival, right after the purchase, so every way out of the shop leads
        // forward to Farewell.
        case ClosePartyShop: return {.inShop = true, .flag = keys::kDidBasicTutorial, .next = leavingTo(Farewell)};
        case Farewell: return {.buttons = kLocked, .next = {{Dismissed, Idle}}};

        case Idle:
            return {.buttons = UsableButtons::All,
                    .next = {{StartSoundLesson, SoundLesson},
                             {StartVanLesson, VanLesson},
                             {StartTimeMachineLesson, TimeMachineLesson},
                             {StartTimeTravelLesson, TimeTravelLesson},
                             {LearntEverything, Final}}};

        case SoundLesson:
            // If the shop is popped, the flag is still unset, and the lesson starts again when the
            // shop is next opened with enough guests. The same holds for leaving BuySound without
            // a purchase.
            return {.buttons = kLocked, .inShop = true, .next = {{Dismissed, BuySound}, {PoppedAllContents, Idle}}};
        case BuySound: return {.inShop = true, .next = leavingTo(Idle, {{BoughtTapUpgradables, CloseSoundShop}})};
        case CloseSoundShop:
            return {.inShop = true, .flag = keys::kDidTapUpgradablesShopTutorial, .next = leavingTo(Idle)};

        case VanLesson:
            return {.buttons = kLocked, .inShop = true, .next = {{Dismissed, BuyVan}, {PoppedAllContents, Idle}}};
        case BuyVan: return {.inShop = true, .next = leavingTo(Idle, {{BoughtCapacityUpgradables, CloseVanShop}})};
        case CloseVanShop:
            return {.inShop = true, .flag = keys::kDidCapacityUpgradablesShopTutorial, .next = leavingTo(Idle)};

        // The flag is set as the lesson begins, so closing the app halfway does not bring it back.
        case TimeMachineLesson: return {.flag = keys::kDidTimeMachineTutorial, .next = {{Dismissed, Idle}}};
        case TimeTravelLesson: return {.flag = keys::kDidTimeTravelTutorial, .next = {{Dismissed, Idle}}};
        case Initial:
        case Final: break;
    }
    return {};
}

Ref<TutorialDisplay> makeDisplay(GameContext& game, const TutorialParams& params) {
    if (const auto* balloon = std::get_if<BalloonParams>(&params))
        return std::make_shared<TutorialBalloon>(game, *balloon);
    if (const auto* label = std::get_if<LabelParams>(&params)) return std::make_shared<TutorialLabel>(game, *label);
    return std::make_shared<TutorialArrow>(game, std::get<ArrowParams>(params));
}

template <typename T>
Ref<T> unlessRemoved(const std::weak_ptr<T>& handle) {
    // A node can be alive but already removed from the scene, and then counts as gone too.
    const Ref<T> node = handle.lock();
    return node && !node->isRemoved() ? node : nullptr;
}

}  // namespace

TutorialStateMachine::TutorialStateMachine(GameContext& game, engine::Group& layer)
    : game_(game), layer_(layer), machine_(*this, definition()) {}

TutorialStateMachine::Machine::Definition TutorialStateMachine::definition() {
    Machine::Definition definition{.initialState = Initial};
    // Relies on the steps being numbered without gaps and on Final being the last: 0 to 17 gives
    // 18 states.
    for (int number = 0; number <= static_cast<int>(Final); ++number) {
        const auto step = static_cast<TutorialStep>(number);
        const auto next = rulesOf(step).next;
        definition.states[step] = {
            &TutorialStateMachine::enter, &TutorialStateMachine::leave, {next.begin(), next.end()}};
    }
    return definition;
}

void TutorialStateMachine::setHud(GuidedHud& hud) {
    hud_ = &hud;
    // A HUD made by a time travel starts with the restrictions of the present step.
    hud.setUsableButtons(usable_);
}

void TutorialStateMachine::resume() {
    machine_.setState(savedStep(), {}, nullptr);
}

TutorialStep TutorialStateMachine::savedStep() const {
    const bvkit::BVSettingsFile& settings = game_.settings;
    // The same key holds either a word or a number, so the words are tried first.
    const auto name = settings.readText(keys::kCurrentTutorialStep);
    if (name == kSavedFinal) return Final;
    if (name == kSavedIdle) return Idle;
    const double number = settings.readNumber(keys::kCurrentTutorialStep, 0);
    // With nothing saved the number is 0, which is out of range and starts the tutorial at
    // Welcome. So does 8, since lessons are not resumed by number.
    if (number >= static_cast<int>(Welcome) && number <= static_cast<int>(Farewell)) {
        return static_cast<TutorialStep>(static_cast<int>(number));
    }
    return Welcome;
}

void TutorialStateMachine::enter(engine::Group* shop) {
    const TutorialStep step = state();
    // Returns before anything is shown, because tutorialParamsForState throws for this step.
    if (step == Final) return game_.settings.write(keys::kCurrentTutorialStep, kSavedFinal);

    const StepRules rules = rulesOf(step);
    if (rules.buttons) setUsableButtons(*rules.buttons);
    // Only the input that opens a shop brings it along. BuyPartyStuff stores it, and
    // ClosePartyShop, reached by a purchase with a null shop, is still drawn in the same one.
    if (shop) shop_ = shop->shared_from_this();
    if (!rules.inShop) shop_.reset();
    if (step == Idle) return enterIdle();

    if (!rules.flag.empty()) game_.settings.write(rules.flag, true);
    // Lessons are not saved here, so after a restart in the middle of one the tutorial resumes
    // from Idle.
    if (step <= Farewell) game_.settings.write(keys::kCurrentTutorialStep, static_cast<int>(step));
    if (step == ClosePartyShop) game_.audio.stopSound(sounds::kSFXTutorialLoop);
    showTutorialDisplay();
}

void TutorialStateMachine::enterIdle() {
    const auto isDone = [this](std::string_view flag) { return game_.settings.readBool(flag, false); };
    // Runs a second transition from within this one, and returns so that Idle is not written over
    // the saved Final.
    if (std::ranges::all_of(kLessonFlags, isDone)) return transitionWithInput(LearntEverything);
    game_.settings.write(keys::kCurrentTutorialStep, kSavedIdle);
}

void TutorialStateMachine::leave(engine::Group*) {
    // The handle is emptied at once, as the next step will fill it. A balloon that sent Dismissed
    // has removed itself already, and there is nothing left to do.
    const auto display = unlessRemoved(std::exchange(tutorialDisplay_, {}));
    if (!display) return;
    // A guide that is still here has lost its shop, and goes with it.
    if (state() == SoundLesson || state() == VanLesson) return display->removeSelf();
    // The old label or arrow plays its exit while the next step already begins.
    display->finish();
}

void TutorialStateMachine::showTutorialDisplay() {
    const auto shop = unlessRemoved(shop_);
    // A shop step whose shop has gone, or was never given, is drawn in the common layer instead.
    engine::Group& group = shop ? *shop->asGroup() : layer_;
    // Reads hud_ anew at each call, so a page shown later gets the HUD of that moment.
    const auto hud = [this]() -> GuidedHud& { return *hud_; };
    const auto display = group.insert(makeDisplay(game_, tutorialParamsForState(state(), game_.core.screen, hud)));
    tutorialDisplay_ = display;
    // Started only once it is in the scene and remembered, since starting sets off its entrance.
    display->gameObject_start();
}

void TutorialStateMachine::setUsableButtons(UsableButtons usable) {
    // Remembered for setHud, which passes it on to the next HUD.
    usable_ = usable;
    hud_->setUsableButtons(usable);
}

}  // namespace game
