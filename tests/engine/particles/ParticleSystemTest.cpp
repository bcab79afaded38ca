/*
 * Reads particle effects from JSON and advances them by hand, so that positions, colours and
 * counts can be worked out on paper. Every effect starts from one small valid record, and each
 * case patches only what it is about.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Error.hpp"
#include "engine/core/Random.hpp"
#include "engine/particles/ParticleSystem.hpp"

namespace engine {
namespace {

ParticleEffect effectWith(const char* changes) {
    Json record = Json::parse(R"({"configName": "sparks", "textureFileName": "spark.png", "duration": -1,
                                  "particleLifespan": 2, "emissionRate": 4})");
    // A merge patch replaces or adds entries, and a null removes one, which is how a case below
    // makes the duration go missing.
    record.merge_patch(Json::parse(changes));
    return ParticleEffect::read(record, "sparks.json");
}

TEST(ParticleSystem, AParticleFliesFallsAndChangesOverItsLife) {
    Random random(1);
    ParticleSystem system(effectWith(R"({"angle": 90, "speed": 30, "gravity": [8, -20], "spin": 45,
        "sizes": [0, 10], "colors": ["ffffff", "ff00ff", "00000000"], "tints": ["00ffff"]})"),
                          random);
    system.start();
    // At four a second, a quarter of a second yields exactly one particle. Stopping then prevents
    // more but lets this one live on.
    system.advance(0.25);
    system.stop();
    system.advance(1);
    ASSERT_EQ(system.count(), 1);
    const ParticleLook look = system.look(0);
    // Halfway through its life, at 1 s, gravity has moved it 8 / 2 = 4 to the right. Upwards it
    // has gone 30 - 20 / 2 = 20, which is negative because y grows downwards on screen.
    EXPECT_NEAR(look.position.x, 4, 1e-9);
    EXPECT_NEAR(look.position.y, -20, 1e-9);
    EXPECT_EQ(look.rotation, -45);
    EXPECT_EQ(look.width, 5);
    // Halfway through three colours is the middle one, magenta; multiplied by the cyan tint, only
    // blue is left.
    EXPECT_EQ(look.color, (Color{0, 0, 1, 1}));
    system.advance(1);
    EXPECT_EQ(system.count(), 0);
}

TEST(ParticleSystem, EmissionKeepsToItsRateDurationAndLimit) {
    Random random(1);
    // Twelve steps of 0.125 s make 1.5 s, less than a lifespan, so 1.5 * 4 = 6 are alive. A
    // duration of 0.8 s has room for those at 0.25, 0.5 and 0.75 s.
    const std::pair<const char*, std::size_t> cases[] = {{"{}", 6},
                                                         {R"({"duration": 0.8})", 3},
                                                         {R"({"duration": 0})", 0},
                                                         {R"({"maxParticles": 5, "emissionRate": 1e30})", 5},
                                                         {R"({"particleLifespan": 0})", 0}};
    for (const auto& [changes, expected] : cases) {
        ParticleSystem system(effectWith(changes), random);
        system.start();
        for (int step = 0; step < 12; ++step) {
            system.advance(0.125);
        }
        EXPECT_EQ(system.count(), expected) << changes;
    }
}

TEST(ParticleEffect, NamesTheFileAndTheEntryOfAFault) {
    const std::pair<const char*, std::string> cases[] = {
        {R"({"duration": null})", R"("duration" is missing)"},
        {R"({"sped": 1})", R"(unknown field "sped")"},
        {R"({"gravity": [1]})", "gravity: expected [x, y]"},
        {R"({"maxParticles": -1})", "maxParticles: expected 1 to 10000"}};
    for (const auto& fault : cases) {
        EXPECT_THAT([&] { effectWith(fault.first); }, testing::ThrowsMessage<Error>("sparks.json: " + fault.second));
    }
}

}  // namespace
}  // namespace engine
