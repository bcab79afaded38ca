/// A picture in memory, with straight alpha, and the few operations that baking needs.
#pragma once

#include <cstdint>
#include <vector>

#include "bake/Files.hpp"

namespace bake {

struct Pixel {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 0;

    bool operator==(const Pixel&) const = default;
};

struct Size {
    int width = 0;
    int height = 0;
};

struct Position {
    int x = 0;
    int y = 0;
};

class Image {
public:
    explicit Image(Size size, Pixel fill = {});

    static Image load(const Path& png);
    void save(const Path& png) const;

    Size size() const { return size_; }
    Pixel& at(int x, int y) { return pixels_[y * size_.width + x]; }
    const Pixel& at(int x, int y) const { return pixels_[y * size_.width + x]; }

    /// Copies `image` in and repeats its outermost pixels `extrusion` times around it.
    void paste(const Image& image, Position corner, int extrusion = 0);

    /// Lends invisible pixels the colour of their visible neighbours, so that filtering leaves no dark fringe.
    void spreadColorUnderTransparency();

private:
    Size size_;
    std::vector<Pixel> pixels_;
};

}  // namespace bake
