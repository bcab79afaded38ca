/*
 * Keeps one touch core and one touch area while setState swaps the base that supplies looks and
 * actions. The core asks for the current base through shownBase, so a swap takes effect even in
 * the middle of a touch.
 */
#include "bvkit/BVWidget/ButtonMultiState.hpp"

#include <utility>

#include <fmt/format.h>

#include "engine/core/Error.hpp"

namespace bvkit {

ButtonMultiState::ButtonMultiState(BVCore& core, BVBackKeyListeners& backKey, ButtonMultiStateConfig options)
    : BVGameObject(core, {}, options.gameObjectNotifications),
      BVButton(*this, backKey),
      options_(std::move(options)),
      contentGroup_(add<engine::Group>()) {
    config.size = options_.size;
    // The BVButton constructor made its touch area before config.size was set, so it is made again
    // here.
    setupInteraction();
    setState(options_.initialState);
}

void ButtonMultiState::setState(const std::string& name) {
    // Built before the old state is touched, because build throws on failure.
    const engine::Ref<ButtonBase> state = build(name);
    if (auto* old = dynamic_cast<BVGameObject*>(current_.get())) {
        old->gameObject_removeSelf();
        old->gameObject_stop();
    }
    engine::removeAndReset(current_);

    current_ = contentGroup_->insert(state);
    currentState_ = name;
    if (auto* object = dynamic_cast<BVGameObject*>(state.get())) gameObject_insert(*object);
    // A state that arrives under a finger must look pressed at once, since no new press will come
    // for it.
    const ButtonLooks& looks = state->config.graphics;
    engine::call(isHeldDown() ? looks.pressed : looks.released, *state, engine::TouchEvent{});
}

engine::Ref<ButtonBase> ButtonMultiState::build(const std::string& name) {
    const auto failure = [&name](std::string_view problem) {
        return engine::Error(fmt::format("ERROR : BVWidget.ButtonMultiState : button state \"{}\" {}", name, problem));
    };
    const auto builder = options_.stateBuilders.find(name);
    // An unknown name and a builder that returns null end in the same error.
    const auto state = builder == options_.stateBuilders.end() ? nullptr : builder->second(*this);
    if (!state) throw failure("cannot be built.");
    // A state with a touch core of its own would compete with this button for touches.
    if (dynamic_cast<BVButton*>(state.get())) {
        throw failure(
            "has a bvbutton field. Did you call i.e. ButtonSkeleton.new() instead of ButtonBaseSkeleton.new() ?");
    }
    return state;
}

}  // namespace bvkit
