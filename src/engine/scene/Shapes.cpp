/*
 * Turns shapes and lines into coloured triangles. A shape gives its outline in its own
 * coordinates, Mesh converts that to pixels, and rings of vertices at set distances from the path
 * become the fill, the soft edge and the stroke. Because the distances are in pixels, an edge
 * fades over the same width at any scale. Triangles refer to vertices by index, so the order in
 * which rings and bands are added matters. A plain rectangle with square corners skips all this
 * and is drawn as one quad.
 */
#include "engine/scene/Shapes.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include "engine/core/Error.hpp"

namespace engine {
namespace {

// Positive when b points clockwise from a on the screen, where y grows downwards: right (1, 0) and
// down (0, 1) give 1.
double cross(Point a, Point b) {
    return a.x * b.y - a.y * b.x;
}

/// Positive when the corners run clockwise on the screen.
double signedArea(std::span<const Point> corners) {
    // Sums the cross products around the closed path: the unit square (0, 0), (1, 0), (1, 1), (0,
    // 1) gives 0 + 1 + 1 + 0 = 2, an area of 1.
    double twice = 0;
    for (std::size_t i = 0; i < corners.size(); ++i)
        twice += cross(corners[i], corners[(i + 1) % corners.size()]);
    return twice / 2;
}

/// Into how many straight pieces a quarter circle is cut, so that none strays a fifth of a pixel from it.
int piecesPerQuarter(double radiusInPixels) {
    // A radius of 100 pixels gives 1.3 * 10 = 13 pieces. The cap applies before the cast, so a
    // huge radius cannot overflow the int.
    return radiusInPixels > 1 ? static_cast<int>(std::min(std::ceil(1.3 * std::sqrt(radiusInPixels)), 48.0)) : 1;
}

/// The triangles of a path in pixels, made of rings: copies of the path, each moved outwards by some distance.
class Mesh {
public:
    Mesh(std::span<const Point> path, const Transform& toPixels, bool closed) : closed_(closed) {
        for (const Point point : path)
            path_.push_back(toPixels.apply(point));
        // The normals point outwards on a clockwise path; on one that runs the other way, the sign
        // turns them round.
        const double outwards = signedArea(path_) < 0 ? -1 : 1;
        for (std::size_t i = 0; i < path_.size(); ++i)
            mitres_.push_back(mitreAt(i) * outwards);
    }

    /// `colorOf` gets each corner's position in the path.
    template <typename ColorOf>
    void addRing(double distance, const ColorOf& colorOf) {
        // Each ring appends one vertex for each corner, in path order, and no triangles. addBand()
        // counts on this layout to find the matching corners of two rings.
        for (std::size_t i = 0; i < path_.size(); ++i) {
            const Point at = path_[i] + mitres_[i] * distance;
            vertices_.push_back({static_cast<float>(at.x), static_cast<float>(at.y), colorOf(i)});
        }
    }

    /// Fills the first ring.
    void fill(std::vector<int> triangles) { indices_ = std::move(triangles); }

    /// Adds a ring and fills the band between it and the one before.
    void addBand(double distance, Pixel color) {
        const int count = static_cast<int>(path_.size());
        // The index of the last ring's first vertex, so a ring must exist already and this must be
        // worked out before the next is added.
        const int inner = static_cast<int>(vertices_.size()) - count;
        addRing(distance, [color](std::size_t) { return color; });
        for (int i = 0; i < (closed_ ? count : count - 1); ++i) {
            // Two triangles for each edge. With four corners and inner 0, the closing edge has
            // from 3 and to 0, giving (3, 0, 4) and (3, 4, 7).
            const int from = inner + i, to = inner + (i + 1) % count;
            indices_.insert(indices_.end(), {from, to, to + count, from, to + count, from + count});
        }
    }

