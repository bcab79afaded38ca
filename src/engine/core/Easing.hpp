/// The standard easing curves.
#pragma once

#include <functional>
#include <string_view>

namespace engine {

/// The value at time `t` of a run that lasts `duration` and goes from `start` to `start + change`.
using Easing = std::function<double(double t, double duration, double start, double change)>;

namespace easing {

/// An easing given by its course over a run from 0 to 1.
struct Curve {
    double (*shape)(double progress);

    double operator()(double t, double duration, double start, double change) const {
        return start + change * shape(duration > 0 ? t / duration : 1);
    }
    friend constexpr bool operator==(Curve, Curve) = default;
};

extern const Curve linear;
extern const Curve inQuad, outQuad, inOutQuad;
extern const Curve inCubic, outCubic, inOutCubic;
extern const Curve inQuart, outQuart, inOutQuart;
extern const Curve inQuint, outQuint, inOutQuint;
extern const Curve inExpo, outExpo, inOutExpo;
extern const Curve inSine, outSine, inOutSine;
extern const Curve inCirc, outCirc, inOutCirc;
extern const Curve inElastic, outElastic, inOutElastic;
extern const Curve inBack, outBack, inOutBack;
extern const Curve inBounce, outBounce, inOutBounce;

/// The curve of that name ("outBack"), or null.
const Curve* find(std::string_view name);

/// The curve that retraces `curve` on the way back: "in" and "out" forms swap, the others stay.
Curve counterpart(Curve curve);

}  // namespace easing
}  // namespace engine
