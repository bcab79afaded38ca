/// The device's own alerts and its activity indicator. Every device has them.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct Alert {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
};

class Dialogs {
public:
    using AlertId = int;
    /// Gets the button that was pressed, from 1, or `kDismissed`; always in a later step.
    using OnClose = std::function<void(int button)>;
    static constexpr int kDismissed = 0;

    virtual ~Dialogs() = default;

    virtual AlertId showAlert(Alert alert, OnClose onClose = {}) = 0;
    /// Closes the alert as dismissed, if it is still open.
    virtual void cancelAlert(AlertId alert) = 0;

    /// While it shows, no touch reaches the game.
    virtual void setActivityIndicator(bool shown) = 0;
};

}  // namespace engine
