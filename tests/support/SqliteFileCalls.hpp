/// Sends what SQLite changes in files through a recorder of the file calls, so that a power cut in a database's commit
/// is replayed as one in the files' own writing is. While it lives, every database that the process opens goes through
/// it: SQLite keeps its own reads, locks and sizes, and its writes, cuts, syncs, made and removed files, and the folder
/// syncs that it makes for a new journal, are made through `calls`, in its order. For a test on one thread: its games'
/// work off the frame runs on the frame's thread (`TestOptions::threadless`).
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
