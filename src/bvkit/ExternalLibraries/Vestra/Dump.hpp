/// A readable rendering of any value of the record store.
#pragma once

#include <string>

#include "bvkit/ExternalLibraries/Vestra/Value.hpp"

namespace bvkit::vestra {

/// `label = ...`, one entry a line. A table or instance that is met again shows as the path where it was first met.
std::string dump(const Value& value, const std::string& label = "obj");

}  // namespace bvkit::vestra
