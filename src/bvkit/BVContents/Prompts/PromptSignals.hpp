/// What the prompts post on the interaction centre. A payload is JSON because the criteria store it as it comes.
#pragma once

#include "bvkit/BVCore/Signal.hpp"
#include "engine/core/Json.hpp"

namespace bvkit {

using InteractionSignal = Signal<engine::Json>;

// With the wall clock in seconds.
inline constexpr InteractionSignal displayedFeedbackContent{"displayedFeedbackContent"};
inline constexpr InteractionSignal displayedRateDialogue{"displayedRateDialogue"};
inline constexpr InteractionSignal displayedMailDialogue{"displayedMailDialogue"};

// With null.
inline constexpr InteractionSignal cancelFeedback{"cancelFeedback"};
inline constexpr InteractionSignal acceptedFeedback{"acceptedFeedback"};
inline constexpr InteractionSignal refusedFeedback{"refusedFeedback"};

// With true.
inline constexpr InteractionSignal acceptedRating{"acceptedRating"};
inline constexpr InteractionSignal delayedRating{"delayedRating"};
inline constexpr InteractionSignal refusedRating{"refusedRating"};

// With the mail prompt's alert.
inline constexpr InteractionSignal acceptedMail{"acceptedMail"};
inline constexpr InteractionSignal refusedMail{"refusedMail"};

}  // namespace bvkit
