/// Layers of endless tiles that take different shares of one motion, so that the far ones seem slower.
#pragma once

#include <memory>
#include <vector>

#include "bvkit/BVStyle/Style.hpp"
#include "bvkit/BVWidget/BVGridController.hpp"

namespace bvkit {

struct ParallaxLayer {
    /// One number serves both axes.
    struct Factor {
        double x = 1;
        double y = x;
    };

    /// The parallax gives it its group.
    GridOptions grid;
    double layerXOffset = 0;
    double layerYOffset = 0;
    Factor velocityFactor;
    /// From 1 at the back; with the default, each layer goes behind those before it.
    int zIndex = 1;
};

struct ParallaxStyle {
    static constexpr std::string_view kCategory = "parallax";

    std::vector<ParallaxLayer> layers;
    /// In units a frame.
    double velocity = 1;
    Point orientation{-1, 0};
};

class BVParallax : public engine::Group {
public:
    BVParallax(const BVStyle& style, const ParallaxStyle& options);

    // The motion of a started parallax, read at each frame.
    double velocity;
    Point orientation;

    void start();
    void stop() { frames_.reset(); }

    /// Moves each layer by its share; the parallax itself stays.
    void move(Point delta);
    /// Places the parallax, and lets each layer follow by its share. It stands in front of `Node::setPosition`, which
    /// moves all of them alike.
    void setPosition(Point position);
    /// Empties the layers and queues one screen of each from this point of its own; they show at the next move.
    void loadPosition(Point origin);

    std::size_t numLayers() const { return layers_.size(); }
    /// From 1, in the order of the options.
    BVGridController& layer(int number) const { return *layers_.at(number - 1).grid; }

private:
    struct Layer {
        std::unique_ptr<BVGridController> grid;
        ParallaxLayer::Factor factor;
    };

    /// `carried` is the part of the motion that the layers have had through the parallax itself.
    void shiftLayers(Point delta, Point carried);

    BVCore& core_;
    std::vector<Layer> layers_;
    Subscription frames_;
};

struct ParallaxOptions {
    Style<ParallaxStyle> style = 1;
    StylesheetChoice styleSheet;
};

Ref<BVParallax> newParallax(const BVStyle& style, const ParallaxOptions& options = {});

}  // namespace bvkit
