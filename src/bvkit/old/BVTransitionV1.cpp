#include "bvkit/old/BVTransitionV1.hpp"

#include <utility>

namespace bvkit {

using engine::Node;
using engine::Tween;
using engine::TweenParams;

BVTransitionV1::BVTransitionV1(engine::Tweens& tweens)
    : tweens_(tweens), starts_(tweens.onStarted.subscribe([this](const Tween& started) {
          std::erase_if(registry_, [](const Tween& tween) { return !tween.isActive(); });
          registry_.push_back(started);
      })) {}

Tween BVTransitionV1::to(Node& target, TweenParams params, bool add) {
    return keptIf(add, tweens_.to(target, std::move(params)));
}

Tween BVTransitionV1::from(Node& target, TweenParams params, bool add) {
    return keptIf(add, tweens_.from(target, std::move(params)));
}

Tween BVTransitionV1::dissolve(Node& source, Node& destination, Milliseconds duration, Milliseconds delay, bool add) {
    return keptIf(add, tweens_.dissolve(source, destination, duration, delay));
}

void BVTransitionV1::cancel(std::optional<Tween> handle) {
    if (handle) handle->cancel();
}

void BVTransitionV1::cancelAll() {
    // A copy, because `onCancel` may start a tween.
    for (Tween& tween : std::vector(registry_)) {
        tween.cancel();
    }
}

Tween BVTransitionV1::keptIf(bool add, Tween started) {
    if (!add) std::erase(registry_, started);
    return started;
}

}  // namespace bvkit
