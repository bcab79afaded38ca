/*
 * Gathers quads, triangles, clips and masks into batches that share their drawing state. After
 * `begin`, a shape goes through `add`, which drops it when the clip hides it, and `batchFor`,
 * which joins it to a recent batch where that keeps the order of overlapping shapes. `beginMask`
 * sends what follows to another layer; `endMask` draws the mask there and then places the layer in
 * the one outside. Clips and masks are stacks, and a mask also holds a clip, so the pairs of calls
 * must nest.
 */
#include "engine/render/DrawList.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Numbers.hpp"
#include "engine/render/Texture.hpp"

namespace engine {
namespace {

constexpr std::array kQuadIndices{0, 1, 2, 0, 2, 3};
constexpr Bounds kWholeTexture{0, 0, 1, 1};
/// How many batches back a shape looks for one to join.
constexpr std::size_t kLookBack = 24;

std::array<Vertex, 4> quadOf(const Transform& toPixels, const Bounds& box, const Bounds& uv, Pixel color) {
    const auto corner = [&](double x, double y, double u, double v) {
        const Point at = toPixels.apply(Point{x, y});
        return Vertex{static_cast<float>(at.x), static_cast<float>(at.y), color, static_cast<float>(u),
                      static_cast<float>(v)};
    };
    return {corner(box.xMin, box.yMin, uv.xMin, uv.yMin), corner(box.xMax, box.yMin, uv.xMax, uv.yMin),
            corner(box.xMax, box.yMax, uv.xMax, uv.yMax), corner(box.xMin, box.yMax, uv.xMin, uv.yMax)};
}

Bounds extentOf(std::span<const Vertex> vertices) {
    float xMin = vertices[0].x, yMin = vertices[0].y, xMax = xMin, yMax = yMin;
    for (const Vertex& vertex : vertices) {
        xMin = std::min(xMin, vertex.x);
        yMin = std::min(yMin, vertex.y);
        xMax = std::max(xMax, vertex.x);
        yMax = std::max(yMax, vertex.y);
    }
    return {xMin, yMin, xMax, yMax};
}

Bounds wholePixels(const Bounds& box) {
    return {roundHalfUp(box.xMin), roundHalfUp(box.yMin), roundHalfUp(box.xMax), roundHalfUp(box.yMax)};
}

/// The part of a convex outline whose coordinate is at least `edge` for a `side` of 1, and at most that for -1.
std::vector<Vertex> cutAt(std::span<const Vertex> outline, float Vertex::*axis, float edge, float side) {
    // Walks the outline edge by edge, keeping the corners inside and adding a point where an edge
    // crosses. A corner cut off a square thus leaves more corners than before, and an outline
    // wholly outside gives an empty result.
    std::vector<Vertex> kept;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vertex& from = outline[i];
        const Vertex& to = outline[(i + 1) % outline.size()];
        const bool inside = (from.*axis - edge) * side >= 0;
        if (inside) kept.push_back(from);
        if (inside == ((to.*axis - edge) * side >= 0)) continue;
        // Never divides by 0: the two ends lie on different sides of the cut here, so their
        // coordinates differ.
        const float share = (edge - from.*axis) / (to.*axis - from.*axis);
        const auto between = [&](float Vertex::*part) { return std::lerp(from.*part, to.*part, share); };
        // The colour is copied, not blended, which suits mask quads because all four corners are
        // white.
        kept.push_back(
            {between(&Vertex::x), between(&Vertex::y), from.color, between(&Vertex::u), between(&Vertex::v)});
        // Interpolation may miss the edge by a rounding error; setting it exactly keeps the
        // outline within the box.
        kept.back().*axis = edge;
    }
    return kept;
}

std::vector<Vertex> cutTo(std::span<const Vertex> convex, const Bounds& box) {
    std::vector<Vertex> outline = cutAt(convex, &Vertex::x, static_cast<float>(box.xMin), 1);
    outline = cutAt(outline, &Vertex::x, static_cast<float>(box.xMax), -1);
    outline = cutAt(outline, &Vertex::y, static_cast<float>(box.yMin), 1);
    return cutAt(outline, &Vertex::y, static_cast<float>(box.yMax), -1);
}

// The clip is left out on purpose: `batchFor` compares what the clips leave visible instead.
bool drawsAlike(const DrawList::State& a, const DrawList::State& b) {
    return a.material.texture == b.material.texture && a.material.blend == b.material.blend &&
           a.material.halvings == b.material.halvings && a.source == b.source && a.layer == b.layer;
}

}  // namespace

