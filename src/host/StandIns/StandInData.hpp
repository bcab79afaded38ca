/// The data behind a stand-in, which a real device would get from a server.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "engine/core/Json.hpp"

namespace engine {
class Runtime;
}

namespace host {

/// The object under `name` in the settings' "standIns", or the one in the local file that is named there. Null when
/// there is none; a file that does not hold one is also logged.
engine::Json standInData(engine::Runtime& runtime, std::string_view name);

// What a stand-in keeps from run to run, in a file beside the saves. A failure is logged, or gives null or no names;
// `remember` gives whether the record is kept.
engine::Json recall(engine::Runtime& runtime, std::string_view filename);
bool remember(engine::Runtime& runtime, std::string_view filename, const engine::Json& record);
/// Logs why a stand-in's file could not keep what it was given.
void logForgotten(engine::Runtime& runtime, std::string_view cause);
std::set<std::string> recallNames(engine::Runtime& runtime, std::string_view filename);
void rememberNames(engine::Runtime& runtime, std::string_view filename, const std::set<std::string>& names);

/// How well a stand-in's server works.
enum class StandInService {
    Working,
    Failing,
    /// No request is answered.
    Silent,
};

/// What the "service" of a stand-in's data says: "failing", "silent" or nothing.
StandInService serviceOf(const engine::Json& data);

}  // namespace host
