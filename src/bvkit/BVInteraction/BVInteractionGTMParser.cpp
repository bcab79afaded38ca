#include "bvkit/BVInteraction/BVInteractionGTMParser.hpp"

#include "bvkit/BVStorage/BVTagsManager.hpp"

namespace bvkit::BVInteractionGTMParser {
namespace {

using engine::Json;
using engine::member;

template <typename Operations>
typename Operations::mapped_type resolve(const Operations& operations, const std::optional<std::string>& name) {
    const auto found = name ? operations.find(*name) : operations.end();
    return found == operations.end() ? nullptr : found->second;
}

InteractionDefinition readDefinition(const Json& record, const CriterionActions& actions) {
    InteractionDefinition definition;
    for (const auto& entry : member(record, "criteria").items()) {
        const Json& criterion = entry.value();
        if (!criterion.is_object()) continue;
        definition.criteria[entry.key()] = {
            .target = member(criterion, "target"),
            .update = resolve(actions.update, engine::textAt(criterion, "update")),
            .condition = resolve(actions.condition, engine::textAt(criterion, "condition"))};
    }
    if (const Json& action = member(record, "action"); action.is_object()) {
        definition.action = PromptAction::read(action);
    }
    return definition;
}

}  // namespace

BVInteractionConfig newInteractionsConfig(BVTagsManager& tags, const Params& params) {
    CriterionActions actions = params.actions;
    CriterionActions common = BVInteractionCommonActions::byName();
    actions.update.merge(common.update);
    actions.condition.merge(common.condition);

    BVInteractionConfig config;
    for (const auto& [id, macro] : params.gtmMacros) {
        config[id] = readDefinition(macro.is_structured() ? macro : tags.getTable(id).pairs(), actions);
    }
    return config;
}

}  // namespace bvkit::BVInteractionGTMParser