    /// `fringe` is the width over which each edge fades.
    void addStroke(double width, double fringe, Color color, Blend blend) {
        // A stroke thinner than a pixel is drawn a pixel wide, and fainter.
        const Pixel ink = vertexColor(color.withAlpha(color.a * std::min(width, 1.0)), blend);
        // Half the fully inked width, leaving each fade centred on the stroke's edge: width 3 and
        // fringe 1 give rings at -2, -1, 1 and 2, with the edges at -1.5 and 1.5.
        const double core = (std::max(width, 1.0) - fringe) / 2;
        // Starts with a bare ring and not a band, so that the stroke is not joined to a fill added
        // earlier.
        addRing(-core - fringe, [&](std::size_t) { return fringe > 0 ? Pixel{} : ink; });
        if (fringe > 0) addBand(-core, ink);
        addBand(core, ink);
        if (fringe > 0) addBand(core + fringe, {});
    }

    void drawInto(DrawList& list, Blend blend) const { list.addTriangles({.blend = blend}, vertices_, indices_); }

private:
    /// Of the edge that begins at corner `i`; zero when there is no such edge.
    Point normalAt(std::size_t i) const {
        if (!closed_ && i + 1 == path_.size()) return {};
        const Point edge = path_[(i + 1) % path_.size()] - path_[i];
        const double length = std::sqrt(edge.x * edge.x + edge.y * edge.y);
        // Doubled corners have no direction; a zero normal leaves the mitre to the other edge and
        // avoids dividing by zero.
        return length > 1e-6 ? Point{edge.y, -edge.x} / length : Point{};
    }

    // How far a corner moves when both its edges move out by one pixel. For normals (0, -1) and
    // (1, 0) it is (1, -1), so the edges stay parallel to where they were. At the ends of an open
    // path one normal is zero and the other is used as it is.
    Point mitreAt(std::size_t i) const {
        // Keeps a sharp turn from throwing out a long spike: no mitre is longer than about 2.83.
        // It also avoids a division by zero where the path doubles back.
        constexpr double kSharpest = 0.25;
        const Point before = normalAt((i + path_.size() - 1) % path_.size()), after = normalAt(i);
        return (before + after) / std::max(1 + before.x * after.x + before.y * after.y, kSharpest);
    }

