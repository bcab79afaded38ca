/*
 * Times two ways of drawing in alternation and judges the medians of their ratios, not the raw
 * times. compareFrames warms both up and lets Turns ask for one timed frame after another;
 * reportRatios then holds the result against the limit. PlainSdl serves as a baseline that sends a
 * finished draw list to SDL. The measured frame runs before the baseline in the warm-up and in
 * each turn, so a baseline may draw the list that the measured one has just left.
 */
#include "Comparison.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <vector>

#include <SDL.h>
#include <fmt/format.h>

#include "engine/core/Time.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/Texture.hpp"

namespace bench {
namespace {

constexpr int kWarmUpFrames = 5;

// Takes a copy, so that sorting leaves the caller's order alone. An even count gives the upper of
// the middle two: 1, 2, 3, 4 gives 3.
double medianOf(std::vector<double> values) {
    if (values.empty()) return 0;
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

void Turns::take() {
    // The baseline comes between the measured's two figures. A pair of turns gives the measured's ratio to itself as
    // the first over the second and as the second over the first, so that what a place in the turn adds cancels out.
    const double first = measure_(false);
    const double baseline = measure_(true);
    // The first two figures are taken in statements of their own because C++ leaves open the order
    // in which arguments are evaluated.
    add(first, baseline, measure_(false));
}

void Turns::add(double first, double baseline, double second) {
    // Figures of 4 and 9 ms count as 6 ms; over a baseline of 5 ms that is a ratio of 1.2.
    measured_.push_back(std::sqrt(first * second));
    baselines_.push_back(baseline);
    againstBaseline_.push_back(measured_.back() / baseline);
    if (const double ratio = first / second; !pending_) {
        pending_ = ratio;
    } else {
        // If coming first costs a tenth more, both turns give 1.1 and the result is 1; ratios of
        // 1.21 and 1 give 1.1. An odd last turn stays pending and is not counted, so a figure
        // takes at least two turns.
        againstItself_.push_back(std::sqrt(*pending_ / ratio));
        pending_.reset();
    }
}

TurnRatios Turns::ratios() const {
    return {.againstBaseline = medianOf(againstBaseline_),
            .againstItself = medianOf(againstItself_),
            .baselineMs = medianOf(baselines_),
            .measuredMs = medianOf(measured_),
            .turns = static_cast<int>(againstBaseline_.size())};
}

void reportRatios(benchmark::State& state, const char* name, const TurnRatios& ratios, double limit,
                  int timedPerFigure) {
    // A ratio over its limit by x took x times the baseline's time longer in each turn; a ratio to itself strays by x
    // where the measured took x times its own time longer.
    const double occurrences = static_cast<double>(ratios.turns) * timedPerFigure;
    report(state, name, ratios.againstBaseline, limit,
           {.unit = engine::Milliseconds(ratios.baselineMs), .occurrences = occurrences});
    state.counters["sameAgainstSame"] = ratios.againstItself;
    // A limit of 1.25 leaves the noise 0.125: a ratio to itself of 0.9 strays by 0.1 and stays
    // within it.
    report(state, fmt::format("{}Noise", name).c_str(), std::abs(ratios.againstItself - 1), (limit - 1) / 2,
           {.unit = engine::Milliseconds(ratios.measuredMs), .occurrences = occurrences});
}

void compareFrames(benchmark::State& state, SDL_Renderer* renderer, const std::function<void()>& measured,
                   const std::function<void()>& baseline, double limit) {
    // These times are dropped. PlainSdl also makes its textures on first use, which should fall
    // here and not in a timed turn.
    for (int frame = 0; frame < kWarmUpFrames; ++frame) {
        millisecondsOf(renderer, measured);
        millisecondsOf(renderer, baseline);
    }
    std::vector<double> measuredTimes;
    std::vector<double> baselineTimes;
    Turns frames([&](bool isBaseline) {
        std::vector<double>& times = isBaseline ? baselineTimes : measuredTimes;
        times.push_back(millisecondsOf(renderer, isBaseline ? baseline : measured));
        return times.back();
    });
    while (state.KeepRunning())
        frames.take();
    // The median of single frames, two from each turn, and not of the turns' geometric means.
    state.counters["ms"] = medianOf(measuredTimes);
    state.counters["baselineMs"] = medianOf(baselineTimes);
    reportRatios(state, "ratio", frames.ratios(), limit);
}

// The renderer has to outlive this object, since SDL frees a renderer's textures along with it.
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
            // The cast holds only while the list's vertices have the exact layout of SDL_Vertex.
            SDL_RenderGeometry(renderer_, textureOf(batch.state.material.texture),
                               reinterpret_cast<const SDL_Vertex*>(batch.vertices.data()),
                               static_cast<int>(batch.vertices.size()), batch.indices.data(),
                               static_cast<int>(batch.indices.size()));
        }
    }
}

SDL_Texture* PlainSdl::textureOf(const engine::Texture* original) {
    if (original == nullptr) return nullptr;
    // The first lookup inserts a null pointer, and the reference lets the assignment below fill
    // that entry. The key is the address, so later changes to the original's pixels are not picked
    // up.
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
