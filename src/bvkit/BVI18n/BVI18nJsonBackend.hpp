/// Reads a locale's translations from its "Strings.json" among the resources.
#pragma once

#include <string>

#include "engine/core/Json.hpp"

namespace bvkit {

class BVCore;

class BVI18nJsonBackend {
public:
    explicit BVI18nJsonBackend(BVCore& core) : core_(core) {}

    /// An empty record when the file is missing or is not JSON.
    engine::Json getLocaleData(const std::string& folder, const std::string& locale) const;

private:
    BVCore& core_;
};

}  // namespace bvkit
