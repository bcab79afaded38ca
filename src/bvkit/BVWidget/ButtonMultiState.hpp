/// One touch core over a series of states that the owner swaps. Each state is a base, with its own looks and actions.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "bvkit/BVCore/BVGameObject.hpp"
#include "bvkit/BVWidget/Core/BVButton.hpp"

namespace bvkit {

class ButtonMultiState;

struct ButtonMultiStateConfig {
    engine::Size size;
    /// Each makes a base without a touch core. Its looks are called with the base, its actions with the button.
    std::map<std::string, std::function<engine::Ref<ButtonBase>(ButtonMultiState&)>> stateBuilders;
    std::string initialState;
    GameObjectNotifications gameObjectNotifications;
};

class ButtonMultiState : public ButtonBase, public BVGameObject, public BVButton {
public:
    ButtonMultiState(BVCore& core, BVBackKeyListeners& backKey, ButtonMultiStateConfig options);

    /// A state that is a game object follows the button's lifecycle. When it cannot be built, the old one stays.
    void setState(const std::string& name);
    const std::string& currentState() const { return currentState_; }
    ButtonBase& current() { return *current_; }

protected:
    ButtonBase& shownBase() override { return *current_; }

private:
    engine::Ref<ButtonBase> build(const std::string& name);

    ButtonMultiStateConfig options_;
    engine::Ref<engine::Group> contentGroup_;
    engine::Ref<ButtonBase> current_;
    std::string currentState_;
};

}  // namespace bvkit
