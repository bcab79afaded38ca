/// The box that asks the player to rate the game in its store: later, never or now.
#pragma once

#include <optional>
#include <string_view>

#include "bvkit/BVContents/BVContentRating/BVContentRatingStylesheet.hpp"
#include "bvkit/BVContents/Prompts/PromptTexts.hpp"

namespace bvkit {

class PromptContext;

class BVContentRating final : public BVBoxContent {
public:
    static constexpr std::string_view kPath = "bvkit.BVContents.BVContentRating.BVContentRating";

    struct Params {
        /// Completed from the rating configuration.
        RateAlert rateAlert;
        /// The library's own when absent.
        std::optional<BVContentRatingStylesheet> stylesheet;

        static Params read(const Json& record);
    };

    BVContentRating(BVContentStack& contentStack, const PromptContext& prompts, const Params& params);

private:
    void onStart() override;

    void addButtons(Group& box, const RateAlert& texts, const BVContentRatingStylesheet& sheet);
    void later();
    void never();
    void rate();

    const PromptContext& prompts_;
};

}  // namespace bvkit
