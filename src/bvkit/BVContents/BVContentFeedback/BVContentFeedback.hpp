/// The box that asks how the player likes the game, in stars. By default few stars earn thanks, and many lead on to the
/// rate screen.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bvkit/BVContents/BVContentFeedback/BVContentFeedbackStylesheet.hpp"
#include "bvkit/BVContents/Prompts/PromptAction.hpp"
#include "bvkit/BVStyle/StateImage.hpp"

namespace engine {
class Text;
}

namespace bvkit {

class BVStateButton;
class PromptContext;

class BVContentFeedback final : public BVBoxContent {
public:
    static constexpr std::string_view kPath = "bvkit.BVContents.BVContentFeedback.BVContentFeedback";

    struct Star {
        /// Shown under the stars while this one is chosen.
        std::string label;
        /// Runs once the screen has left its stack.
        PromptAction action;
        /// Hands that stack to an action that names none.
        bool passContentStack = false;
    };

    struct Params {
        std::string title = "BVFeedback Default Title";
        /// The default five when empty.
        std::vector<Star> stars;
        /// The library's own when absent.
        std::optional<BVContentFeedbackStylesheet> stylesheet;

        static Params read(const Json& record);
    };

    BVContentFeedback(BVContentStack& contentStack, const PromptContext& prompts, const Params& params);

private:
    void onStart() override;

    void addStars(Group& box, const BVContentFeedbackStylesheet& sheet);
    void addButtons(Group& box, const BVContentFeedbackStylesheet& sheet);
    void select(std::size_t count);
    void later();
    void vote();

    const PromptContext& prompts_;
    std::vector<Star> stars_;
    std::vector<Ref<StateImage<bool>>> starImages_;
    Ref<engine::Text> caption_;
    Ref<BVStateButton> voteButton_;
    std::size_t selected_ = 0;
};

}  // namespace bvkit
