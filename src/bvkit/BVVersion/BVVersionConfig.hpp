/// The version of a game's stored data, and the steps that carry older data forward to it.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace bvkit {

class BVSettingsFile;
class BVTableToDisk;

struct StoredData {
    BVSettingsFile& settings;
    BVTableToDisk& tables;
};

/// Gives whether it succeeded.
using DataStep = std::function<bool(const StoredData&)>;

/// A module of the loader that holds steps by name.
using DataStepModule = std::map<std::string, DataStep, std::less<>>;

struct NamedDataStep {
    std::string module;
    std::string function;
};

using Fixture = std::variant<DataStep, NamedDataStep>;

struct BVVersionConfig {
    int version = 1;
    /// The entry under n takes the data from version n - 1 to n; a version may need none.
    std::map<int, Fixture> fixtures;
    /// For a fresh installation, in place of the fixtures.
    std::vector<Fixture> initialSetup;
};

}  // namespace bvkit
