/// Gives birth to the particles of one effect, ages them and tells how each looks. It draws nothing.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Color.hpp"
#include "engine/core/Geometry.hpp"
#include "engine/particles/ParticleEffect.hpp"

namespace engine {

class Random;

/// In the scene's terms: y points down and the angle is clockwise.
struct ParticleLook {
    Point position;
    double rotation = 0;
    double width = 0;
    Color color;
};

class ParticleSystem {
public:
    ParticleSystem(ParticleEffect effect, Random& random);

    const ParticleEffect& effect() const { return effect_; }

    /// Emits for the effect's duration from now, unless it is emitting already.
    void start();
    /// The particles that are alive live out their lives.
    void stop() { emitting_ = false; }
    bool isEmitting() const { return emitting_; }

    void advance(double seconds);

    std::size_t count() const { return particles_.size(); }
    /// The oldest particle comes first.
    ParticleLook look(std::size_t index) const;

private:
    struct Particle {
        double age = 0;
        double lifespan = 0;
        Point origin;
        Point velocity;
        double rotation = 0;
        double spin = 0;
        double sizeFactor = 1;
        Color tint;
    };

    void emit(double seconds);
    Particle newParticle(double age);
    double draw(Spread spread);

    ParticleEffect effect_;
    Random& random_;
    std::vector<Particle> particles_;
    bool emitting_ = false;
    double emittedFor_ = 0;
    /// Particles that are due, with the fraction of the next one.
    double due_ = 0;
};

}  // namespace engine
