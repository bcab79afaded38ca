/// An endless background along one axis: a repeating sequence of images, of which only those on the screen exist.
/// It has no clock; its owner calls `moveBackground`.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bvkit/BVCore/Vocabulary.hpp"
#include "engine/scene/Group.hpp"

namespace bvkit {

class BVCore;

/// A file with its size, else a frame of a sheet, else what `newImage` gives.
struct MovingImage {
    /// One number, or two between which one is drawn for each image.
    struct Offset {
        double min = 0;
        double max = min;
    };

    std::string file;
    std::optional<double> width, height;
    std::string imageSheet;
    std::string imageName;
    std::function<Ref<engine::Node>(const MovingImage&)> newImage;
    /// Along the axis, the gap after the image; across it, the shift of the next one.
    Offset offsetX;
    Offset offsetY;
};

struct MovingBackgroundOptions {
    std::vector<MovingImage> images;
    /// Along one of the axes; its length does not count.
    Point sense;
    /// The step of one call.
    double velocity = 0;
};

class BVMovingBackground : public engine::Group {
public:
    BVMovingBackground(BVCore& core, MovingBackgroundOptions options);

    void setVelocity(double velocity);
    void moveBackground(std::optional<double> velocity = {});

private:
    struct Slot {
        Ref<Node> image;
        Point offset;
    };

    void initialize();
    Ref<Node> newImage(const MovingImage& info) const;
    /// The image is not yet placed.
    Slot build(std::size_t slot);
    double along(Point point) const { return sense_.x != 0 ? point.x : point.y; }
    Point onAxis(double along, Point across) const;
    double halfLength(const Node& image) const;
    /// From the centre of one image to that of the next.
    double pitch(const Slot& from, const Slot& to) const;
    bool isOffScreen(const Node& image, Point shift = {}) const;
    bool leavesGap(const Node& neighbour) const;
    void refill(std::size_t slot);

    BVCore& core_;
    std::vector<MovingImage> images_;
    Point sense_;
    double velocity_ = 0;
    /// Of the motion along the axis, or of the last one.
    int sign_;
    /// A ring of whole repetitions of the images; later slots lie further left or up.
    std::vector<Slot> slots_;
};

}  // namespace bvkit
