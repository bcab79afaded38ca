/// Shows the rate screen where rating is possible, and otherwise says that it is not.
#pragma once

#include <optional>
#include <string_view>

#include "bvkit/BVContents/BVContentRating/BVContentRating.hpp"
#include "bvkit/BVInteraction/FrontStack.hpp"

namespace bvkit {

struct RateDialogueConfig {
    /// The launcher's own when null.
    BVContentStack* contentStack = nullptr;
    BVContentRating::Params screen;
    std::optional<ErrorAlert> errorAlert;
};

class BVRateDialogue {
public:
    static constexpr std::string_view kPath = "bvkit.BVRateDialogue";

    explicit BVRateDialogue(const PromptContext& prompts);

    /// Gives whether rating is possible.
    bool show(const RateDialogueConfig& config = {});

private:
    const PromptContext& prompts_;
    FrontStack stack_;
};

}  // namespace bvkit
