/// The parameters of a particle emitter, as in docs/skeletons.md. Times are seconds and y points up.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Color.hpp"
#include "engine/core/Geometry.hpp"
#include "engine/core/Json.hpp"

namespace engine {

/// Each particle draws a value up to `variance` away from `base`.
struct Spread {
    double base = 0;
    double variance = 0;
};

struct ParticleEffect {
    /// A fault is an `Error` that names `fileName` and the entry.
    static ParticleEffect read(const Json& record, const std::string& fileName);

    double longestLife() const { return lifespan.base + lifespan.variance; }

    std::string configName;
    std::string textureFileName;
    /// Negative: until stopped.
    double duration = -1;
    std::size_t maxParticles = 50;
    double emissionRate = 0;
    Spread lifespan;
    Point positionVariance;
    Spread angle;
    Spread speed;
    Point gravity;
    Spread rotation;
    Spread spin;
    // Evenly spaced stops over a particle's life; never empty.
    std::vector<double> sizes{8};
    std::vector<Color> colors{kWhite};
    double sizeVariance = 0;
    std::vector<Color> tints{kWhite};
    bool additive = false;
};

}  // namespace engine