    bool closed_;
    std::vector<Point> path_;
    std::vector<Point> mitres_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace

void Shape::setFillColor(const Color& color) {
    gradient_.reset();
    Drawable::setFillColor(color);
}

// Joins the first corner to each later edge: four corners give (0, 1, 2) and (0, 2, 3), and fewer
// than three give nothing.
std::vector<int> Shape::triangulate(std::span<const Point> outline) const {
    std::vector<int> fan;
    for (int i = 1; i + 1 < static_cast<int>(outline.size()); ++i)
        fan.insert(fan.end(), {0, i, i + 1});
    return fan;
}

Color Shape::colorAt(Point local) const {
    if (!gradient_) return fillColor();
    using enum Gradient::Direction;
    const Gradient::Direction direction = gradient_->direction;
    const bool upright = direction == Down || direction == Up;
    const double length = upright ? size_.height : size_.width;
    // The origin is the shape's centre, so this runs from -0.5 to 0.5. With height 100 and Down, y
    // = 25 gives 0.25 and a share of 0.75. A shape of no length takes the middle of the gradient.
    const double along = length != 0 ? (upright ? local.y : local.x) / length : 0;
    return mix(gradient_->from, gradient_->to, direction == Down || direction == Right ? 0.5 + along : 0.5 - along);
}

void Shape::draw(DrawList& list, const Transform& toPixels, double alpha) const {
    const double pixelsPerUnit = toPixels.meanScale();
    // Written as a negation so that a scale that is not a number is turned away too.
    if (!(pixelsPerUnit > 0)) return;
    const std::vector<Point> corners = outline(pixelsPerUnit);
    const Color fade = kWhite.withAlpha(alpha);
    const double fringe = hasSoftEdge() ? 1 : 0;

    Mesh mesh(corners, toPixels, true);
    // With a soft edge, a shape half a pixel across or less gets no fill; with a hard one, only a
    // size of zero rules it out. The stroke is drawn either way.
    const bool hasArea = std::min(std::abs(size_.width), std::abs(size_.height)) * pixelsPerUnit > fringe / 2;
    if (hasArea && (gradient_ || fillColor().a > 0)) {
        mesh.addRing(-fringe / 2, [&](std::size_t i) { return vertexColor(colorAt(corners[i]) * fade, blend()); });
        // fill() replaces the whole index list, so it must come before any band. Its positions fit
        // because the ring just added is the first.
        mesh.fill(triangulate(corners));
        if (fringe > 0) mesh.addBand(fringe / 2, {});
    }
    if (strokeWidth_ > 0) mesh.addStroke(strokeWidth_ * pixelsPerUnit, fringe, strokeColor_ * fade, blend());
    mesh.drawInto(list, blend());
}

Rect::Rect(Point position, Size size, const Color& color, double cornerRadius)
    : Shape(size), cornerRadius_(cornerRadius) {
    setPosition(position);
    Drawable::setFillColor(color);
}

std::vector<Point> Rect::outline(double pixelsPerUnit) const {
    // A negative size gives the same corners as a positive one. The radius is held to half the
    // shorter side: a 100 by 20 rectangle with radius 30 gets 10 and becomes a pill.
    const Point half{std::abs(width()) / 2, std::abs(height()) / 2};
    const double radius = std::min({cornerRadius_, half.x, half.y});
    if (radius <= 0) return {-half, {half.x, -half.y}, half, {-half.x, half.y}};

    const Point center{half.x - radius, half.y - radius};
    const int pieces = piecesPerQuarter(radius * pixelsPerUnit);
    std::vector<Point> corners;
    double angle = 0;
    // The arcs run clockwise from the bottom right corner, as angles grow from right to down. Each
    // includes both its ends, and the straight sides arise between one arc's end and the next
    // one's start.
    for (const Point pivot : {center, Point{-center.x, center.y}, -center, Point{center.x, -center.y}}) {
        for (int i = 0; i <= pieces; ++i) {
            const double turned = angle + std::numbers::pi / 2 * i / pieces;
            corners.push_back(pivot + Point{std::cos(turned), std::sin(turned)} * radius);
        }
        angle += std::numbers::pi / 2;
    }
    // The arcs of a pill meet, and a doubled corner would fold the soft edge over itself.
    const auto coincide = [](Point a, Point b) { return (a - b).length() < 1e-9; };
    corners.erase(std::unique(corners.begin(), corners.end(), coincide), corners.end());
    // std::unique compares neighbours only, so the pair that closes the outline is checked here.
    if (corners.size() > 1 && coincide(corners.front(), corners.back())) corners.pop_back();
    return corners;
}

void Rect::draw(DrawList& list, const Transform& toPixels, double alpha) const {
    if (!isPlain() || cornerRadius_ > 0) return Shape::draw(list, toPixels, alpha);
    list.addQuad({.blend = blend()}, toPixels, localBounds().value(), {}, fillAt(alpha));
}

Circle::Circle(Point position, double radius, const Color& color) : Shape({2 * radius, 2 * radius}) {
    setPosition(position);
    Drawable::setFillColor(color);
}

std::vector<Point> Circle::outline(double pixelsPerUnit) const {
    const Point radii{width() / 2, height() / 2};
    const int pieces = 4 * piecesPerQuarter(std::max(radii.x, radii.y) * pixelsPerUnit);
    std::vector<Point> corners;
    corners.reserve(static_cast<std::size_t>(pieces));
    for (int i = 0; i < pieces; ++i) {
        const double angle = 2 * std::numbers::pi * i / pieces;
        corners.push_back({radii.x * std::cos(angle), radii.y * std::sin(angle)});
    }
    return corners;
}

// Dividing by the size turns an ellipse into a circle of diameter 1. At 80 by 40, (30, 10) becomes
// (0.375, 0.25), about 0.45 from the centre and inside; (36, 16) comes to about 0.6 and misses,
// though the box holds it.
bool Circle::hitTest(Point local, std::vector<Ref<Node>>& /*hits*/) {
    return width() != 0 && height() != 0 && Point{local.x / width(), local.y / height()}.length() <= 0.5;
}

// The base is built first, so it measures `vertices` before they are moved from; natural_ reads
// vertices_, which is declared before it.
Polygon::Polygon(Point position, std::vector<Point> vertices, const Color& color)
    : Shape(boundsOf(vertices).size()), vertices_(std::move(vertices)), natural_(boundsOf(vertices_)) {
    require(vertices_.size() >= 3, "a polygon needs three vertices");
    setPosition(position);
    Drawable::setFillColor(color);
}

std::vector<Point> Polygon::outline(double /*pixelsPerUnit*/) const {
    // The stretch below divides by the natural size, so empty bounds must not reach it.
    if (natural_.isEmpty()) return vertices_;
    // Worked out from the untouched vertices each time, so repeated resizing adds up no error.
    // With x from 10 to 30 and width 40, a corner at 30 goes to (30 - 20) * 2 = 20.
    const Transform stretch{.a = width() / natural_.width(), .d = height() / natural_.height()};
    std::vector<Point> corners = vertices_;
    for (Point& corner : corners)
        corner = stretch.apply(corner - natural_.center());
    return corners;
}

// Cuts off one ear after another: a convex corner whose triangle holds no other corner.
std::vector<int> Polygon::triangulate(std::span<const Point> outline) const {
    std::vector<int> left(outline.size());
    std::iota(left.begin(), left.end(), 0);
    // Puts the corners in clockwise order, so that a positive turn means a convex corner.
    if (signedArea(outline) < 0) std::ranges::reverse(left);
    const auto turn = [&](int a, int b, int c) { return cross(outline[b] - outline[a], outline[c] - outline[b]); };

    std::vector<int> triangles;
    // A miss moves on to the next corner, and a whole round of misses ends the loop, which an
    // outline that crosses itself could otherwise keep going for ever.
    for (std::size_t misses = 0; left.size() >= 3 && misses < left.size();) {
        const int a = left[0], b = left[1], c = left[2];
        // A corner on the new cut from c to a blocks it, while one on the two existing edges does
        // not, nor does a copy of a, b or c.
        const auto isInside = [&](int p) { return turn(a, b, p) > 0 && turn(b, c, p) > 0 && turn(c, a, p) >= 0; };
        // A straight corner passes as well and yields a flat triangle, so that it cannot stall the
        // search.
        if (turn(a, b, c) >= 0 && std::none_of(left.begin() + 3, left.end(), isInside)) {
            triangles.insert(triangles.end(), {a, b, c});
            left.erase(left.begin() + 1);
            misses = 0;
        } else {
            std::ranges::rotate(left, left.begin() + 1);
            ++misses;
        }
    }
    return triangles;
}

Line::Line(std::vector<Point> points, double strokeWidth, const Color& color)
    : points_(std::move(points)), strokeWidth_(strokeWidth) {
    Drawable::setFillColor(color);
}

std::optional<Bounds> Line::localBounds() const {
    return points_.empty() ? std::nullopt : std::optional(boundsOf(points_));
}

void Line::draw(DrawList& list, const Transform& toPixels, double alpha) const {
    if (points_.size() < 2) return;
    // An open path gets no band from its last point back to its first, and the fade runs along its
    // sides only, not across its ends.
    Mesh mesh(points_, toPixels, false);
    mesh.addStroke(strokeWidth_ * toPixels.meanScale(), 1, fillAt(alpha), blend());
    mesh.drawInto(list, blend());
}

}  // namespace engine
