/*
 * Asks `BVRate` before it touches any stack, so where rating is impossible the player gets only
 * the configured error.
 */
#include "bvkit/BVInteraction/BVRateDialogue.hpp"

#include "bvkit/BVContents/BVContentStack.hpp"
#include "bvkit/BVContents/Prompts/PromptContext.hpp"
#include "bvkit/BVShop/BVRate.hpp"

namespace bvkit {

BVRateDialogue::BVRateDialogue(const PromptContext& prompts) : prompts_(prompts), stack_(prompts.ui) {}

bool BVRateDialogue::show(const RateDialogueConfig& config) {
    if (!BVRate(prompts_.ui.core).canRate()) {
        prompts_.showError(config.errorAlert);
        return false;
    }
    // The caller's stack wins; the launcher's own is made or raised only when none is given.
    BVContentStack& stack = config.contentStack ? *config.contentStack : stack_.raised();
    stack.pushContentAndStart<BVContentRating>(prompts_, config.screen);
    return true;
}

}  // namespace bvkit
