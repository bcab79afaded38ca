/// The data behind a stand-in, which a real device would get from a server.
#pragma once

#include <string_view>

#include "engine/core/Json.hpp"

namespace engine {
class Runtime;
}

namespace host {

/// The object under `name` in the settings' "standIns", or the one in the local file that is named there. Null when
/// there is none; a file that does not hold one is also logged.
engine::Json standInData(engine::Runtime& runtime, std::string_view name);

}  // namespace host
