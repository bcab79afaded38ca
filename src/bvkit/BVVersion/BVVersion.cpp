/*
 * Brings stored data up to the configured version at start-up and then reports the build to
 * analytics. `init` chooses by the stored version number: data that has one runs through the
 * fixtures, data without one gets the initial setup. Steps given by name are looked up in the
 * loader only when they are needed. The data version and the logged build version are separate
 * settings, so a new build is reported even if the data stays as it is.
 */
#include "bvkit/BVVersion/BVVersion.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "bvkit/BVAnalytics/BVAnalytics.hpp"
#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVStorage/BVBuildSettingsInfo.hpp"
#include "bvkit/BVStorage/BVSettingsFile.hpp"

namespace bvkit {
namespace {

constexpr std::string_view kLoggedVersion = "kLoggedVersion";

}  // namespace

BVVersion::BVVersion(BVCore& core, StoredData data, BVAnalytics& analytics, const BVBuildSettingsInfo& build,
                     BVVersionConfig config)
    : core_(core),
      data_(data),
      analytics_(analytics),
      buildVersion_(build.version.value_or("Unknown")),
      config_(std::move(config)) {}

bool BVVersion::init() {
    // Read before anything else, since `setUp` writes the number and would make a fresh
    // installation look like an old one.
    const bool wasVersioned = data_.settings.readNumber(kBVVersionNumber).has_value();
    if (wasVersioned) {
        forwardToVersion(config_.version);
    } else {
        setUp();
    }
    reportBuild(wasVersioned);
    return wasVersioned;
}

void BVVersion::forwardToVersion(int targetVersion) {
    const double stored = data_.settings.readNumber(kBVVersionNumber, 0);
    if (targetVersion < stored) {
        core_.print("WARNING : BVVersion : forwardToVersion - update version is older that current version!");
        return;
    }
    // A damaged number far below 0 must not be counted up from.
    for (int next = static_cast<int>(std::max(stored, 0.0)) + 1; next <= targetVersion; ++next) {
        const auto fixture = config_.fixtures.find(next);
        if (fixture != config_.fixtures.end() && !loadFixture(fixture->second)) {
            core_.print(fmt::format(
                "WARNING : BVVersion : forwardToVersion - failed when running fixture #{}! (current version: {})", next,
                next - 1));
            return;
        }
        // Written after each version, not once at the end: if fixture 4 fails, 3 is already stored
        // and fixture 3 does not run again.
        data_.settings.write(kBVVersionNumber, next);
    }
}

bool BVVersion::loadFixture(const Fixture& fixture) {
    // An empty step means the name was not found, which throws; a step that returns false only
    // stops the forwarding.
    if (const DataStep step = resolve(fixture)) return step(data_);
    const auto* named = std::get_if<NamedDataStep>(&fixture);
    throw engine::Error(
        fmt::format("ERROR : BVVersion : loadFixture - load method {} not found!", named ? named->function : "nil"));
}

DataStep BVVersion::resolve(const Fixture& fixture) {
    const auto* named = std::get_if<NamedDataStep>(&fixture);
    if (!named) return std::get<DataStep>(fixture);
    const auto* steps = core_.loader.require<DataStepModule>(named->module);
    return steps && steps->contains(named->function) ? steps->at(named->function) : nullptr;
}

void BVVersion::setUp() {
    for (const Fixture& fixture : config_.initialSetup) {
        engine::call(resolve(fixture), data_);
    }
    data_.settings.write(kBVVersionNumber, config_.version);
}

void BVVersion::reportBuild(bool wasVersioned) {
    const std::optional<std::string> logged = data_.settings.readText(kLoggedVersion);
    // An absent entry equals no version, so the first start gets past this line.
    if (logged == buildVersion_) return;
    analytics_.sendEventHit("BV-General", logged || wasVersioned ? "Update" : "Install", buildVersion_);
    data_.settings.write(kLoggedVersion, buildVersion_);
}

}  // namespace bvkit
