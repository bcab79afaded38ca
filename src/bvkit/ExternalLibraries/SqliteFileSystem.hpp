/// SQLite's file calls made through a session's `engine::FileCalls`: the one way by which the game's databases reach
/// the disk, so that what records, slows or fails those calls sees every read, write, cut, sync, made and removed file
/// of a database, in SQLite's order. SQLite keeps its own locks, on a descriptor of its own of the same file (a copy of
/// ours, so that the path is looked up once), so that another program that holds a database is seen as a lock, as is
/// another connection of this process. The syncs, folder syncs, locks and descriptors left open are those of SQLite's
/// own file system: a descriptor of a file, by whatever name, stays open while any connection of the process holds a
/// lock on that file, since closing it would let go of them all, and is closed once none does.
#pragma once

#include <memory>
#include <string>

#include "engine/core/FileCalls.hpp"

struct sqlite3_vfs;

namespace bvkit {

class SqliteFileSystem {
public:
    /// Registered under a name of its own, which a connection is opened with; as SQLite's default when `asDefault`,
    /// for every connection that names none, until it is destroyed, when the newest other default that lives is the
    /// default again. It and `calls` must outlive the connections opened through it, and are not called once those
    /// have closed.
    explicit SqliteFileSystem(engine::FileCalls& calls, bool asDefault = false);
    ~SqliteFileSystem();
    SqliteFileSystem(const SqliteFileSystem&) = delete;
    SqliteFileSystem& operator=(const SqliteFileSystem&) = delete;

    /// The name to open a connection with.
    const char* name() const { return name_.c_str(); }

    struct Vfs;

private:
    std::string name_;
    std::unique_ptr<Vfs> vfs_;
};

}  // namespace bvkit
