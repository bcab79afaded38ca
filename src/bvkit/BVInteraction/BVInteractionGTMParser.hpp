/// Makes the definitions of interactions from tuning tables, in which operations and prompts go by their names.
#pragma once

#include "bvkit/BVInteraction/BVInteractionCommonActions.hpp"

namespace bvkit {

class BVTagsManager;

namespace BVInteractionGTMParser {

struct Params {
    /// By id: the definition itself, or any other value for the tuning table of that name.
    std::map<std::string, engine::Json> gtmMacros;
    /// Searched before the common actions. A name that neither has leaves the criterion without that operation.
    CriterionActions actions;
};

BVInteractionConfig newInteractionsConfig(BVTagsManager& tags, const Params& params);

}  // namespace BVInteractionGTMParser
}  // namespace bvkit
