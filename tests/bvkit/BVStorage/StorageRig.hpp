/// The library's core on a test host, with the error hits that storage has sent.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "bvkit/BVCore/BVCore.hpp"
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

}  // namespace bvkit