Pixel vertexColor(const Color& color, Blend blend) {
    // Written so that NaN gives 0.
    const auto share = [](double value) { return value > 0 ? std::min(value, 1.0) : 0; };
    const double opacity = share(color.a);
    const auto byte = [&](double value) { return static_cast<std::uint8_t>(share(value) * opacity * 255 + 0.5); };
    // The colour parts carry the opacity, and alpha is the opacity itself except for Add. Full red
    // at opacity 0.5 gives r = 128 with alpha 128, or alpha 0 when adding.
    return {byte(color.r), byte(color.g), byte(color.b), blend == Blend::Add ? std::uint8_t{0} : byte(1)};
}

void DrawList::begin(Size target, Bounds viewport) {
    target_ = target;
    if (layers_.empty()) layers_.emplace_back();
    // Only the counters are reset. The batches stay, so that their vertex and index memory serves
    // the next frame.
    for (Layer& layer : layers_) {
        layer.used = 0;
        layer.regions.clear();
    }
    layersUsed_ = 1;
    current_ = 0;
    // The bottom clip is the viewport. It must stay on the stack for the whole frame, as `add`
    // reads the top and `batchFor` the bottom.
    clips_.assign(1, wholePixels(viewport));
    masks_.clear();
}

void DrawList::addQuad(const Material& material, const Transform& toPixels, const Bounds& box, const Bounds& uv,
                       const Color& color) {
    const Pixel tint = vertexColor(color, material.blend);
    // Four zero bytes add nothing to the picture. The alpha alone would not do as a test, since it
    // is 0 for each additive colour.
    if (tint != Pixel{}) addTriangles(material, quadOf(toPixels, box, uv, tint), kQuadIndices);
}

void DrawList::addTriangles(const Material& material, std::span<const Vertex> vertices, std::span<const int> indices) {
    if (wireframe_) return addEdges(vertices, indices);
    if (!indices.empty()) add({.material = material}, vertices, indices);
}

void DrawList::pushClip(const Bounds& pixels) {
    // Cut to the clip below, so the top of the stack alone tells what is visible.
    clips_.push_back(wholePixels(pixels).cutTo(clips_.back()));
}

void DrawList::popClip() {
    clips_.pop_back();
}

void DrawList::beginMask(const Texture& mask, const Transform& maskToPixels, const Bounds& content) {
    const auto quad = quadOf(maskToPixels, Bounds::around({}, mask.size()), kWholeTexture, {255, 255, 255, 255});
    // The current layer is stored before it changes, for `endMask` to return to.
    masks_.push_back({&mask, quad, current_});
    // A pixel to spare on each side takes soft edges, and the rounding of the clip.
    const Bounds shown = content.cutTo(extentOf(quad));
    pushClip(Bounds::around(shown.center(), {shown.width() + 2, shown.height() + 2}));
    // An empty clip needs no layer: `add` drops whatever comes before `endMask`.
    if (!clips_.back().isEmpty()) current_ = freeLayerFor(clips_.back());
}

void DrawList::endMask() {
    const OpenMask mask = masks_.back();
    masks_.pop_back();
    // Cut beforehand, the masks of a list share one batch, and none reads beyond its layer.
    std::vector<Vertex> outline = cutTo(mask.quad, clips_.back());
    std::vector<int> fan;
    // A convex outline of n corners makes n - 2 triangles around corner 0: four corners give 0 1 2
    // and 0 2 3. With fewer than three, nothing is drawn.
    for (int corner = 2; corner < std::ssize(outline); ++corner)
        fan.insert(fan.end(), {0, corner - 1, corner});
    // Comes after the content in the same layer, and before `current_` changes, because the mask
    // has to act on what is already there.
    if (!fan.empty()) add({.material = {mask.texture}, .source = State::Source::Mask}, outline, fan);

    // The same corners bring the layer back, so nothing beside a turned mask shows.
    for (Vertex& corner : outline) {
        // The layer is addressed as a texture the size of the target, so a pixel position divided
        // by that size is its place there: x = 160 of 640 gives 0.25.
        corner.u = corner.x / static_cast<float>(target_.width);
        corner.v = corner.y / static_cast<float>(target_.height);
    }
    // From here on shapes go to the outer layer again, while the mask's clip holds until the final
    // `popClip`.
    const std::size_t layer = std::exchange(current_, mask.outerLayer);
    if (!fan.empty()) add({.source = State::Source::Layer, .layer = layer}, outline, fan);
    popClip();
}

