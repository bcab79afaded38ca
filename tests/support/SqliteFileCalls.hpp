/// Sends SQLite's file calls through a recorder of the file calls, so that a power cut in a database's commit is
/// replayed as one in the files' own writing is, and a failing disk can fail any of them. While it lives, every
/// database that the process opens goes through it: SQLite keeps its own locks, and its reads, sizes, looks for a
/// journal, writes, cuts, syncs, made and removed files, and the folder syncs that it makes for a new journal, are made
/// through `calls`, in its order. Its games' work off the frame may run on a thread of its own.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FileCalls.hpp"

namespace support {

class SqliteFileCalls {
public:
    explicit SqliteFileCalls(engine::FileCalls& calls);
    ~SqliteFileCalls();
    SqliteFileCalls(const SqliteFileCalls&) = delete;
    SqliteFileCalls& operator=(const SqliteFileCalls&) = delete;

    struct Vfs;

private:
    std::unique_ptr<Vfs> vfs_;
};

/// The databases in `folder` that SQLite, once it has rolled back what their journals left, finds malformed, each with
/// why.
std::vector<std::string> malformedDatabases(const std::filesystem::path& folder);

}  // namespace support
