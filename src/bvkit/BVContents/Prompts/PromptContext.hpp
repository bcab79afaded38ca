/// What every prompt is lent, and its ways of reporting what the player did.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "bvkit/BVContents/Presentation.hpp"
#include "bvkit/BVContents/Prompts/PromptSignals.hpp"
#include "bvkit/BVContents/Prompts/PromptTexts.hpp"
#include "engine/core/Lifetime.hpp"

namespace engine {
struct Alert;
}

namespace bvkit {

class BVAnalytics;
class BVNotification;

class PromptContext {
public:
    PromptContext(const Presentation& presentation, BVAnalytics& analytics, BVNotification& interactionCenter,
                  std::string applicationName, RateAlert rateTexts);

    const Presentation ui;
    const std::string appName;
    /// The rate screen's texts, unless it is given others.
    const RateAlert rateAlert;

    void post(InteractionSignal signal) const;
    void post(InteractionSignal signal, const engine::Json& payload) const;
    /// With the wall clock.
    void postTime(InteractionSignal signal) const;
    void sendHit(const std::string& action, const std::string& label, std::optional<double> value = {}) const;

    /// A text that a tuning record has left out stays empty.
    std::string translate(const std::string& text) const;
    /// Translates every text. `onClose` is as that of `Dialogs`, and is not called once this context has gone.
    void showAlert(engine::Alert alert, std::function<void(int button)> onClose = {}) const;
    /// Nothing without one.
    void showError(const std::optional<ErrorAlert>& alert) const;

private:
    BVAnalytics& analytics_;
    BVNotification& center_;
    engine::Lifetime lifetime_;
};

}  // namespace bvkit
