/*
 * Lays out a message and up to three answer buttons in a bordered box, and records what the player
 * chooses. The constructor resolves the texts and the look and builds the box; onStart springs it
 * up, notes the time it was displayed and lets it take answers. Each answer posts its result and a
 * hit through the shared prompt context and then finishes the content.
 */
#include "bvkit/BVContents/BVContentRating/BVContentRating.hpp"

#include <nlohmann/json.hpp>

#include "bvkit/BVContents/Prompts/PromptContext.hpp"
#include "bvkit/BVShop/BVRate.hpp"
#include "bvkit/BVStyle/BVStyle.hpp"

namespace bvkit {
namespace {

constexpr Size kBoxSize{320, 112};
constexpr double kMessageWidth = 300;
constexpr double kButtonGap = 5;

}  // namespace

// The stylesheet is not read from the record, so it stays absent and the constructor falls back to
// the default look.
BVContentRating::Params BVContentRating::Params::read(const Json& record) {
    return {.rateAlert = RateAlert::read(engine::member(record, "rateAlert"))};
}

// The context is kept by reference and used again when a button is released, so it must outlive
// this box.
BVContentRating::BVContentRating(BVContentStack& contentStack, const PromptContext& prompts, const Params& params)
    : BVBoxContent(contentStack), prompts_(prompts) {
    const BVContentRatingStylesheet sheet = params.stylesheet.value_or(BVContentRatingStylesheet(core()));
    const RateAlert texts = params.rateAlert.completedBy(prompts.rateAlert);
    Group& box = addFrame(sheet.background);
    box.insert(ui().style.newBorder({sheet.border, 0, 0, kBoxSize.width, kBoxSize.height}));
    box.insert(ui().style.newText({.style = sheet.message,
                                   .label = prompts_.translate(texts.message.value_or("")),
                                   .y = sheet.messageY,
                                   .width = kMessageWidth,
                                   .align = Align::Center}));
    addButtons(box, texts, sheet);
}

void BVContentRating::addButtons(Group& box, const RateAlert& texts, const BVContentRatingStylesheet& sheet) {
    const auto row = box.add<Group>();
    double left = 0;
    // Places buttons from left to right, with x at a button's centre. Widths of 80, 80 and 120
    // give centres at 40, 125 and 230, and leave `left` at 295.
    const auto addButton = [&](const std::optional<std::string>& label, const ButtonStyle& style,
                               void (BVContentRating::*answer)()) {
        // An answer without a label gets no button and takes up no room in the row.
        if (!label) return;
        const auto onRelease = [this, answer] {
            // A release is ignored while the content is not active.
            if (active()) (this->*answer)();
        };
        const auto button = row->insert(
            ui().style.newButton({.style = style, .label = prompts_.translate(*label), .onRelease = onRelease}));
        button->setX(left + button->width() / 2);
        left += button->width() + kButtonGap;
    };
    addButton(texts.rateLaterButton, sheet.declineButton, &BVContentRating::later);
    addButton(texts.rateCancelButton, sheet.declineButton, &BVContentRating::never);
    addButton(texts.rateButton, sheet.rateButton, &BVContentRating::rate);
    // The last button also added a gap, which is taken off before halving. In the example above
    // the row is 290 wide and starts at -145, so it is centred on the box.
    row->setPosition({-(left - kButtonGap) / 2, sheet.buttonsY});
}

void BVContentRating::onStart() {
    springUp({.locksBackKey = true});
    prompts_.postTime(displayedRateDialogue);
    // The handler passed here gives the same answer as the later button.
    activate([this] { later(); });
}

void BVContentRating::later() {
    prompts_.sendHit("Rating", "Later");
    prompts_.post(delayedRating, true);
    finish();
}

void BVContentRating::never() {
    prompts_.post(refusedRating, true);
    prompts_.sendHit("Rating", "Never");
    finish();
}

void BVContentRating::rate() {
    // Acceptance is recorded only when the rating call reports success. The hit is sent and the
    // box finishes in either case.
    if (BVRate(core()).rate()) prompts_.post(acceptedRating, true);
    prompts_.sendHit("Rating", "Ok");
    finish();
}

}  // namespace bvkit
