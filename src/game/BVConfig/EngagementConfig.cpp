/*
 * Fills in the parts of the library's configuration that bring players back or ask something of
 * them: the rating or feedback prompt, the page of further games and two local notifications. The
 * texts are fixed here, while addresses come from the settings and the prompt's kind and delay
 * from a tag table. The prompt's configuration is handed over as a function, since it needs the
 * tags manager; the rest is built at once.
 */
#include "game/BVConfig/EngagementConfig.hpp"

#include "bvkit/BVContents/BVContentFeedback/BVContentFeedback.hpp"
#include "bvkit/BVContents/BVContentRating/BVContentRating.hpp"
#include "bvkit/BVContents/Prompts/PromptSignals.hpp"
#include "bvkit/BVInteraction/BVInteractionCommonActions.hpp"
#include "bvkit/BVLibraryConfig.hpp"
#include "bvkit/BVStorage/BVTagsManager.hpp"
#include "engine/net/Url.hpp"
#include "game/Colors.hpp"

namespace game {
namespace {

using namespace std::chrono_literals;
namespace update = bvkit::BVInteractionCommonActions::update;
namespace condition = bvkit::BVInteractionCommonActions::condition;

constexpr const char* kInteractionTable = "InteractionConfig";

// Looks for the delay, in seconds, in the current table and then in the default one. A delay of 0
// counts as found, because the test is for a value and not for non-zero. Without either there is
// no sensible pace for the prompt, so require reports it.
double minDelay(bvkit::BVTagsManager& tags) {
    const auto delayIn = [](const bvkit::TagTable& table) {
        return engine::numberAt(table[kFeedbackInteraction], "minDelay");
    };
    std::optional<double> seconds = delayIn(tags.getTable(kInteractionTable));
    if (!seconds) seconds = delayIn(tags.getDefaultTable(kInteractionTable));
    engine::require(seconds.has_value(), "InteractionConfig has no feedbackInteraction.minDelay");
    return *seconds;
}

/// The prompt returns after its delay, until the player has given a final answer in this version.
bvkit::BVInteractionConfig interactionConfig(bvkit::BVTagsManager& tags) {
    // Any action other than "rating" leads to the feedback screen.
    const bool asksToRate = tags.getTable(kInteractionTable)["action"] == "rating";
    const std::string_view screen = asksToRate ? bvkit::BVContentRating::kPath : bvkit::BVContentFeedback::kPath;
    // Has to belong to the same screen as the path above, as the delay is measured from this
    // signal.
    const auto displayed = asksToRate ? bvkit::displayedRateDialogue : bvkit::displayedFeedbackContent;

    bvkit::InteractionDefinition feedback{.action = bvkit::PromptAction{std::string(screen)}};
    // Compares the time since the prompt was last displayed with the delay.
    feedback.criteria.emplace(displayed.name,
                              bvkit::Criterion{minDelay(tags), update::value, condition::timeDiffInSeconds});
    // Each answer gets its own criterion under its own name. They cover both screens, so an answer
    // given on one still counts if the table's action changes to the other.
    for (const auto answer : {bvkit::acceptedRating, bvkit::refusedRating, bvkit::acceptedMail, bvkit::refusedMail,
                              bvkit::refusedFeedback}) {
        feedback.criteria.emplace(answer.name,
                                  bvkit::Criterion{false, update::flagVersion, condition::flagOnCurrentVersion});
    }
    // The same key under which minDelay looks up the tag table.
    return {{std::string(kFeedbackInteraction), std::move(feedback)}};
}

bvkit::BVRatingConfig ratingConfig() {
    return {
        .title = "Rate Fiestora",
        .texts = {.message = "If you enjoy playing Fiestora please support us by taking a minute to rate it. Thanks!",
                  .rateButton = "Let's do it!",
                  .rateLaterButton = "Not now.",
                  .rateCancelButton = "No, thanks."},
        .customEvents = {{"show", {1}}}};
}

bvkit::BVMoreGamesConfig moreGamesConfig(const engine::Json& settings) {
    const auto setting = [&settings](std::string_view name) {
        return engine::textAt(engine::member(settings, "moreGames"), name).value_or("");
    };
    const std::string page = setting("url");
    // A missing address stays empty; adding the query to it would make it look like a real one.
    return {.url = page.empty() ? page : engine::withQuery(page, {{"from", "fiestora"}}),
            .appleStoreHost = setting("appleStoreHost"),
            .googleStoreHost = setting("googleStoreHost")};
}

// Gives both notifications the same badge, sound, colour and blinking light; only the text and the
// hours differ.
bvkit::LocalNotificationConfig reminder(std::string alert, bvkit::TimeWindow hours) {
    return {{.alert = std::move(alert),
             .badge = 1,
             .sound = "default",
             .iconColor = Colors::PurpleDark,
             .led = {{.timeOn = 500ms, .timeOff = 500ms}}},
            hours};
}

}  // namespace

void addEngagementConfig(bvkit::BVLibraryConfig& config, const engine::Json& settings) {
    // Stores the function without calling it, so no tag is read here.
    config.interactions = interactionConfig;
    config.rating = ratingConfig();
    config.moreGames = moreGamesConfig(settings);
    // The window runs from 8 to 20 here and to 22 for the full van below.
    config.localNotifications.emplace(kBasicNotification,
                                      reminder("Your party is pumping! Come play Fiestora!", {.from = 8, .to = 20}));
    config.localNotifications.emplace(
        kPartyVanNotification, reminder("Your party van is full! Time to receive the guests!", {.from = 8, .to = 22}));
}

}  // namespace game
