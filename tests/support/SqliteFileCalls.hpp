/// SQLite's file calls, for the databases that a test opens of its own, through the file calls that it records or
/// fails, as the game's connections go through the session's: while it lives, every connection that names no file calls
/// of its own goes through `calls`, so that a test's own reads of a database meet the same disk as the game's.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "bvkit/ExternalLibraries/SqliteFileSystem.hpp"
#include "engine/core/FileCalls.hpp"

namespace support {

class SqliteFileCalls {
public:
    explicit SqliteFileCalls(engine::FileCalls& calls) : fileSystem_(calls, true) {}

private:
    bvkit::SqliteFileSystem fileSystem_;
};

/// The databases in `folder` that SQLite, once it has rolled back what their journals left, finds malformed, each with
/// why.
std::vector<std::string> malformedDatabases(const std::filesystem::path& folder);

}  // namespace support