int DrawList::drawCalls() const {
    std::size_t calls = 0;
    for (const Layer& layer : layers())
        calls += layer.used;
    return static_cast<int>(calls);
}

void DrawList::add(State state, std::span<const Vertex> vertices, std::span<const int> indices) {
    state.clip = clips_.back();
    const Bounds extent = extentOf(vertices);
    if (extent.cutTo(state.clip).isEmpty()) return;
    // The alpha of 0 from `vertexColor` already makes the colour add, so it can share a batch with
    // normal shapes.
    if (state.material.blend == Blend::Add) state.material.blend = Blend::Normal;

    Batch& batch = batchFor(state, extent);
    // Indices count from the shape's own first vertex and are shifted past those in the batch: a
    // second quad gets 4 5 6 4 6 7.
    const int first = static_cast<int>(batch.vertices.size());
    batch.vertices.insert(batch.vertices.end(), vertices.begin(), vertices.end());
    for (const int index : indices)
        batch.indices.push_back(first + index);
}

void DrawList::addEdges(std::span<const Vertex> vertices, std::span<const int> indices) {
    for (std::size_t i = 0; i < indices.size(); ++i) {
        const Vertex& from = vertices[indices[i]];
        // The next corner of the same triangle, with the third leading back to the first: 0 to 1,
        // 1 to 2, 2 to 0.
        const Vertex& to = vertices[indices[i % 3 == 2 ? i - 2 : i + 1]];
        const Point along{to.x - from.x, to.y - from.y};
        const auto edge = Transform::of({from.x, from.y}, toDegrees(std::atan2(along.y, along.x)), along.length(), 1);
        // Goes straight to `add`, since `addTriangles` would come back here while the wireframe is
        // on. The unit box is stretched along the edge and stays one pixel thick.
        add({}, quadOf(edge, {0, -0.5, 1, 0.5}, kWholeTexture, vertexColor(kWhite, Blend::Normal)), kQuadIndices);
    }
}

DrawList::Batch& DrawList::batchFor(const State& state, const Bounds& extent) {
    Layer& layer = layers_[current_];
    const Bounds shown = extent.cutTo(state.clip);
    for (std::size_t back = 1; back <= std::min(layer.used, kLookBack); ++back) {
        Batch& batch = layer.batches[layer.used - back];
        // Clips may differ as long as the batch's clip shows the same part of this shape. This
        // test comes before the one for overlap, because a shape appended to a batch is still
        // drawn after what the batch holds.
        if (drawsAlike(batch.state, state) && extent.cutTo(batch.state.clip) == shown) {
            batch.extent = batch.extent.unitedWith(shown);
            return batch;
        }
        // Joining anything older would put the shape beneath this batch, which it overlaps.
        if (batch.extent.overlaps(shown)) break;
    }
    if (layer.used == layer.batches.size()) layer.batches.emplace_back();
    Batch& batch = layer.batches[layer.used++];
    batch.state = state;
    // A clip that cuts nothing off would only keep later shapes out.
    if (shown == extent) batch.state.clip = clips_.front();
    batch.extent = shown;
    batch.vertices.clear();
    batch.indices.clear();
    return batch;
}

std::size_t DrawList::freeLayerFor(const Bounds& region) {
    const auto isTaken = [&](const Bounds& other) { return other.overlaps(region); };
    // Starts above the current layer, because higher layers are drawn first and a nested mask must
    // be ready before the one around it. Two masks side by side on the screen both get layer 1; a
    // mask inside one of them gets layer 2.
    std::size_t layer = current_ + 1;
    while (layer < layersUsed_ && std::ranges::any_of(layers_[layer].regions, isTaken))
        ++layer;
    if (layer == layers_.size()) layers_.emplace_back();
    layersUsed_ = std::max(layersUsed_, layer + 1);
    layers_[layer].regions.push_back(region);
    return layer;
}

}  // namespace engine
