/*
 * Registers each prompt with the core's loader under its path, as a function that reads its
 * settings from the action's values and shows the prompt. Screens need a content stack from the
 * caller, alerts need none, and the rate dialogue can fall back on its own.
 */
#include "bvkit/BVInteraction/PromptModules.hpp"

#include "bvkit/BVContents/BVContentFeedback/BVContentFeedback.hpp"
#include "bvkit/BVContents/BVContentStack.hpp"
#include "bvkit/BVContents/Prompts/BVFeedbackDialogue.hpp"
#include "bvkit/BVContents/Prompts/PromptContext.hpp"
#include "bvkit/BVInteraction/BVMailDialogue.hpp"
#include "bvkit/BVInteraction/BVRateDialogue.hpp"
#include "bvkit/BVShop/BVRate.hpp"

namespace bvkit {
namespace {

template <typename Screen>
ActionModule screenModule(const PromptContext& prompts) {
    // Holds the context by reference, as the other modules do, so the context must outlive every
    // module made from it.
    return [&prompts](const ActionParams& params) {
        if (params.contentStack) {
            params.contentStack->pushContentAndStart<Screen>(prompts, Screen::Params::read(params.values));
        } else {
            prompts.ui.core.print("BVInteraction :: WARNING :: no content stack for " + std::string(Screen::kPath));
        }
    };
}

template <typename Dialogue>
ActionModule alertModule(const PromptContext& prompts) {
    return [&prompts](const ActionParams& params) { Dialogue::read(params.values).show(prompts); };
}

ActionModule rateDialogueModule(const PromptContext& prompts) {
    // One launcher serves every run, so its stack is reused. It is shared because the module may
    // be copied, and copies must not each get a stack.
    return [launcher = std::make_shared<BVRateDialogue>(prompts)](const ActionParams& params) {
        // A null stack is allowed here: the launcher then raises its own.
        launcher->show({params.contentStack, BVContentRating::Params::read(params.values),
                        ErrorAlert::read(engine::member(params.values, "errorAlert"))});
    };
}

}  // namespace

void definePromptModules(const PromptContext& prompts) {
    BVCore& core = prompts.ui.core;
    const auto define = [&core](std::string_view path, ActionModule module) {
        core.loader.provide<ActionModule>(std::string(path), std::move(module));
    };
    define(BVContentFeedback::kPath, screenModule<BVContentFeedback>(prompts));
    define(BVContentRating::kPath, screenModule<BVContentRating>(prompts));
    define(BVFeedbackDialogue::kPath, alertModule<BVFeedbackDialogue>(prompts));
    define(BVMailDialogue::kPath, alertModule<BVMailDialogue>(prompts));
    define(BVRateDialogue::kPath, rateDialogueModule(prompts));
    // `core` names an object outside this function, so the capture stays valid after the return.
    define(kRateActionPath, [&core](const ActionParams&) { BVRate(core).rate(); });
}

}  // namespace bvkit
