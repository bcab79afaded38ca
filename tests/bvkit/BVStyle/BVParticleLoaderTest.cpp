/*
 * Checks when an emitter reports that its emission stopped and that its last particles are gone.
 * The fixture writes a particle file into a temporary folder, loads it, and notes each phase with
 * the host's time in milliseconds. A test then performs one operation a second and compares the
 * notes with times that can be worked out from the emission's duration and the longest particle
 * life.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVStyle/BVParticleLoader.hpp"
#include "engine/core/Error.hpp"
#include "support/TestHost.hpp"

namespace bvkit {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;

class BVParticleLoaderTest : public testing::Test {
protected:
    /// Its particles live for up to 1.5 s.
    engine::Ref<Emitter> emitterLasting(double duration) {
        // The doubled braces are fmt's escape for literal ones; the only placeholder is the
        // duration.
        engine::replaceFile(folder.path() / "sparks.json",
                            fmt::format(R"({{"configName": "sparks", "textureFileName": "absent.png", "duration": {},
                                            "particleLifespan": 1, "particleLifespanVariance": 0.5}})",
                                        duration));
        const auto emitter = host.stage().insert(
            BVParticleLoader::newEmitter(core, {.filePath = "sparks.json", .textureFileName = "flame.png"}));
        emitter->onEmitter.add([this](Emitter&, Emitter::Phase phase) {
            reports.push_back(fmt::format("{} {:.0f}", phase == Emitter::Phase::Stopped ? "stopped" : "ended",
                                          host.runtime().now().count()));
        });
        return emitter;
    }

    /// Does one operation each second, and then waits until all is over.
    void run(Emitter& emitter, std::initializer_list<void (Emitter::*)()> operations) {
        for (const auto operation : operations) {
            (emitter.*operation)();
            host.wait(1s);
        }
        host.wait(10s);
    }

    // The order of these members matters: the host is built from the folder's path and the core
    // from the host's runtime, and they are destroyed in reverse.
    support::TemporaryDirectory folder;
    support::TestHost host{{.resources = folder.path()}};
    BVCore core{host.runtime()};
    std::vector<std::string> reports;
};

TEST_F(BVParticleLoaderTest, ReportsTheEndOfTheEmissionCountedFromTheFirstStart) {
    // The stop at 0 s reports nothing, as nothing runs yet. The start at 1 s counts, the one at 2
    // s changes nothing: 1000 + 2000 = 3000, and the last particle dies 1500 later.
    const auto emitter = emitterLasting(2);
    run(*emitter, {&Emitter::stop, &Emitter::start, &Emitter::start});
    EXPECT_THAT(reports, ElementsAre("stopped 3000", "ended 4500"));
    EXPECT_FALSE(emitter->started());
    EXPECT_EQ(emitter->particles().count(), 0);
}

TEST_F(BVParticleLoaderTest, AStartCancelsTheWaitForTheLastParticlesAndASecondStopDoesNot) {
    // A duration of -1 emits until stopped. The start at 2 s comes before the particles of the
    // first stop would be gone at 2500, so that end is not reported. The stop at 4 s does not move
    // the end from 3000 + 1500.
    run(*emitterLasting(-1), {&Emitter::start, &Emitter::stop, &Emitter::start, &Emitter::stop, &Emitter::stop});
    EXPECT_THAT(reports, ElementsAre("stopped 1000", "stopped 3000", "ended 4500"));
}

TEST_F(BVParticleLoaderTest, APauseHoldsTheEmissionAndThenTheDyingParticles) {
    const auto emitter = emitterLasting(1.5);
    // One second is emitted before the pause and the other half after the resume at 2 s, hence
    // 2500. The pause at 3 s leaves 1 s of dying, which passes only after the resume at 14 s.
    run(*emitter, {&Emitter::start, &Emitter::pause, &Emitter::resume, &Emitter::pause});
    EXPECT_GT(emitter->particles().count(), 0);
    run(*emitter, {&Emitter::resume});
    EXPECT_EQ(emitter->particles().count(), 0);
    EXPECT_THAT(reports, ElementsAre("stopped 2500", "ended 15000"));
}

TEST_F(BVParticleLoaderTest, CompletesOnceAndIsThenRemovedUnlessKeptAlive) {
    const auto emitter = emitterLasting(1);
    int completions = 0;
    emitter->addOnCompleteToEmmiter({.callback = [&] { ++completions; }, .keepAlive = true});
    run(*emitter, {&Emitter::start});
    EXPECT_FALSE(emitter->isRemoved());
    // This registration has no callback and does not keep the emitter alive, so the second run
    // removes it. The count stays 1 because the first callback is not called again.
    emitter->addOnCompleteToEmmiter({});
    run(*emitter, {&Emitter::start});
    EXPECT_TRUE(emitter->isRemoved());
    EXPECT_EQ(completions, 1);
}

TEST_F(BVParticleLoaderTest, AMissingOrIncompleteFileIsAnErrorThatNamesIt) {
    engine::replaceFile(folder.path() / "short.json", R"({"configName": "sparks", "textureFileName": "flame.png"})");
    for (const char* file : {"absent.json", "short.json"}) {
        EXPECT_THAT([&] { BVParticleLoader::newEmitter(core, {.filePath = file}); },
                    testing::ThrowsMessage<engine::Error>(HasSubstr(file)));
    }
}

}  // namespace
}  // namespace bvkit
