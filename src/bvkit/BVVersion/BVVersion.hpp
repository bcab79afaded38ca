/// Carries the stored data forward to the build's data version, and reports installs and updates.
#pragma once

#include <string>
#include <string_view>

#include "bvkit/BVVersion/BVVersionConfig.hpp"

namespace bvkit {

class BVAnalytics;
class BVCore;
struct BVBuildSettingsInfo;

inline constexpr std::string_view kBVVersionNumber = "BVVersionNumber";

class BVVersion {
public:
    BVVersion(BVCore& core, StoredData data, BVAnalytics& analytics, const BVBuildSettingsInfo& build,
              BVVersionConfig config);

    /// The step of the start-up. Gives whether the data was already versioned.
    bool init();
    /// Stops at a fixture that fails; the next start goes on from there.
    void forwardToVersion(int targetVersion);
    bool loadFixture(const Fixture& fixture);

private:
    /// Empty when the module or its function is missing.
    DataStep resolve(const Fixture& fixture);
    void setUp();
    void reportBuild(bool wasVersioned);

    BVCore& core_;
    StoredData data_;
    BVAnalytics& analytics_;
    std::string buildVersion_;
    BVVersionConfig config_;
};

}  // namespace bvkit
