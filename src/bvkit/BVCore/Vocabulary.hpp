/// The engine's small everyday names, which the library and the games on it use without a prefix.
#pragma once

#include <memory>

#include "engine/core/Color.hpp"
#include "engine/core/Easing.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/Geometry.hpp"
#include "engine/core/Json.hpp"
#include "engine/core/Lifetime.hpp"
#include "engine/core/Listeners.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Timers.hpp"
#include "engine/scene/Node.hpp"

namespace bvkit {

/// Other layers take these with `using namespace bvkit::vocabulary`.
inline namespace vocabulary {

using namespace std::chrono_literals;
namespace easing = engine::easing;

using engine::Bounds;
using engine::Callback;
using engine::Color;
using engine::Easing;
using engine::Json;
using engine::kEndless;
using engine::Lifetime;
using engine::Milliseconds;
using engine::Point;
using engine::Ref;
using engine::Seconds;
using engine::Size;
using engine::Subscription;
using engine::TouchEvent;
using engine::TouchPhase;

}  // namespace vocabulary
}  // namespace bvkit
