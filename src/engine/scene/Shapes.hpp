/// Rectangles, circles, polygons and lines.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/scene/Drawable.hpp"

namespace engine {

struct Gradient {
    /// The way from `from` to `to`.
    enum class Direction { Down, Up, Right, Left };

    Color from;
    Color to;
    Direction direction = Direction::Down;
};

/// A filled outline with an optional stroke centred on it. The stroke does not count in its bounds.
class Shape : public Drawable {
public:
    void setFillColor(const Color& color) override;
    void setGradient(const Gradient& gradient) { gradient_ = gradient; }

    double strokeWidth() const { return strokeWidth_; }
    const Color& strokeColor() const { return strokeColor_; }
    void setStrokeWidth(double width) { strokeWidth_ = width; }
    void setStrokeColor(const Color& color) { strokeColor_ = color; }

    void setWidth(double width) override { size_.width = width; }
    void setHeight(double height) override { size_.height = height; }
    std::optional<Bounds> localBounds() const override { return Bounds::around({}, size_); }

protected:
    explicit Shape(Size size) : size_(size) {}

    /// The corners in the shape's own coordinates; curves are cut finely enough for `pixelsPerUnit`.
    virtual std::vector<Point> outline(double pixelsPerUnit) const = 0;
    /// Three positions in the outline for each triangle. The default suits convex outlines.
    virtual std::vector<int> triangulate(std::span<const Point> outline) const;
    /// Whether the edge is blended over a pixel.
    virtual bool hasSoftEdge() const { return true; }
    bool isPlain() const { return !gradient_ && strokeWidth_ <= 0; }

    void draw(DrawList& list, const Transform& toPixels, double alpha) const override;

private:
    Color colorAt(Point local) const;

    Size size_;
    std::optional<Gradient> gradient_;
    double strokeWidth_ = 0;
    Color strokeColor_;
};

class Rect : public Shape {
public:
    Rect(Point position, Size size, const Color& color = kWhite, double cornerRadius = 0);

    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius) { cornerRadius_ = radius; }

protected:
    std::vector<Point> outline(double pixelsPerUnit) const override;
    bool hasSoftEdge() const override { return cornerRadius_ > 0; }
    void draw(DrawList& list, const Transform& toPixels, double alpha) const override;

private:
    double cornerRadius_;
};

class Circle : public Shape {
public:
    Circle(Point position, double radius, const Color& color = kWhite);

protected:
    std::vector<Point> outline(double pixelsPerUnit) const override;
    bool hitTest(Point local, std::vector<Ref<Node>>& hits) override;
};

/// May be concave. It is centred on the bounds of its vertices.
class Polygon : public Shape {
public:
    Polygon(Point position, std::vector<Point> vertices, const Color& color = kWhite);

protected:
    std::vector<Point> outline(double pixelsPerUnit) const override;
    std::vector<int> triangulate(std::span<const Point> outline) const override;

private:
    std::vector<Point> vertices_;
    Bounds natural_;
};

/// An open path in its fill colour. Its points are in its own coordinates, whose origin is its position.
class Line : public Drawable {
public:
    explicit Line(std::vector<Point> points, double strokeWidth = 1, const Color& color = kWhite);

    void append(Point point) { points_.push_back(point); }
    void setStrokeWidth(double width) { strokeWidth_ = width; }
    std::optional<Bounds> localBounds() const override;

protected:
    Point pivot() const override { return {}; }
    void draw(DrawList& list, const Transform& toPixels, double alpha) const override;

private:
    std::vector<Point> points_;
    double strokeWidth_;
};

}  // namespace engine
