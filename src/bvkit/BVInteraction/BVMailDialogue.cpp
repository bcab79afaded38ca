#include "bvkit/BVInteraction/BVMailDialogue.hpp"

#include <nlohmann/json.hpp>

#include "bvkit/BVContents/Prompts/PromptContext.hpp"
#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVNatives/BVMail.hpp"
#include "engine/device/Dialogs.hpp"

namespace bvkit {
namespace {

using engine::Mail;

template <typename Record>
using TextField = std::pair<std::string_view, std::string Record::*>;

constexpr TextField<MailAlert> kAlertTexts[] = {{"title", &MailAlert::title},
                                                {"message", &MailAlert::message},
                                                {"mailButton", &MailAlert::mailButton},
                                                {"mailLaterButton", &MailAlert::mailLaterButton},
                                                {"mailCancelButton", &MailAlert::mailCancelButton}};
constexpr TextField<Mail> kMailTexts[] = {{"to", &Mail::to}, {"subject", &Mail::subject}, {"body", &Mail::body}};

Json toRecord(const MailAlert& alert) {
    Json record{{"mail", {{"isBodyHtml", alert.mail.isBodyHtml}}}};
    for (const auto& [name, text] : kAlertTexts) {
        record[name] = alert.*text;
    }
    for (const auto& [name, text] : kMailTexts) {
        record["mail"][name] = alert.mail.*text;
    }
    return record;
}

/// Buttons go by their texts: of two that read alike, the one that asks less of the player counts.
void answer(const PromptContext& prompts, const MailAlert& alert, const std::string& label) {
    const std::string pressed = prompts.translate(label);
    const std::string action = "Mail " + alert.mail.subject;
    if (pressed == prompts.translate(alert.mailCancelButton)) {
        prompts.post(refusedMail, toRecord(alert));
        prompts.sendHit(action, "Never");
    } else if (pressed == prompts.translate(alert.mailLaterButton)) {
        prompts.sendHit(action, "Later");
    } else {
        if (BVMail(prompts.ui.core).create(alert.mail)) prompts.post(acceptedMail, toRecord(alert));
        prompts.sendHit(action, "Ok");
    }
}

void ask(const PromptContext& prompts, const MailAlert& alert) {
    const std::vector<std::string> labels{alert.mailCancelButton, alert.mailLaterButton, alert.mailButton};
    prompts.showAlert({alert.title, alert.message, labels}, [&prompts, alert, labels](int button) {
        if (button == engine::Dialogs::kDismissed) return prompts.sendHit("Mail " + alert.mail.subject, "Later");
        answer(prompts, alert, labels.at(button - 1));
    });
}

}  // namespace

BVMailDialogue BVMailDialogue::read(const Json& record) {
    const Json& alertRecord = engine::member(record, "mailAlert");
    const Json& mailRecord = engine::member(alertRecord, "mail");
    MailAlert alert{.mail = {.isBodyHtml = engine::boolAt(mailRecord, "isBodyHtml").value_or(false)}};
    for (const auto& [name, text] : kAlertTexts) {
        alert.*text = engine::textAt(alertRecord, name).value_or(alert.*text);
    }
    for (const auto& [name, text] : kMailTexts) {
        alert.mail.*text = engine::textAt(mailRecord, name).value_or("");
    }
    return {alert, ErrorAlert::read(engine::member(record, "errorAlert"))};
}

bool BVMailDialogue::show(const PromptContext& prompts) const {
    const bool canMail = BVMail(prompts.ui.core).canMail();
    canMail ? ask(prompts, mailAlert) : prompts.showError(errorAlert);
    prompts.postTime(displayedMailDialogue);
    return canMail;
}

}  // namespace bvkit
