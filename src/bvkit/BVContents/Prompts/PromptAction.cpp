/*
 * Reads an action from a record and runs it, by calling the function it holds or by asking the
 * core's loader for the module under its path.
 */
#include "bvkit/BVContents/Prompts/PromptAction.hpp"

#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVCore/BVTable.hpp"

namespace bvkit {

PromptAction PromptAction::read(const Json& record) {
    const std::optional<std::string> path = engine::textAt(record, "config");
    if (!path) return {};
    return {*path, {.values = engine::member(record, "params")}};
}

void PromptAction::run(BVCore& core, ActionParams given) const {
    if (!given.contentStack) given.contentStack = params.contentStack;
    // Null or another non-object is replaced, so that the defaults have an object to go into.
    if (!given.values.is_object()) given.values = Json::object();
    if (params.values.is_object()) BVTable::insertDefaultKeys(given.values, params.values);

    // An action read without a path holds an empty `ActionModule`, the variant's first
    // alternative.
    const auto* path = std::get_if<std::string>(&config);
    if (!path) {
        engine::call(std::get<ActionModule>(config), given);
    } else if (!core.loader.isDefined<ActionModule>(*path)) {
        core.print("BVInteraction :: WARNING :: no such prompt or action \"" + *path + "\".");
    } else if (const auto* module = core.loader.require<ActionModule>(*path)) {
        (*module)(given);
    }
}

}  // namespace bvkit
