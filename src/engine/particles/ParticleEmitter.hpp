/// A node that runs a particle effect and draws its particles around its own origin.
#pragma once

#include <memory>
#include <optional>

#include "engine/core/Subscription.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/scene/Drawable.hpp"

namespace engine {

class Assets;
class Loop;

class ParticleEmitter : public Drawable {
public:
    /// Emits nothing until started. Throws when the effect's texture is missing.
    ParticleEmitter(Loop& loop, Assets& assets, Random& random, ParticleEffect effect);

    // Starting and stopping also end a pause.
    virtual void start();
    virtual void stop();
    /// Freezes the particles and the emission.
    virtual void pause() { paused_ = true; }
    virtual void resume() { paused_ = false; }

    const ParticleSystem& particles() const { return particles_; }

    /// Particles take no room and no touches.
    std::optional<Bounds> localBounds() const override { return std::nullopt; }

protected:
    void draw(DrawList& list, const Transform& toPixels, double alpha) const override;

private:
    ParticleSystem particles_;
    std::shared_ptr<const Texture> texture_;
    bool paused_ = false;
    Subscription frames_;
};

}  // namespace engine
