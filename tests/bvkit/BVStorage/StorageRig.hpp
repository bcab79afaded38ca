/// The library's core on a test host, with the error hits that storage has sent.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToDisk.hpp"
#include "support/TestHost.hpp"

namespace bvkit {

class StorageRig : public support::TestHost {
public:
    explicit StorageRig(const support::TestOptions& options = {}) : TestHost(options) {
        core_.errors.connect([this](const std::string& text) { errorHits_.push_back(text); });
    }

    BVCore& core() { return core_; }
    std::vector<std::string> takeErrorHits() { return std::exchange(errorHits_, {}); }

private:
    std::vector<std::string> errorHits_;
    BVCore core_{runtime()};
};

/// The "step" that each of the records `names` holds after a launch of the table store over `data`; -1 for one that
/// is missing.
inline std::vector<int> stepsFound(host::Profile profile, const std::filesystem::path& data,
                                   const std::vector<std::string>& names) {
    StorageRig rig({.profile = profile, .data = data});
    BVTableToDisk store(rig.core());
    std::vector<int> steps;
    for (const std::string& name : names) {
        const std::optional<engine::Json> record = store.read(name);
        steps.push_back(record ? record->value("step", -1) : -1);
    }
    return steps;
}

}  // namespace bvkit
