/// The prompts and actions that a definition may name by module path.
#pragma once

#include <string_view>

namespace bvkit {

class PromptContext;

/// `BVRateAction`: opens the store's rating popup without asking first.
inline constexpr std::string_view kRateActionPath = "bvkit.BVRateAction";

/// `prompts` must outlive what the loader is given.
void definePromptModules(const PromptContext& prompts);

}  // namespace bvkit
