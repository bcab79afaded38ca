/// Finds the fields of a saved record that are of the wrong type. Readers take such a field as absent; this reports it.
#pragma once

#include <string_view>

#include "engine/core/Json.hpp"

namespace bvkit {

class ErrorSink;

/// `shape` is an example of the record. In an object "*" stands for every other member, in an array the one element
/// for all, and null for anything; what the example lacks may be anything too. Sends one error hit at most.
void reportWrongTypes(ErrorSink& errors, std::string_view name, const engine::Json& record, const engine::Json& shape);

}  // namespace bvkit
