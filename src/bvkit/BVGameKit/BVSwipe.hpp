/// Gives display objects a "swipe" event, triggered by the distance or the speed of a stroke.
#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "bvkit/BVCore/Vocabulary.hpp"

namespace bvkit {

class BVCore;

/// A stroke gives two at most, the horizontal one first.
struct SwipeEvent {
    enum class Direction { Left, Right, Up, Down };

    Direction direction;
    TouchEvent touch;
};

struct SwipeOptions {
    /// The least mean speed, in content units a second, at which the end of a stroke swipes.
    double speedSensitivity = 100;
    /// The travel beyond which a stroke swipes at once.
    double xLimit = std::numeric_limits<double>::infinity();
    double yLimit = std::numeric_limits<double>::infinity();
};

/// It consumes no touch. Its listeners end with it.
class BVSwipe {
public:
    using SwipeListeners = engine::Listeners<void(const SwipeEvent&)>;

    explicit BVSwipe(BVCore& core) : core_(core) {}

    /// Gives the object's event: `swipes.addSwipeEventListener(*card).add(...)`. An object keeps its first options.
    SwipeListeners& addSwipeEventListener(engine::Node& object, const SwipeOptions& options = {});
    void removeSwipeEventListener(const engine::Node& object);

private:
    class Strokes;

    BVCore& core_;
    std::vector<std::shared_ptr<Strokes>> objects_;
};

}  // namespace bvkit
