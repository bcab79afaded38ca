/// What the two programs share: their options, and how they end on an error.
#pragma once

#include <functional>
#include <optional>

#include "engine/core/Time.hpp"
#include "host/HostOptions.hpp"

namespace apps {

enum class Program { Game, Driver };

struct Options {
    host::HostOptions host;
    /// The driver's wall clock at the start, when it is given.
    std::optional<engine::Seconds> now;
};

/// Reads the command line, calls `body` and gives the exit code. A wrong option (2) or an exception (1) becomes one
/// line on standard error.
int run(Program program, int argc, char** argv, const std::function<void(const Options&)>& body);

}  // namespace apps
