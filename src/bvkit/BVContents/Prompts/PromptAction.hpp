/// What an interaction, a star or an alert's button sets off: an operation, or a prompt by its module path.
#pragma once

#include <functional>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/Json.hpp"

namespace bvkit {

class BVContentStack;
class BVCore;

struct ActionParams {
    /// Where a screen is pushed.
    BVContentStack* contentStack = nullptr;
    /// A tuning record, which the prompt reads into its own parameters.
    engine::Json values;
};

/// What the loader holds under the path of a prompt or an action.
using ActionModule = std::function<void(const ActionParams&)>;

struct PromptAction {
    std::variant<ActionModule, std::string> config;
    ActionParams params;

    /// From {"config": path, "params": {...}}; without a path it does nothing.
    static PromptAction read(const engine::Json& record);

    /// Runs it with `given`, completed from its own parameters. A path may come from remote data, so nothing but an
    /// `ActionModule` answers to it; any other is only warned of.
    void run(BVCore& core, ActionParams given = {}) const;
};

}  // namespace bvkit
