/*
 * Turns a JSON particle file into an emitter and times its run. `start` sets a timer for the
 * effect's duration; when it fires, or at an earlier `stop`, `endEmission` stops the particles and
 * sets a second timer for the longest particle life. That one leads to `end`, which tells the
 * listeners and runs the completions. Pausing and resuming act on timers and particles together,
 * so that the two stay in step.
 */
#include "bvkit/BVStyle/BVParticleLoader.hpp"

#include <utility>

#include <nlohmann/json.hpp>

#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToFile.hpp"
#include "engine/core/Error.hpp"

namespace bvkit {
namespace {

constexpr const char* kEmissionTimer = "emitterDuration";
constexpr const char* kLifespanTimer = "particleLifespan";

}  // namespace

Emitter::Emitter(BVCore& core, engine::ParticleEffect effect)
    : ParticleEmitter(core.runtime.loop(), core.runtime.assets(), core.runtime.random(), std::move(effect)),
      TimerControls(core.runtime.timers()) {
    // The timers' callbacks use this object, so none may be left running once it is finalized.
    onFinalize.add([this] { stopAllTimers(); });
}

void Emitter::start() {
    resumeAllTimers();
    // On a restart while the last particles die, the previous run's timer would otherwise end the
    // new run.
    stopTimer(kLifespanTimer);
    const double duration = particles().effect().duration;
    // A negative duration sets no timer, and the emission goes on until `stop`. A timer that is
    // still there was resumed above and keeps its remaining time.
    if (duration >= 0 && !hasTimer(kEmissionTimer) && !isRemoved()) {
        startTimer(kEmissionTimer, engine::Seconds(duration), [this] { endEmission(); });
    }
    started_ = true;
    ParticleEmitter::start();
}

void Emitter::stop() {
    ParticleEmitter::stop();
    // A stop lets the particles move again, so a wait for the last of them goes on too.
    if (!std::exchange(started_, false)) return resumeAllTimers();
    stopAllTimers();
    endEmission();
}

void Emitter::pause() {
    pauseAllTimers();
    ParticleEmitter::pause();
}

void Emitter::resume() {
    resumeAllTimers();
    ParticleEmitter::resume();
}

void Emitter::endEmission() {
    if (isRemoved()) return;
    // The particles count their time in whole frames, and would otherwise end a frame apart from the timer.
    ParticleEmitter::stop();
    stopTimer(kEmissionTimer);
    startTimer(kLifespanTimer, engine::Seconds(particles().effect().longestLife()), [this] { end(); });
    onEmitter.dispatch(*this, Phase::Stopped);
}

void Emitter::end() {
    // Keeps the emitter alive to the end of this call, as a callback or `removeSelf` may drop the
    // last other reference.
    const auto held = weak_from_this().lock();
    // Taken out first: a completion added by a listener or callback below waits for the next end.
    const auto completions = std::exchange(completions_, {});
    started_ = false;
    onEmitter.dispatch(*this, Phase::Ended);
    for (const Completion& completion : completions) {
        engine::call(completion.callback);
        // One completion without `keepAlive` is enough to remove the emitter; with no completions
        // it stays.
        if (!completion.keepAlive) removeSelf();
    }
}

engine::Ref<Emitter> BVParticleLoader::newEmitter(BVCore& core, const EmitterConfig& config) {
    auto record = BVTableToFile(core).read(config.filePath, config.baseDir);
    if (!record) throw engine::Error(config.filePath + ": the particle file is missing or is not JSON");
    // Replaced before the effect is read, so that `assetsPath` is put before this name too.
    if (config.textureFileName && record->is_object()) (*record)["textureFileName"] = *config.textureFileName;
    auto effect = engine::ParticleEffect::read(*record, config.filePath);
    effect.configName.insert(0, config.assetsPath);
    effect.textureFileName.insert(0, config.assetsPath);
    return std::make_shared<Emitter>(core, std::move(effect));
}

}  // namespace bvkit
