/*
 * Joins the prompts to the services they report to and show alerts through. Signals go to the
 * interaction centre, hits to the analytics, and alerts are translated before they reach the
 * device's dialogs. The posting methods all end in the two-argument `post`, and `showError` goes
 * through `showAlert`.
 */
#include "bvkit/BVContents/Prompts/PromptContext.hpp"

#include <nlohmann/json.hpp>

#include "bvkit/BVAnalytics/BVAnalytics.hpp"
#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVI18n/BVI18n.hpp"
#include "engine/core/Clock.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/Dialogs.hpp"

namespace bvkit {

PromptContext::PromptContext(const Presentation& presentation, BVAnalytics& analytics,
                             BVNotification& interactionCenter, std::string applicationName, RateAlert rateTexts)
    : ui(presentation),
      appName(std::move(applicationName)),
      rateAlert(std::move(rateTexts)),
      analytics_(analytics),
      center_(interactionCenter) {}

void PromptContext::post(InteractionSignal signal) const {
    // A signal without a payload carries JSON null.
    post(signal, Json());
}

void PromptContext::post(InteractionSignal signal, const Json& payload) const {
    center_.notify(signal, payload);
}

void PromptContext::postTime(InteractionSignal signal) const {
    post(signal, ui.core.runtime.clock().wall().count());
}

void PromptContext::sendHit(const std::string& action, const std::string& label, std::optional<double> value) const {
    analytics_.sendEventHit("BV-General", action, label, value);
}

std::string PromptContext::translate(const std::string& text) const {
    // An empty text is returned without asking for a translation, since it stands for one that was
    // left out.
    return text.empty() ? text : ui.i18n.t(text);
}

void PromptContext::showAlert(engine::Alert alert, std::function<void(int button)> onClose) const {
    // The alert was taken by value, so translating it in place leaves the caller's texts as they
    // were.
    alert.title = translate(alert.title);
    alert.message = translate(alert.message);
    for (std::string& label : alert.buttons) {
        label = translate(label);
    }
    // The guard ties the callback to `lifetime_`, because the alert can outlast this context.
    ui.core.runtime.device().get<engine::Dialogs>().showAlert(
        std::move(alert),
        lifetime_.guard([onClose = std::move(onClose)](int button) { engine::call(onClose, button); }));
}

void PromptContext::showError(const std::optional<ErrorAlert>& alert) const {
    if (alert) showAlert({alert->title, alert->message, {alert->button}});
}

}  // namespace bvkit
