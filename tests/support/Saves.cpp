/*
 * Makes saved games by running the game's own library and economy on a separate host, so that the
 * records have the form that the game itself writes. The text of each record is then read back
 * from that host and handed to a callback, which puts it into the host under test, through the
 * table store or as a plain file. Both ways run as a step before a launch and do their work once.
 */
#include "support/Saves.hpp"

#include <functional>
#include <string>
#include <string_view>

#include "bvkit/BVContents/Prompts/PromptSignals.hpp"
#include "bvkit/BVInteraction/BVInteractionManager.hpp"
#include "bvkit/BVLibrary.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToDisk.hpp"
#include "engine/core/Files.hpp"
#include "game/BVConfig/LibraryConfig.hpp"
#include "game/Managers/Economy.hpp"

namespace support {
namespace {

/// The settings that tell the tutorial that a lesson is over.
constexpr std::string_view kLessons[] = {game::keys::kDidBasicTutorial, game::keys::kDidTapUpgradablesShopTutorial,
                                         game::keys::kDidCapacityUpgradablesShopTutorial,
                                         game::keys::kDidTimeMachineTutorial, game::keys::kDidTimeTravelTutorial};

// Models are numbered from 1, so a count of 0 grants nothing. The product is the soft currency's
// unless the model is sold for hard currency alone.
void grantModels(game::Economy& economy, game::ModelsManager& manager, int count) {
    for (int model = 1; model <= count; ++model) {
        const auto currency = manager.info(model).hardCurrencyOnly ? game::Currency::Hard : game::Currency::Soft;
        economy.products.buyProduct(manager.upgradable(model, currency).product(), /*fromIAP=*/true);
    }
}

void write(const SavedParty& party, TestHost& host) {
    bvkit::BVLibrary library(host.runtime(), game::libraryConfig(host.runtime().settings()));
    if (party.gaveFeedback) {
        // The feedback is given as a refusal, sent through the notification center of a library
        // that is already running.
        library.interactions().notificationCenter.notify(bvkit::refusedFeedback, engine::Json());
        host.runtime().suspend();
    }
    game::Economy economy(library);
    grantModels(economy, economy.party, party.partyModels);
    grantModels(economy, economy.tap, party.tapModels);
    grantModels(economy, economy.capacity, party.vanModels);
    // The balances are set after the grants, so they end at the party's figures whatever the
    // purchases did to them.
    economy.credits.setCredits(game::kCreditSoftCurrency, party.guests);
    economy.credits.setCredits(game::kCreditHardCurrency, party.diamonds);
    economy.credits.setCredits(game::kCreditPremiumCurrency, party.timeTokens);

    // This is a reference into the settings record: the changes below are made in place, and
    // `save` comes after the last of them.
    engine::Json& settings = economy.settings.get();
    settings[game::keys::kFirstPlay] = false;
    settings[game::keys::kLastRecreationTime] = economy.core.epochSeconds();
    // The same figure as the soft currency's balance above, so the two records agree.
    settings[game::keys::kTimelineGuests] = party.guests;
    for (const std::string_view lesson : kLessons) {
        if (party.tutorialDone) settings[lesson] = true;
    }
    if (party.tutorialDone) settings[game::keys::kCurrentTutorialStep] = "Final";
    // `update` replaces keys that are there already, so a party can override any setting made
    // above, even the first-play flag. A nested object is replaced whole, not merged.
    settings.update(party.settings);
    economy.settings.save();
}

/// Calls `keep` with the text of each record of the party's saves.
void writeRecords(const SavedParty& party, const std::function<void(std::string_view, const std::string&)>& keep) {
    // A host of its own keeps the making of the save out of the launch's journal and log.
    TestHost writer(kAtOnce);
    // The library and the economy made in there are destroyed on return, before the records are
    // read.
    write(party, writer);
    for (const auto name : {bvkit::BVSettingsFile::kFileName, bvkit::BVCredits::kFileName, bvkit::BVProducts::kFileName,
                            bvkit::BVInteractionUsageData::kFileName}) {
        const auto record = writer.runtime().files().read(name, engine::Directory::Documents);
        // A record that does not exist is passed over, so the host under test lacks it too instead
        // of getting an empty one.
        if (record) keep(name, *record);
    }
}

}  // namespace

Playthrough::Prepare saved(SavedParty party) {
    return [party, written = false](TestHost& host) mutable {
        // `exchange` gives the old value: false on the first call, true from then on. Later
        // launches thus keep what the game has saved since. The flag lives in the closure, which
        // is why the lambda is mutable.
        if (std::exchange(written, true)) return;
        bvkit::BVCore core(host.runtime());
        // This core and store serve the writing alone and are gone when the step returns.
        bvkit::BVTableToDisk store(core);
        writeRecords(party, [&store](std::string_view name, const std::string& text) {
            store.write(engine::Json::parse(text), name);
        });
    };
}

Playthrough::Prepare savedAsLooseFiles(SavedParty party) {
    return [party, written = false](TestHost& host) mutable {
        if (std::exchange(written, true)) return;
        writeRecords(party, [&host](std::string_view name, const std::string& text) {
            // The text goes to the record's path as it is, without being parsed and without
            // passing through the table store.
            engine::replaceFile(host.runtime().files().path(name, engine::Directory::Documents), text);
        });
    };
}

}  // namespace support
