/// Alerts and the activity indicator, drawn in the window. The other stand-ins ask their questions through it.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Subscription.hpp"
#include "engine/device/Dialogs.hpp"

namespace engine {
class Group;
class Runtime;
struct KeyEvent;
}  // namespace engine

namespace host {

class Journal;

class DialogStandIn final : public engine::Dialogs {
public:
    DialogStandIn(engine::Runtime& runtime, Journal& journal);

    AlertId showAlert(engine::Alert alert, OnClose onClose = {}) override;
    void cancelAlert(AlertId alert) override;
    void setActivityIndicator(bool shown) override;

    /// Null when none is open.
    const engine::Alert* topmost() const;
    /// Presses that button (from 1) of the topmost alert; 0 dismisses it. Throws when there is no such button.
    void answer(int button);
    bool isActivityIndicatorShown() const { return indicator_ != nullptr; }

private:
    struct Open {
        AlertId id;
        engine::Alert alert;
        OnClose onClose;
        std::shared_ptr<engine::Group> view;
    };

    void close(AlertId id, int button);
    bool onKey(const engine::KeyEvent& key);

    engine::Runtime& runtime_;
    Journal& journal_;
    std::vector<Open> open_;
    AlertId lastId_ = 0;
    std::shared_ptr<engine::Group> indicator_;
    engine::Subscription spinning_;
    engine::Subscription keys_;
};

}  // namespace host
