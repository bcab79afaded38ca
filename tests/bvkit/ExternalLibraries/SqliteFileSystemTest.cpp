#include <array>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bvkit/ExternalLibraries/Sqlite.hpp"
#include "bvkit/ExternalLibraries/SqliteFileSystem.hpp"
#include "support/FaultyCalls.hpp"
#include "support/Folders.hpp"
#include "support/Process.hpp"

namespace bvkit {
namespace {

namespace fs = std::filesystem;
using support::FileCall;

using Seen = std::set<std::pair<FileCall, fs::path>>;

/// The system's calls, each of which is seen.
class SeenCalls : public support::FaultyCalls {
public:
    SeenCalls()
        : FaultyCalls([this](FileCall call, const fs::path& path) {
              seen.emplace(call, path);
              return 0;
          }) {}

    Seen seen;
};

int countOf(SqliteConnection& database) {
    const auto row = database.query("SELECT count(*) AS rows FROM t").next();
    return static_cast<int>(numberIn(row.value(), "rows").value_or(-1));
}

TEST(SqliteFileSystem, EveryCallOnADatabaseAndItsJournalGoesThroughTheFileCallsAndNoOtherConnectionsCalls) {
    const support::TemporaryDirectory folder;
    const fs::path file = folder.path() / "records.db";
    const fs::path journal = folder.path() / "records.db-journal";
    SeenCalls calls;
    {
        SqliteConnection database(file, &calls);
        database.execute("CREATE TABLE t (a)");
        database.execute("INSERT INTO t VALUES (1)");
        database.execute("PRAGMA journal_mode = TRUNCATE");
        database.execute("INSERT INTO t VALUES (2)");
    }
    SqliteConnection reread(file, &calls);
    EXPECT_EQ(countOf(reread), 2);
    const Seen expected = {
        {FileCall::OpenToWrite, file}, {FileCall::ReadAt, file},      {FileCall::WriteAt, file},
        {FileCall::SyncData, file},    {FileCall::Status, file},      {FileCall::OpenToWrite, journal},
        {FileCall::WriteAt, journal},  {FileCall::SyncData, journal}, {FileCall::Remove, journal},
        {FileCall::Truncate, journal}, {FileCall::Close, file},       {FileCall::SyncFolder, folder.path()}};
    for (const auto& call : expected) {
        EXPECT_TRUE(calls.seen.contains(call)) << support::nameOf(call.first) << " " << call.second;
    }

    calls.seen.clear();
    SqliteConnection own(folder.path() / "own.db");
    own.execute("CREATE TABLE t (a)");
    own.execute("INSERT INTO t VALUES (1)");
    EXPECT_THAT(calls.seen, testing::IsEmpty());
}

struct Failure {
    const char* name;
    FileCall call;
    int error;
    int code;
};

class SqliteFileSystemFailure : public testing::TestWithParam<Failure> {};

// A disk that fails a call fails the statement, as SQLite's own calls would, and leaves the database as it was.
TEST_P(SqliteFileSystemFailure, FailsTheStatementAndLeavesTheDatabaseAsItWas) {
    const Failure failure = GetParam();
    const support::TemporaryDirectory folder;
    const fs::path file = folder.path() / "records.db";
    bool failing = false;
    support::FaultyCalls calls(
        [&](FileCall call, const fs::path& /*path*/) { return failing && call == failure.call ? failure.error : 0; });
    SqliteConnection database(file, &calls);
    database.execute("CREATE TABLE t (a)");
    database.execute("INSERT INTO t VALUES (1)");
    failing = true;
    const auto insert = [&] {
        // A read would be answered from the pages that the connection holds.
        SqliteConnection again(file, &calls);
        again.execute("INSERT INTO t VALUES (2)");
    };
    try {
        insert();
        ADD_FAILURE() << "the statement succeeded";
    } catch (const SqliteError& error) {
        EXPECT_EQ(error.code(), failure.code);
    }
    failing = false;
    SqliteConnection after(file, &calls);
    EXPECT_EQ(countOf(after), 1);
    after.checkIntegrity();
}

INSTANTIATE_TEST_SUITE_P(Calls, SqliteFileSystemFailure,
                         testing::Values(Failure{"readIO", FileCall::ReadAt, EIO, SQLITE_IOERR},
                                         Failure{"writeIO", FileCall::WriteAt, EIO, SQLITE_IOERR},
                                         Failure{"writeFull", FileCall::WriteAt, ENOSPC, SQLITE_FULL},
                                         Failure{"syncIO", FileCall::SyncData, EIO, SQLITE_IOERR},
                                         // As SQLite's own calls do, a file that cannot be opened to be written
                                         // is opened to be read.
                                         Failure{"openIO", FileCall::OpenToWrite, EIO, SQLITE_READONLY}),
                         [](const auto& failure) { return failure.param.name; });

/// The system's calls, but for writes, which take nothing and leave `errno` as it was.
class NoRoom final : public engine::FileCalls {
public:
    ssize_t writeAt(int /*descriptor*/, const void* /*data*/, std::size_t /*size*/, off_t /*offset*/) override {
        return taking ? 0 : -1;
    }
    bool taking = false;
};

// A write that takes nothing finds the disk full, as SQLite's own calls take it, whatever an earlier call left in
// `errno`.
TEST(SqliteFileSystem, AWriteThatTakesNothingFindsTheDiskFull) {
    const support::TemporaryDirectory folder;
    const fs::path file = folder.path() / "records.db";
    SqliteConnection(file).execute("CREATE TABLE t (a)");
    NoRoom calls;
    SqliteConnection database(file, &calls);
    calls.taking = true;
    errno = EIO;
    try {
        database.execute("INSERT INTO t VALUES (1)");
        ADD_FAILURE() << "the statement succeeded";
    } catch (const SqliteError& error) {
        EXPECT_EQ(error.code(), SQLITE_FULL);
    }
}

// Whichever of two defaults ends first, the other stays the default while it lives, and SQLite's own is the default
// again once both have ended.
TEST(SqliteFileSystem, ADefaultStaysTheDefaultWhileItLives) {
    const std::string before = sqlite3_vfs_find(nullptr)->zName;
    for (const bool firstEndsFirst : {true, false}) {
        SeenCalls calls;
        auto first = std::make_unique<SqliteFileSystem>(calls, true);
        auto second = std::make_unique<SqliteFileSystem>(calls, true);
        const std::string secondName = second->name();
        EXPECT_EQ(sqlite3_vfs_find(nullptr)->zName, secondName);
        if (firstEndsFirst) {
            first.reset();
            EXPECT_EQ(sqlite3_vfs_find(nullptr)->zName, secondName);
        } else {
            const std::string firstName = first->name();
            second.reset();
            EXPECT_EQ(sqlite3_vfs_find(nullptr)->zName, firstName);
        }
        first.reset();
        second.reset();
        EXPECT_EQ(sqlite3_vfs_find(nullptr)->zName, before);
    }
}

/// Another program, on SQLite's own calls, which runs `statement` on `file` and holds what it took until it is
/// destroyed.
class OtherProgram {
public:
    OtherProgram(const fs::path& file, const char* statement) {
        EXPECT_TRUE(support::awaitOneThread());
        EXPECT_EQ(pipe(told_.data()), 0);
        EXPECT_EQ(pipe(release_.data()), 0);
        pid_ = fork();
        if (pid_ != 0) return;
        sqlite3* database = nullptr;
        int code = sqlite3_open(file.c_str(), &database);
        if (code == SQLITE_OK) code = sqlite3_exec(database, statement, nullptr, nullptr, nullptr);
        const char result = static_cast<char>(code);
        char byte = 0;
        if (::write(told_[1], &result, 1) != 1 || ::read(release_[0], &byte, 1) < 0) _exit(1);
        _exit(0);
    }
    ~OtherProgram() {
        const char byte = 0;
        EXPECT_EQ(::write(release_[1], &byte, 1), 1);
        waitpid(pid_, nullptr, 0);
        for (const int end : {told_[0], told_[1], release_[0], release_[1]}) {
            close(end);
        }
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    /// The statement's result code.
    int code() {
        char result = -1;
        EXPECT_EQ(::read(told_[0], &result, 1), 1);
        return result;
    }

private:
    std::array<int, 2> told_{};
    std::array<int, 2> release_{};
    pid_t pid_ = -1;
};

/// Whether another program finds the byte that SQLite locks for a writer taken, as SQLite would look at it. The program
/// asks the system alone: SQLite in a child of this process would know this one's locks by its own bookkeeping.
bool anotherProgramFindsAWriter(const fs::path& file) {
    constexpr off_t kReservedByte = 0x40000001;
    EXPECT_TRUE(support::awaitOneThread());
    const pid_t child = fork();
    if (child == 0) {
        const int descriptor = ::open(file.c_str(), O_RDONLY);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = kReservedByte;
        lock.l_len = 1;
        if (descriptor < 0 || fcntl(descriptor, F_GETLK, &lock) != 0) _exit(2);
        _exit(lock.l_type == F_UNLCK ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) < 2);
    return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

bool isLocked(SqliteConnection& database, const char* statement) {
    try {
        database.execute(statement);
        return false;
    } catch (const SqliteError& error) {
        return error.isLocked();
    }
}

// SQLite's locks stay its own: another program that holds a database is seen as a lock, and sees the lock of a writer
// here, however many other connections of this process, through other calls, open and close the same file meanwhile.
TEST(SqliteFileSystem, LocksAreSeenBetweenProgramsWhicheverConnectionsOfThisOneComeAndGo) {
    const support::TemporaryDirectory folder;
    const fs::path file = folder.path() / "records.db";
    SeenCalls calls;
    SqliteConnection(file, &calls).execute("CREATE TABLE t (a)");
    {
        OtherProgram holder(file, "BEGIN EXCLUSIVE");
        ASSERT_EQ(holder.code(), SQLITE_OK);
        SqliteConnection database(file, &calls);
        EXPECT_TRUE(isLocked(database, "SELECT * FROM t"));
    }

    SqliteConnection writer(file, &calls);
    writer.execute("BEGIN IMMEDIATE");
    writer.execute("INSERT INTO t VALUES (1)");
    ASSERT_TRUE(anotherProgramFindsAWriter(file));
    for (int other = 0; other < 2; ++other) {
        SeenCalls otherCalls;
        SqliteConnection reader(file, &otherCalls);
        EXPECT_TRUE(isLocked(reader, "BEGIN IMMEDIATE"));
        EXPECT_EQ(countOf(reader), 0);
    }
    EXPECT_TRUE(anotherProgramFindsAWriter(file));
    writer.execute("COMMIT");
    EXPECT_FALSE(anotherProgramFindsAWriter(file));
    EXPECT_EQ(countOf(writer), 1);
}

}  // namespace
}  // namespace bvkit
