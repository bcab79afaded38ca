/// The triangles of one frame, in pixels, gathered into as few batches as their overlaps allow.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/core/Color.hpp"
#include "engine/core/Geometry.hpp"
#include "engine/render/Bitmap.hpp"

namespace engine {

class Texture;

enum class Blend { Normal, Add, Multiply, Screen };

struct Vertex {
    float x = 0, y = 0;
    /// With its opacity multiplied in; see `vertexColor`.
    Pixel color;
    float u = 0, v = 0;
};

/// Adding is normal blending of a colour that covers nothing, so both share a batch.
Pixel vertexColor(const Color& color, Blend blend);

struct Material {
    /// Null for plain colour.
    const Texture* texture = nullptr;
    Blend blend = Blend::Normal;
    /// How often the texture is halved first, for pictures that are drawn far smaller than they are stored.
    int halvings = 0;
};

class DrawList {
public:
    /// What a batch is drawn with.
    struct State {
        enum class Source { Picture, Mask, Layer };

        Material material;
        Source source = Source::Picture;
        /// With `Source::Layer`: the layer that serves as the texture.
        std::size_t layer = 0;
        Bounds clip;
    };

    struct Batch {
        State state;
        Bounds extent;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
    };

    /// Layer 0 is the screen. The others hold masked content and are drawn first, from the last one down.
    struct Layer {
        std::vector<Batch> batches;
        std::size_t used = 0;
        std::vector<Bounds> regions;
    };

    /// Empties the list and keeps its memory. Nothing is drawn outside `viewport`.
    void begin(Size target, Bounds viewport);

    /// `box` is in the coordinates that `toPixels` starts from.
    void addQuad(const Material& material, const Transform& toPixels, const Bounds& box, const Bounds& uv,
                 const Color& color);
    void addTriangles(const Material& material, std::span<const Vertex> vertices, std::span<const int> indices);

    /// While on, only the edges of what is added are drawn.
    void setWireframe(bool wireframe) { wireframe_ = wireframe; }

    void pushClip(const Bounds& pixels);
    void popClip();

    /// What is added until `endMask`, all of it inside `content`, shows only through the mask.
    void beginMask(const Texture& mask, const Transform& maskToPixels, const Bounds& content);
    void endMask();

    Size target() const { return target_; }
    std::span<const Layer> layers() const { return {layers_.data(), layersUsed_}; }
    int drawCalls() const;

private:
    struct OpenMask {
        const Texture* texture;
        std::array<Vertex, 4> quad;
        std::size_t outerLayer;
    };

    void add(State state, std::span<const Vertex> vertices, std::span<const int> indices);
    void addEdges(std::span<const Vertex> vertices, std::span<const int> indices);
    Batch& batchFor(const State& state, const Bounds& extent);
    std::size_t freeLayerFor(const Bounds& region);

    Size target_;
    std::vector<Layer> layers_;
    std::size_t layersUsed_ = 0;
    std::size_t current_ = 0;
    std::vector<Bounds> clips_;
    std::vector<OpenMask> masks_;
    bool wireframe_ = false;
};

}  // namespace engine
