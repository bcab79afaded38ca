/*
 * Reads the texts of prompts from tuning records and fills in what a record leaves out, from other
 * texts for the rate screen and from built-in values for an error alert.
 */
#include "bvkit/BVContents/Prompts/PromptTexts.hpp"

#include <nlohmann/json.hpp>

namespace bvkit {

using engine::textAt;

RateAlert RateAlert::read(const engine::Json& record) {
    return {textAt(record, "message"), textAt(record, "rateButton"), textAt(record, "rateLaterButton"),
            textAt(record, "rateCancelButton")};
}

RateAlert RateAlert::completedBy(const RateAlert& defaults) const {
    RateAlert texts = *this;
    for (const auto text :
         {&RateAlert::message, &RateAlert::rateButton, &RateAlert::rateLaterButton, &RateAlert::rateCancelButton}) {
        // A text that is present but empty counts as given, so an empty label is not replaced by
        // the default.
        if (!(texts.*text)) texts.*text = defaults.*text;
    }
    return texts;
}

std::optional<ErrorAlert> ErrorAlert::read(const engine::Json& record) {
    if (!record.is_object()) return std::nullopt;
    ErrorAlert alert{textAt(record, "title").value_or(""), textAt(record, "message").value_or("")};
    // Without a "button" text the label stays "Close".
    alert.button = textAt(record, "button").value_or(alert.button);
    return alert;
}

}  // namespace bvkit
