/// The texts of prompts, each a translation key or the text itself.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Json.hpp"

namespace bvkit {

/// The rate screen builds only the buttons that have a label.
struct RateAlert {
    std::optional<std::string> message;
    std::optional<std::string> rateButton;
    std::optional<std::string> rateLaterButton;
    std::optional<std::string> rateCancelButton;

    static RateAlert read(const engine::Json& record);
    /// These texts, with what they lack taken from `defaults`.
    RateAlert completedBy(const RateAlert& defaults) const;
};

/// Tells the player that what they agreed to cannot be done.
struct ErrorAlert {
    std::string title;
    std::string message;
    std::string button = "Close";

    /// Nothing unless `record` is an object.
    static std::optional<ErrorAlert> read(const engine::Json& record);
};

}  // namespace bvkit
