/// When the rating service asks by itself, and what the rate screen says.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bvkit/BVContents/Prompts/PromptTexts.hpp"

namespace bvkit {

struct BVRatingConfig {
    /// No prompt of the library shows it.
    std::string title;
    RateAlert texts;
    std::optional<int> daysToPrompt;
    /// Holds at exactly this many starts and resumes.
    std::optional<int> usesToPrompt;
    /// The values of each event at which it holds.
    std::map<std::string, std::vector<double>> customEvents;
};

}  // namespace bvkit
