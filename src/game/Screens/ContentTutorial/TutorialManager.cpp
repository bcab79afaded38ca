/*
 * Listens to the game and translates its events into tutorial inputs, adding the conditions that
 * the events do not carry, such as whether the player can afford the first item. Inputs are sent
 * whatever the present step is, and the state machine's table decides which of them lead on. Every
 * input passes through transitionWithInput, which stops this object once the final step is
 * reached.
 */
#include "game/Screens/ContentTutorial/TutorialManager.hpp"

#include "bvkit/BVAudio/BVAudio.hpp"
#include "bvkit/BVEconomy/ProductSeller.hpp"
#include "game/BVConfig/BVAudioConfig.hpp"
#include "game/Managers/Economy.hpp"

namespace game {

using enum TutorialInput;

TutorialManager::TutorialManager(GameContext& game, engine::Group& layer)
    : BVGameObject(game.core), game_(game), machine_(game, layer) {}

void TutorialManager::onStart() {
    // Restores the saved step before any event can arrive. This already shows a display and uses
    // the HUD, so setHud must have been called. If all lessons turn out to be done, the machine
    // goes on to the final step here, and nothing is listened to.
    machine_.resume();
    if (!isTutorialEnabled()) return gameObject_stop();

    listen(kTutorialAction, [this](TutorialInput input) { transitionWithInput(input); });
    listen(kPopAllContents, [this] { transitionWithInput(PoppedAllContents); });
    listen(kClosedMenu, &TutorialManager::onMenuClosed);
    listen(bvkit::kNotificationDidBuy, &TutorialManager::onPurchase);
    listen<engine::SystemEvent>([this](const engine::SystemEvent& event) {
        if (event.type == engine::SystemEvent::Type::Exit) transitionWithInput(AppExit);
    });
    watchFirstRun();
    watchLessons();
    if (!isDone(keys::kDidBasicTutorial)) game_.audio.playSound(sounds::kSFXTutorialLoop);
}

void TutorialManager::watchFirstRun() {
    // Keeping the beat counts as learnt only when the guests suffice for the first party item,
    // because the following steps ask the player to buy it.
    listen(kTutorialMusicEvent, [this] {
        if (canAffordFirstModel(ItemType::PartyUpgradable)) transitionWithInput(PlayedMusic);
    });
    listen(kOpenedPartyUpgradablesShop, [this](engine::Group* shop) { transitionWithInput(OpenedPartyShop, shop); });
}

void TutorialManager::watchLessons() {
    // Builds a listener for one shop. It captures its arguments by value, as it outlives this
    // function.
    const auto shopLesson = [this](std::string_view flag, ItemType type, TutorialInput start) {
        return [=, this](engine::Group* shop) {
            if (!isDone(flag) && canAffordFirstModel(type)) transitionWithInput(start, shop);
        };
    };
    listen(kOpenedTapUpgradablesShop,
           shopLesson(keys::kDidTapUpgradablesShopTutorial, ItemType::TapUpgradable, StartSoundLesson));
    listen(kOpenedCapacityUpgradablesShop,
           shopLesson(keys::kDidCapacityUpgradablesShopTutorial, ItemType::CapacityUpgradable, StartVanLesson));
    listen(kRecreatedUniverse, [this] {
        if (!isDone(keys::kDidTimeTravelTutorial)) transitionWithInput(StartTimeTravelLesson);
    });
}

void TutorialManager::onPurchase(const bvkit::Product& product) {
    for (const auto& [type, input] : {std::pair{ItemType::PartyUpgradable, BoughtPartyUpgradables},
                                      std::pair{ItemType::TapUpgradable, BoughtTapUpgradables},
                                      std::pair{ItemType::CapacityUpgradable, BoughtCapacityUpgradables}}) {
        // The first item counts in whichever currency it was bought, while purchases of later
        // items send nothing.
        for (const Currency currency : {Currency::Soft, Currency::Hard}) {
            if (product.name == upgradableName(type, currency, 1)) transitionWithInput(input);
        }
    }
}

void TutorialManager::onMenuClosed() {
    // This must be sent first. It can bring a shop step such as CloseSoundShop back to Idle, and
    // the time machine lesson starts only from there.
    transitionWithInput(ClosedMenu);
    if (!isDone(keys::kDidTimeMachineTutorial) &&
        game_.economy.party.boughtUpgradable(PartyUpgradablesInfo::kTimeMachine)) {
        transitionWithInput(StartTimeMachineLesson);
    }
}

void TutorialManager::transitionWithInput(TutorialInput input, engine::Group* shop) {
    machine_.transitionWithInput(input, shop);
    if (!isTutorialEnabled()) gameObject_stop();
}

bool TutorialManager::isDone(std::string_view flag) const {
    return game_.settings.readBool(flag, false);
}

bool TutorialManager::canAffordFirstModel(ItemType type) const {
    // Exactly the price is enough: 10 guests can afford an item that costs 10.
    return game_.economy.models(type).price(1, Currency::Soft) <= game_.economy.ledger.guests();
}

}  // namespace game
