/*
 * Each frame event advances the particle system by the elapsed time unless the node is paused, and
 * drawing turns each living particle into one textured quad. Starting and stopping only switch the
 * emission; births and deaths wait for the next frame.
 */
#include "engine/particles/ParticleEmitter.hpp"

#include <utility>

#include "engine/core/Loop.hpp"
#include "engine/render/Assets.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

// The texture's name is read back from `particles_`, because `effect` has been moved from by then.
// This needs `particles_` to be declared before `texture_`.
ParticleEmitter::ParticleEmitter(Loop& loop, Assets& assets, Random& random, ParticleEffect effect)
    : particles_(std::move(effect), random), texture_(assets.image(particles_.effect().textureFileName).texture) {
    if (particles_.effect().additive) setBlend(Blend::Add);
    frames_ = loop.subscribe<FrameEvent>([this](const FrameEvent& frame) {
        if (!paused_) particles_.advance(Seconds(frame.elapsed).count());
    });
    onFinalize.add([this] { frames_.reset(); });
}

void ParticleEmitter::start() {
    paused_ = false;
    particles_.start();
}

void ParticleEmitter::stop() {
    paused_ = false;
    particles_.stop();
}

void ParticleEmitter::draw(DrawList& list, const Transform& toPixels, double alpha) const {
    constexpr Bounds kWholeTexture{0, 0, 1, 1};
    const Material material{.texture = texture_.get(), .blend = blend()};
    // One unit wide, with the texture's proportions, so one scale for both axes is enough: a
    // texture of 64 by 32 gives a ratio of 0.5.
    const Bounds unitWide = Bounds::around({}, {1, texture_->size().height / texture_->size().width});
    const Color tint = fillAt(alpha);
    for (std::size_t index = 0; index < particles_.count(); ++index) {
        const ParticleLook look = particles_.look(index);
        const Transform placed = Transform::of(look.position, look.rotation, look.width, look.width);
        list.addQuad(material, toPixels * placed, unitWide, kWholeTexture, look.color * tint);
    }
}

}  // namespace engine
