/*
 * Reads a particle effect from a JSON record. Name, texture and duration are looked up without a
 * fallback; the other values fall back to zero, false or the effect's own defaults. The emission
 * rate is worked out late because its default depends on the lifespan and the particle limit read
 * before it.
 */
#include "engine/particles/ParticleEffect.hpp"

#include <string_view>

#include <fmt/format.h>

#include "engine/core/JsonEntry.hpp"

namespace engine {
namespace {

constexpr int kMostParticles = 10000;

// Pairs a value with its variance by key: "speed" also reads "speedVariance". Either may be
// missing and is then 0.
Spread readSpread(const JsonEntry& file, const std::string& key) {
    return {file.numberOr(key, 0), file.numberOr(key + "Variance", 0)};
}

Point readPair(const JsonEntry& file, std::string_view key) {
    const auto entry = file.find(key);
    // A missing pair is a default `Point`, but one that is present must have exactly two items.
    if (!entry) return {};
    const auto items = entry->items();
    if (items.size() != 2) entry->fail("expected [x, y]");
    return {items[0].number(), items[1].number()};
}

/// A list that is left out, or empty, keeps its default.
template <typename Value>
void readList(const JsonEntry& file, std::string_view key, Value (JsonEntry::*read)() const, std::vector<Value>& list) {
    const auto items = file.itemsOf(key);
    // Clears the defaults only when there are items to replace them; without this the items would
    // be added behind the defaults.
    if (!items.empty()) list.clear();
    for (const JsonEntry& item : items) {
        list.push_back((item.*read)());
    }
}

std::size_t readMaxParticles(const JsonEntry& entry) {
    const double count = entry.number();
    // The range is checked before the conversion, which drops any fraction: 10.7 gives 10, while
    // 0.5 fails.
    if (count < 1 || count > kMostParticles) entry.fail(fmt::format("expected 1 to {}", kMostParticles));
    return static_cast<std::size_t>(count);
}

}  // namespace

ParticleEffect ParticleEffect::read(const Json& record, const std::string& fileName) {
    const JsonEntry file(record, fileName);
    // clang-format off
    file.allowOnly({"configName", "textureFileName", "duration", "maxParticles", "emissionRate", "particleLifespan",
                    "particleLifespanVariance", "positionVariance", "angle", "angleVariance", "speed", "speedVariance",
                    "gravity", "rotation", "rotationVariance", "spin", "spinVariance", "sizes", "sizeVariance",
                    "colors", "tints", "additive"});
    // clang-format on
    ParticleEffect effect{.configName = file.at("configName").text(),
                          .textureFileName = file.at("textureFileName").text(),
                          .duration = file.at("duration").number(),
                          .lifespan = readSpread(file, "particleLifespan"),
                          .positionVariance = readPair(file, "positionVariance"),
                          .angle = readSpread(file, "angle"),
                          .speed = readSpread(file, "speed"),
                          .gravity = readPair(file, "gravity"),
                          .rotation = readSpread(file, "rotation"),
                          .spin = readSpread(file, "spin"),
                          .sizeVariance = file.numberOr("sizeVariance", 0),
                          .additive = file.booleanOr("additive", false)};
    // Must precede the emission rate, whose default divides this limit.
    if (const auto count = file.find("maxParticles")) effect.maxParticles = readMaxParticles(*count);
    const double life = effect.longestLife();
    // With 100 particles and a longest life of 2, the default rate is 50. A life of 0 gives a rate
    // of 0 instead of a division by zero.
    effect.emissionRate = file.numberOr("emissionRate", life > 0 ? effect.maxParticles / life : 0);
    // These lists start out with the defaults of `ParticleEffect`, which `readList` replaces as a
    // whole, never item by item.
    readList(file, "sizes", &JsonEntry::number, effect.sizes);
    readList(file, "colors", &JsonEntry::color, effect.colors);
    readList(file, "tints", &JsonEntry::color, effect.tints);
    return effect;
}

}  // namespace engine
