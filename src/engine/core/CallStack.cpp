/*
 * Captures at most nine return addresses, starting in this function itself, and formats their
 * symbol names.
 */
#include "engine/core/CallStack.hpp"

#include <array>
#include <cstdlib>
#include <memory>
#include <span>

#include <execinfo.h>
#include <fmt/format.h>

namespace engine {

std::string callStack() {
    constexpr int kFrames = 9;
    std::array<void*, kFrames> frames{};
    const int count = backtrace(frames.data(), kFrames);
    // One allocated block holds the array and its strings, so a single free releases both; when it
    // is null, only the heading is printed.
    const std::unique_ptr<char*, void (*)(void*)> names(backtrace_symbols(frames.data(), count), std::free);
    return fmt::format("call stack:\n\t{}", fmt::join(std::span(names.get(), names ? count : 0), "\n\t"));
}

}  // namespace engine
