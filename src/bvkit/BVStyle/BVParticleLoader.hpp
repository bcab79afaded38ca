/// Builds a particle emitter from its parameter file. The emitter knows whether it runs, and reports the end of its
/// emission and the death of its last particle.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bvkit/BVCore/BVTimer.hpp"
#include "engine/core/Files.hpp"
#include "engine/particles/ParticleEmitter.hpp"

namespace bvkit {

class BVCore;

struct EmitterConfig {
    std::string filePath;
    engine::Directory baseDir = engine::Directory::Resources;
    /// Put before the effect's name and its texture's file name.
    std::string assetsPath = "assets/Particles/";
    /// In place of the file's own.
    std::optional<std::string> textureFileName;
};

class Emitter final : public engine::ParticleEmitter, public TimerControls {
public:
    enum class Phase {
        /// The emission is over.
        Stopped,
        /// No particle is left.
        Ended,
    };

    struct Completion {
        engine::Callback callback;
        /// Leaves the emitter on the display.
        bool keepAlive = false;
    };

    Emitter(BVCore& core, engine::ParticleEffect effect);

    void start() override;
    void stop() override;
    void pause() override;
    void resume() override;

    /// From a start until a stop or the death of the last particle.
    bool started() const { return started_; }

    /// At the next `Phase::Ended`: calls back, and removes the emitter.
    void addOnCompleteToEmmiter(Completion completion) { completions_.push_back(std::move(completion)); }

    engine::Listeners<void(Emitter&, Phase)> onEmitter;

private:
    void endEmission();
    void end();

    bool started_ = false;
    std::vector<Completion> completions_;
};

namespace BVParticleLoader {

/// It emits nothing until started. A missing or malformed file is an `Error` that names it.
engine::Ref<Emitter> newEmitter(BVCore& core, const EmitterConfig& config);

}  // namespace BVParticleLoader

}  // namespace bvkit
