#include "Comparison.hpp"

#include <algorithm>
#include <chrono>
#include <vector>

#include <SDL.h>

#include "engine/core/Time.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/Texture.hpp"

namespace bench {
namespace {

constexpr int kWarmUpFrames = 5;

double medianOf(std::vector<double> values) {
    std::ranges::sort(values);
    return values.at(values.size() / 2);
}

double millisecondsOf(SDL_Renderer* renderer, const std::function<void()>& frame) {
    const auto start = std::chrono::steady_clock::now();
    frame();
    // Reading a pixel waits for everything that was sent before.
    const SDL_Rect corner{0, 0, 1, 1};
    engine::Pixel pixel;
    SDL_RenderReadPixels(renderer, &corner, SDL_PIXELFORMAT_RGBA32, &pixel, sizeof pixel);
    return engine::Milliseconds(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

void compareFrames(benchmark::State& state, SDL_Renderer* renderer, const std::function<void()>& measured,
                   const std::function<void()>& baseline, double limit) {
    for (int frame = 0; frame < kWarmUpFrames; ++frame) {
        millisecondsOf(renderer, measured);
        millisecondsOf(renderer, baseline);
    }
    std::vector<double> measuredTimes;
    std::vector<double> baselineTimes;
    std::vector<double> ratios;
    while (state.KeepRunning()) {
        measuredTimes.push_back(millisecondsOf(renderer, measured));
        baselineTimes.push_back(millisecondsOf(renderer, baseline));
        ratios.push_back(measuredTimes.back() / baselineTimes.back());
    }
    state.counters["ms"] = medianOf(measuredTimes);
    state.counters["baselineMs"] = medianOf(baselineTimes);
    report(state, "ratio", medianOf(ratios), limit);
}

PlainSdl::~PlainSdl() {
    for (const auto& [original, texture] : textures_) {
        SDL_DestroyTexture(texture);
    }
}

void PlainSdl::draw(const engine::DrawList& list) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const auto& layer : list.layers()) {
        for (const auto& batch : std::span(layer.batches).first(layer.used)) {
            SDL_RenderGeometry(renderer_, textureOf(batch.state.material.texture),
                               reinterpret_cast<const SDL_Vertex*>(batch.vertices.data()),
                               static_cast<int>(batch.vertices.size()), batch.indices.data(),
                               static_cast<int>(batch.indices.size()));
        }
    }
}

SDL_Texture* PlainSdl::textureOf(const engine::Texture* original) {
    if (original == nullptr) return nullptr;
    SDL_Texture*& texture = textures_[original];
    if (texture != nullptr) return texture;
    const engine::Bitmap bitmap = original->pixels();
    texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, bitmap.width, bitmap.height);
    SDL_UpdateTexture(texture, nullptr, bitmap.pixels.data(), bitmap.width * static_cast<int>(sizeof(engine::Pixel)));
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

}  // namespace bench
