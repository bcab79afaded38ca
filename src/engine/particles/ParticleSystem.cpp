/*
 * Simulates particles in closed form: each keeps the values drawn at its birth and only its age
 * changes, so a look is worked out from the age on demand. A step ages the particles, drops those
 * whose life is over and then emits new ones.
 */
#include "engine/particles/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "engine/core/Numbers.hpp"
#include "engine/core/Random.hpp"

namespace engine {
namespace {

double mix(double from, double to, double share) {
    return std::lerp(from, to, share);
}

// With 3 stops and a progress of 0.75 the position is 1.5, so stops 1 and 2 mix half and half. The
// cap on the second index lets a single stop mix with itself.
template <typename Value>
Value alongStops(const std::vector<Value>& stops, double progress) {
    const double position = progress * static_cast<double>(stops.size() - 1);
    const auto index = static_cast<std::size_t>(position);
    return mix(stops[index], stops[std::min(index + 1, stops.size() - 1)], position - std::floor(position));
}

}  // namespace

ParticleSystem::ParticleSystem(ParticleEffect effect, Random& random) : effect_(std::move(effect)), random_(random) {}

void ParticleSystem::start() {
    if (std::exchange(emitting_, true)) return;
    emittedFor_ = 0;
    due_ = 0;
}

void ParticleSystem::advance(double seconds) {
    for (Particle& particle : particles_) {
        particle.age += seconds;
    }
    // Comes before the emission, so the places of the dead are free for this step's births.
    // Erasing keeps the order, oldest first.
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifespan; });
    if (emitting_) emit(seconds);
}

void ParticleSystem::emit(double seconds) {
    // The last step is cut to what is left: with a duration of 1, 0.95 used and a step of 0.1,
    // only 0.05 still emits.
    if (effect_.duration >= 0 && emittedFor_ + seconds >= effect_.duration) {
        seconds = effect_.duration - emittedFor_;
        emitting_ = false;
    }
    emittedFor_ += seconds;
    const auto room = static_cast<double>(effect_.maxParticles - particles_.size());
    // Births beyond the room are dropped, not saved up, so no burst follows when places come free.
    due_ = std::min(due_ + seconds * effect_.emissionRate, room);
    // At a rate of 20 with 2.5 due, two are born, aged 1.5 / 20 = 0.075 and 0.5 / 20 = 0.025, and
    // 0.5 stays due.
    while (due_ >= 1) {
        due_ -= 1;
        // Born at its own moment inside the step, so that a fast stream does not come in clumps.
        const Particle particle = newParticle(due_ / effect_.emissionRate);
        // A long step can outlast a short life. This also keeps out lifespans of zero or less, by
        // which `look` would divide.
        if (particle.age < particle.lifespan) particles_.push_back(particle);
    }
}

ParticleSystem::Particle ParticleSystem::newParticle(double age) {
    const double angle = toRadians(draw(effect_.angle));
    return {.age = age,
            .lifespan = draw(effect_.lifespan),
            .origin = {draw({0, effect_.positionVariance.x}), draw({0, effect_.positionVariance.y})},
            .velocity = Point{std::cos(angle), std::sin(angle)} * draw(effect_.speed),
            .rotation = draw(effect_.rotation),
            .spin = draw(effect_.spin),
            .sizeFactor = draw({1, effect_.sizeVariance}),
            .tint = random_.pick(effect_.tints)};
}

double ParticleSystem::draw(Spread spread) {
    return spread.base + spread.variance * random_.uniform(-1, 1);
}

ParticleLook ParticleSystem::look(std::size_t index) const {
    const Particle& particle = particles_[index];
    const double age = particle.age;
    const double progress = age / particle.lifespan;
    // Constant acceleration, with y still up: a speed of 100, a gravity of -200 and an age of 0.5
    // give 50 - 25 = 25.
    const Point place = particle.origin + particle.velocity * age + effect_.gravity * (age * age / 2);
    return {.position = {place.x, -place.y},
            .rotation = -(particle.rotation + particle.spin * age),
            .width = alongStops(effect_.sizes, progress) * particle.sizeFactor,
            .color = alongStops(effect_.colors, progress) * particle.tint};
}

}  // namespace engine
