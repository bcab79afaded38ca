/*
 * Builds an alert from a tuning record and shows it. The labels go to the alert in the order of
 * `actions`, so the button number that comes back is enough to find the action to run.
 */
#include "bvkit/BVContents/Prompts/BVFeedbackDialogue.hpp"

#include "bvkit/BVContents/Prompts/PromptContext.hpp"
#include "engine/device/Dialogs.hpp"

namespace bvkit {

using engine::member;
using engine::textAt;

BVFeedbackDialogue BVFeedbackDialogue::read(const engine::Json& record) {
    BVFeedbackDialogue dialogue{.title = textAt(record, "title").value_or(""),
                                .message = textAt(record, "message").value_or(""),
                                .cancel = PromptAction::read(member(record, "cancel"))};
    for (const engine::Json& entry : member(record, "actions")) {
        // An entry without a label is dropped, so it takes up no button number.
        if (const auto label = textAt(entry, "buttonLabel")) {
            dialogue.actions.push_back({*label, PromptAction::read(entry)});
        }
    }
    return dialogue;
}

bool BVFeedbackDialogue::show(const PromptContext& prompts) const {
    engine::Alert alert{title, message};
    for (const Button& button : actions) {
        alert.buttons.push_back(button.buttonLabel);
    }
    // The closure holds a copy of the dialogue, which may be gone by then. Buttons count from 1:
    // with two actions, 2 runs `actions[1]`, while 0, 3 or a negative number runs `cancel`.
    prompts.showAlert(std::move(alert), [&core = prompts.ui.core, *this](int button) {
        const auto position = static_cast<std::size_t>(button);
        (position >= 1 && position <= actions.size() ? actions[position - 1].action : cancel).run(core);
    });
    return true;
}

}  // namespace bvkit
