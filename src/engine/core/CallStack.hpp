/// The running call stack, for warnings that must say who called.
#pragma once

#include <string>

namespace engine {

/// A heading and the innermost calls, one on each line.
std::string callStack();

}  // namespace engine
