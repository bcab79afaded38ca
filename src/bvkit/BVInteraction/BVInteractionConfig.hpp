/// The definition of an interaction: the criteria that must all hold, and the action that then runs.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "bvkit/BVContents/Prompts/PromptAction.hpp"

namespace bvkit {

class BVInteraction;
class UsageRecord;

/// Each operation gets the interaction's record and the name of the criterion, which is that of its signal.
struct Criterion {
    using Update = std::function<void(UsageRecord&, const std::string& name, const engine::Json& payload)>;
    using Condition = std::function<bool(const UsageRecord&, const std::string& name, const engine::Json& target)>;
    using Reset = std::function<void(UsageRecord&, const std::string& name)>;

    engine::Json target;
    Update update;
    /// Holds when empty.
    Condition condition;
    Reset reset;
};

struct InteractionDefinition {
    std::map<std::string, Criterion, std::less<>> criteria;
    std::optional<PromptAction> action;
    std::function<void(BVInteraction&)> beforeAction;
    std::function<void(BVInteraction&)> afterAction;
};

/// By id.
using BVInteractionConfig = std::map<std::string, InteractionDefinition, std::less<>>;

}  // namespace bvkit
