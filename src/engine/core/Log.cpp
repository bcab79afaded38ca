/*
 * Gives a new log a sink that writes text and newline in one call.
 */
#include "engine/core/Log.hpp"

#include <cstdio>
#include <string>

namespace engine {

Log::Log()
    : sink_([](std::string_view line) {
          const std::string text = std::string(line) + '\n';
          std::fwrite(text.data(), 1, text.size(), stderr);
      }) {}

}  // namespace engine
