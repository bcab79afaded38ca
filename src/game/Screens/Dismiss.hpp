/// The end of a child that is both a node and a game object.
#pragma once

#include "game/Vocabulary.hpp"

namespace game {

/// Stops `child`, if there is one, takes it out of both trees and lets go of it. Safe inside its own callbacks.
template <typename T>
void dismiss(Ref<T>& child) {
    const Ref<T> held = std::move(child);
    if (!held) return;
    held->gameObject_stop();
    held->gameObject_removeSelf();
    held->removeSelf();
}

}  // namespace game
