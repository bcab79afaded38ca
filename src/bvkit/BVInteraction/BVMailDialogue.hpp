/// A native alert that asks the player to write a mail: never, later or now.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "bvkit/BVContents/Prompts/PromptTexts.hpp"
#include "engine/device/Sharing.hpp"

namespace bvkit {

class PromptContext;

struct MailAlert {
    std::string title;
    std::string message;
    std::string mailButton = "Let's do it!";
    std::string mailLaterButton = "Not now.";
    std::string mailCancelButton;
    engine::Mail mail;
};

struct BVMailDialogue {
    static constexpr std::string_view kPath = "bvkit.BVMailDialogue";

    MailAlert mailAlert;
    /// Shown instead when no mail can be sent.
    std::optional<ErrorAlert> errorAlert;

    /// A tuning record cannot attach files.
    static BVMailDialogue read(const engine::Json& record);
    /// Gives whether mail can be sent.
    bool show(const PromptContext& prompts) const;
};

}  // namespace bvkit
