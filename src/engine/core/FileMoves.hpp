/// The moves that files are made way for and kept aside with, made through the file calls. Each gives the system's
/// error as a code: none when it succeeds.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/core/FileCalls.hpp"

namespace engine {

/// Added to the name under which something unreadable is kept when it has to make way.
inline constexpr std::string_view kBadSuffix = ".bad";
/// How many kept copies of one file there are at most: a second damage does not erase the copy of the first.
inline constexpr int kKeptCopies = 5;

/// The name of a kept copy of `name`, newest first: "name.bad", then "name.bad.2" up to `kKeptCopies`.
std::string keptCopyName(std::string_view name, int generation);

std::error_code renameFile(FileCalls& calls, const std::filesystem::path& from, const std::filesystem::path& to);
std::error_code removeFile(FileCalls& calls, const std::filesystem::path& path);

/// Moves the kept copies of `file` one generation on, to make room for a newer one; the oldest is dropped. It stops at
/// the first that cannot be moved, so that no newer copy ever replaces one that could not make room.
std::error_code shiftKeptCopies(FileCalls& calls, const std::filesystem::path& file);

/// Moves `from` in as the newest kept copy of `file`, once the older ones have made room; nothing is moved when they
/// cannot.
std::error_code keepAsNewestCopy(FileCalls& calls, const std::filesystem::path& from,
                                 const std::filesystem::path& file);

/// Clears `place` for a file that holds nothing of its own (one being written, a journal): whatever stands there is
/// removed, but a folder with something in it is moved aside as the newest kept copy. Gives whether it is clear.
bool makeWay(FileCalls& calls, const std::filesystem::path& place);

/// Copies the file's bytes to `to`, which is replaced, and syncs them there.
std::error_code copyFile(FileCalls& calls, const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace engine
