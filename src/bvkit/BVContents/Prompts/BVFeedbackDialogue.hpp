/// A native alert with one action for each of its buttons.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bvkit/BVContents/Prompts/PromptAction.hpp"

namespace bvkit {

class PromptContext;

struct BVFeedbackDialogue {
    static constexpr std::string_view kPath = "bvkit.BVFeedbackDialogue";

    struct Button {
        std::string buttonLabel;
        PromptAction action;
    };

    std::string title;
    std::string message;
    std::vector<Button> actions;
    /// When the alert is dismissed.
    PromptAction cancel;

    static BVFeedbackDialogue read(const engine::Json& record);
    /// Gives true at once.
    bool show(const PromptContext& prompts) const;
};

}  // namespace bvkit
