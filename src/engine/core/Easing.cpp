/*
 * Builds the easing curves from one "in" function per family and lets them be looked up by name or
 * swapped for their reverse. Templates derive the "out" and "inOut" forms at compile time, each as
 * a plain function whose address a Curve holds. The family table points at those curves, and both
 * lookups at the end walk it.
 */
#include "engine/core/Easing.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine::easing {
namespace {

using Shape = double (*)(double);
using std::numbers::pi;

// Each family is given by its "in" form; the other two follow from it.

template <int Exponent>
double power(double p) {
    return std::pow(p, Exponent);
}

double expo(double p) {
    // The formula alone gives about 0.001 at the start, so a run would begin with a small jump.
    return p <= 0 ? 0 : std::exp2(10 * (p - 1));
}

double sine(double p) {
    // The cosine of the rounded quarter turn is not exactly 0; returning 1 makes the run end on
    // its target.
    return p >= 1 ? 1 : 1 - std::cos(p * pi / 2);
}

double circ(double p) {
    // Progress slightly past 1 would make the root's argument negative and the result NaN.
    return 1 - std::sqrt(std::max(0.0, 1 - p * p));
}

double elastic(double p) {
    constexpr double kPeriod = 0.3;
    // The cosine is 1 at the end, so the swings, one for every 0.3 of the run, grow under the
    // exponential and finish at exactly 1.
    return expo(p) * std::cos((p - 1) * 2 * pi / kPeriod);
}

double back(double p) {
    constexpr double kOvershoot = 1.70158;
    return p * p * (p + kOvershoot * (p - 1));
}

double bounce(double p) {
    if (p <= 0) return 0;
    // Time runs backwards from 2.75 to 0, so the largest arc comes last. Each parabola is 0 where
    // it meets the next, at 1, 2 and 2.5, which keeps the curve continuous. Progress 0.5 gives t =
    // 1.375 and the height 0.25 - 0.125 * 0.125, about 0.234.
    const double t = (1 - p) * 2.75;
    const auto arc = [t](double middle, double height) { return height - (t - middle) * (t - middle); };
    if (t < 1) return arc(0, 1);
    if (t < 2) return arc(1.5, 0.25);
    if (t < 2.5) return arc(2.25, 0.0625);
    return arc(2.625, 0.015625);
}

// Turns the curve half a turn about its middle, so it starts the way the "in" form ends.
template <Shape In>
double out(double p) {
    return 1 - In(1 - p);
}

template <Shape In>
double inOut(double p) {
    return p < 0.5 ? In(2 * p) / 2 : 1 - In(2 - 2 * p) / 2;
}

}  // namespace

// The header's extern declarations give these constants external linkage, which constexpr alone
// would not.
constexpr Curve linear{[](double p) { return p; }};
constexpr Curve inQuad{power<2>}, outQuad{out<power<2>>}, inOutQuad{inOut<power<2>>};
constexpr Curve inCubic{power<3>}, outCubic{out<power<3>>}, inOutCubic{inOut<power<3>>};
constexpr Curve inQuart{power<4>}, outQuart{out<power<4>>}, inOutQuart{inOut<power<4>>};
constexpr Curve inQuint{power<5>}, outQuint{out<power<5>>}, inOutQuint{inOut<power<5>>};
constexpr Curve inExpo{expo}, outExpo{out<expo>}, inOutExpo{inOut<expo>};
constexpr Curve inSine{sine}, outSine{out<sine>}, inOutSine{inOut<sine>};
constexpr Curve inCirc{circ}, outCirc{out<circ>}, inOutCirc{inOut<circ>};
constexpr Curve inElastic{elastic}, outElastic{out<elastic>}, inOutElastic{inOut<elastic>};
constexpr Curve inBack{back}, outBack{out<back>}, inOutBack{inOut<back>};
constexpr Curve inBounce{bounce}, outBounce{out<bounce>}, inOutBounce{inOut<bounce>};

namespace {

struct Family {
    std::string_view name;
    const Curve* in;
    const Curve* out;
    const Curve* inOut;
};

constexpr std::array<Family, 10> kFamilies{{{"Quad", &inQuad, &outQuad, &inOutQuad},
                                            {"Cubic", &inCubic, &outCubic, &inOutCubic},
                                            {"Quart", &inQuart, &outQuart, &inOutQuart},
                                            {"Quint", &inQuint, &outQuint, &inOutQuint},
                                            {"Expo", &inExpo, &outExpo, &inOutExpo},
                                            {"Sine", &inSine, &outSine, &inOutSine},
                                            {"Circ", &inCirc, &outCirc, &inOutCirc},
                                            {"Elastic", &inElastic, &outElastic, &inOutElastic},
                                            {"Back", &inBack, &outBack, &inOutBack},
                                            {"Bounce", &inBounce, &outBounce, &inOutBounce}}};

}  // namespace

const Curve* find(std::string_view name) {
    if (name == "linear") return &linear;
    for (const Family& family : kFamilies) {
        if (!name.ends_with(family.name)) continue;
        // What precedes the family name must be exactly a form: "inOutBack" leaves "inOut". The
        // match is case-sensitive, and a bare "Back" ends up as null.
        const std::string_view form = name.substr(0, name.size() - family.name.size());
        if (form == "in") return family.in;
        if (form == "out") return family.out;
        if (form == "inOut") return family.inOut;
    }
    return nullptr;
}

// Curves are equal when they hold the same function, so a custom shape matches no family and comes
// back unchanged, as do linear and the "inOut" forms.
Curve counterpart(Curve curve) {
    for (const Family& family : kFamilies) {
        if (curve == *family.in) return *family.out;
        if (curve == *family.out) return *family.in;
    }
    return curve;
}

}  // namespace engine::easing
