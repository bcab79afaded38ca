/// Measures one way of drawing a frame against another, in the same run, so that the machine's speed cancels out.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "Limits.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class DrawList;
class Texture;
}  // namespace engine

namespace bench {

/// The medians, over turns, of the measured's figure over the baseline's, and of the measured's over its own: the
/// second is 1 but for the machine's noise, from which the first must be held far. And the median figures, in
/// milliseconds, for the verdict to tell how much time a miss took.
struct TurnRatios {
    double againstBaseline = 0;
    double againstItself = 0;
    double baselineMs = 0;
    double measuredMs = 0;
    int turns = 0;
};

/// Takes turns, in each of which `measure` gives a figure of the measured, of the baseline and of the measured again,
/// each a time in milliseconds:
/// the machine's changes of pace fall on both alike. The measured's figure in a turn is the geometric mean of its two;
/// its ratio to itself is taken over pairs of turns, as the first over the second and then as the second over the
/// first.
class Turns {
public:
    explicit Turns(std::function<double(bool baseline)> measure = {}) : measure_(std::move(measure)) {}

    void take();
    /// A turn whose figures were taken otherwise, side by side.
    void add(double first, double baseline, double second);
    TurnRatios ratios() const;

private:
    std::function<double(bool baseline)> measure_;
    std::vector<double> againstBaseline_;
    std::vector<double> againstItself_;
    std::vector<double> baselines_;
    std::vector<double> measured_;
    std::optional<double> pending_;
};

/// Reports the median ratio against `limit`, and how far the measured strayed from itself as `sameAgainstSame`: a run
/// whose noise takes up more than half of the limit's room cannot tell whether the limit is held, and is not held.
/// Each figure of a turn is the time of `timedPerFigure` timed things, each of which a miss may have fallen on.
void reportRatios(benchmark::State& state, const char* name, const TurnRatios& ratios, double limit,
                  int timedPerFigure = 1);

/// Runs the two in turns, each frame until its last pixel is drawn. Reports their median times and the median of their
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
