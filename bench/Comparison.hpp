/// Measures one way of drawing a frame against another, in the same run, so that the machine's speed cancels out.
#pragma once

#include <functional>
#include <map>

#include "Limits.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class DrawList;
class Texture;
}  // namespace engine

namespace bench {

/// Runs the two in turn, each until its last pixel is drawn. Reports their median times and the median of their
/// ratios, against `limit`.
void compareFrames(benchmark::State& state, SDL_Renderer* renderer, const std::function<void()>& measured,
                   const std::function<void()>& baseline, double limit);

/// The baseline of all drawing: a finished list's triangles, sent straight to SDL with textures of its own.
class PlainSdl {
public:
    explicit PlainSdl(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~PlainSdl();
    PlainSdl(const PlainSdl&) = delete;
    PlainSdl& operator=(const PlainSdl&) = delete;

    void draw(const engine::DrawList& list);

private:
    SDL_Texture* textureOf(const engine::Texture* original);

    SDL_Renderer* renderer_;
    std::map<const engine::Texture*, SDL_Texture*> textures_;
};

}  // namespace bench
