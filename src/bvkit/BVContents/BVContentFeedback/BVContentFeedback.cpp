/*
 * Shows a row of stars, lets the player choose how many to light and, on a vote, runs the action
 * of the last one lit. The choice, the lit stars, the caption and the vote button change together
 * in select, so they stay in step. A vote or a refusal is posted before the box closes, while the
 * chosen star's action waits until the screen has left its stack.
 */
#include "bvkit/BVContents/BVContentFeedback/BVContentFeedback.hpp"

#include "bvkit/BVContents/BVContentRating/BVContentRating.hpp"
#include "bvkit/BVContents/Prompts/BVFeedbackDialogue.hpp"
#include "bvkit/BVContents/Prompts/PromptContext.hpp"
#include "bvkit/BVI18n/BVI18n.hpp"
#include "bvkit/BVStyle/BVStyle.hpp"

namespace bvkit {
namespace {

using Star = BVContentFeedback::Star;

constexpr double kTextWidth = 250;

// Confirming and cancelling the thanks share one action, so either way posts refusedFeedback. The
// lambdas hold prompts by reference, so the context must outlive them.
PromptAction thankYou(const PromptContext& prompts) {
    const BVI18n& i18n = prompts.ui.i18n;
    const PromptAction refuse{[&prompts](const ActionParams&) { prompts.post(refusedFeedback); }};
    const BVFeedbackDialogue dialogue{.title = "BVFeedback Default Thanks Dialogue Title",
                                      .message = i18n.t("BVFeedback Default Thanks Dialogue Message",
                                                        {.values = {{"appName", prompts.translate(prompts.appName)}}}),
                                      .actions = {{"BVFeedback Default Thanks Dialogue Confirm", refuse}},
                                      .cancel = refuse};
    return {[&prompts, dialogue](const ActionParams&) { dialogue.show(prompts); }};
}

std::vector<Star> defaultStars(const PromptContext& prompts) {
    const PromptAction thank = thankYou(prompts);
    const PromptAction askToRate{std::string(BVContentRating::kPath)};
    // One to three stars give thanks; four or five lead to the rating screen, which is lent this
    // box's stack.
    return {{"BVFeedback Star1 Label", thank},
            {"BVFeedback Star2 Label", thank},
            {"BVFeedback Star3 Label", thank},
            {.label = "BVFeedback Star4 Label", .action = askToRate, .passContentStack = true},
            {.label = "BVFeedback Star5 Label", .action = askToRate, .passContentStack = true}};
}

}  // namespace

BVContentFeedback::Params BVContentFeedback::Params::read(const Json& record) {
    Params params;
    params.title = engine::textAt(record, "title").value_or(params.title);
    for (const Json& star : engine::member(record, "stars")) {
        // A skipped entry takes no number: if the second is not an object, the third becomes star
        // 2.
        if (!star.is_object()) continue;
        const Json& action = engine::member(star, "action");
        params.stars.push_back({engine::textAt(star, "label").value_or(""), PromptAction::read(action),
                                engine::boolAt(action, "passContentStack").value_or(false)});
    }
    return params;
}

BVContentFeedback::BVContentFeedback(BVContentStack& contentStack, const PromptContext& prompts, const Params& params)
    : BVBoxContent(contentStack),
      prompts_(prompts),
      stars_(params.stars.empty() ? defaultStars(prompts) : params.stars) {
    const BVContentFeedbackStylesheet sheet = params.stylesheet.value_or(BVContentFeedbackStylesheet(core()));
    Group& box = addFrame(sheet.background);
    const auto addLine = [&](const TextStyle& style, const std::string& label, double y) {
        return box.insert(
            ui().style.newText({.style = style, .label = label, .y = y, .width = kTextWidth, .align = Align::Center}));
    };
    box.insert(ui().style.newImage(sheet.box));
    addLine(sheet.title, prompts_.translate(params.title), sheet.titleY);
    addStars(box, sheet);
    caption_ = addLine(sheet.caption, "", sheet.captionY);
    addButtons(box, sheet);
}

void BVContentFeedback::addStars(Group& box, const BVContentFeedbackStylesheet& sheet) {
    const StateImageOptions<bool> look{
        .imageSheet = sheet.starSheet,
        .states = {{true, std::string(sheet.starOn)}, {false, std::string(sheet.starOff)}},
        .initialState = true};
    // Centres the row: with five stars the middle is 3 and they stand at -2 to 2 spacings; with
    // four it is 2.5 and they stand at -1.5 to 1.5.
    const double middle = static_cast<double>(stars_.size() + 1) / 2;
    for (std::size_t number = 1; number <= stars_.size(); ++number) {
        const auto star = box.insert(ui().style.newStateImage(look));
        star->setPosition({(static_cast<double>(number) - middle) * sheet.starSpacing, sheet.starsY});
        star->onTouch.add([this, number](const TouchEvent&) {
            // An inactive box still takes the touch but leaves the choice alone.
            if (active()) select(number);
            return true;
        });
        starImages_.push_back(star);
    }
}

void BVContentFeedback::addButtons(Group& box, const BVContentFeedbackStylesheet& sheet) {
    const BVI18n& i18n = ui().i18n;
    box.insert(ui().style.newButton(
                   {.style = sheet.later, .label = i18n.t("BVFeedback Later"), .onRelease = [this] { later(); }}))
        ->setPosition(sheet.laterPosition);

    const std::string label = i18n.t("BVFeedback Vote");
    voteButton_ = box.insert(ui().style.newStateButton(
        {.states = {{.state = false, .style = sheet.voteDisabled, .label = label},
                    {.state = true, .style = sheet.vote, .label = label, .onRelease = [this] { vote(); }}},
         .initialState = false}));
    voteButton_->setPosition(sheet.votePosition);
}

void BVContentFeedback::onStart() {
    springUp({});
    // Puts out the stars, which are built lit, and keeps the vote button disabled until one is
    // chosen.
    select(0);
    prompts_.postTime(displayedFeedbackContent);
    activate([this] { later(); });
}

void BVContentFeedback::select(std::size_t count) {
    selected_ = count;
    for (std::size_t index = 0; index < starImages_.size(); ++index) {
        starImages_[index]->setImageState(index < count);
    }
    // Stars count from 1 and the vector from 0, so choosing 3 lights indices 0 to 2 and shows the
    // label at 2. A count of 0 has no label, so the caption is left as it is.
    if (count > 0) caption_->setText(prompts_.translate(stars_[count - 1].label));
    voteButton_->setState(count > 0);
}

void BVContentFeedback::later() {
    // finish deactivates the content, so a second tap during the exit reports nothing.
    if (!active()) return;
    prompts_.post(cancelFeedback);
    finish();
    prompts_.sendHit("Feedback", "Later");
}

void BVContentFeedback::vote() {
    if (!active()) return;
    prompts_.post(acceptedFeedback);
    prompts_.sendHit("Feedback", "Confirm", static_cast<double>(selected_));
    finish([this] {
        // The vote button acts only in its true state, which needs a chosen star, so selected_ is
        // at least 1 here.
        const Star& star = stars_.at(selected_ - 1);
        // An action that names its own stack keeps it. contentStack() can still be lent here,
        // whereas currentContentStack() is null after the pop.
        const bool lendsStack = star.passContentStack && !star.action.params.contentStack;
        star.action.run(core(), {.contentStack = lendsStack ? &contentStack() : nullptr});
    });
}

}  // namespace bvkit
