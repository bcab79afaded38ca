/// A colour as four components from 0 to 1; the opacity is not multiplied in.
#pragma once

namespace engine {

struct Color {
    double r = 1;
    double g = 1;
    double b = 1;
    double a = 1;

    static constexpr Color gray(double level, double opacity = 1) { return {level, level, level, opacity}; }
    constexpr Color withAlpha(double opacity) const { return {r, g, b, opacity}; }

    friend constexpr bool operator==(const Color&, const Color&) = default;
    /// Tints one colour with another.
    friend constexpr Color operator*(const Color& x, const Color& y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kTransparent{0, 0, 0, 0};

/// `from` at 0, `to` at 1.
constexpr Color mix(const Color& from, const Color& to, double share) {
    return {from.r + (to.r - from.r) * share, from.g + (to.g - from.g) * share, from.b + (to.b - from.b) * share,
            from.a + (to.a - from.a) * share};
}

}  // namespace engine
