// The same transactions, through SQLite's own file system and through ours, make the same syncs of files and of
// folders, leave the same locks for another program to find and the same descriptors open.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bvkit/ExternalLibraries/SqliteFileSystem.hpp"
#include "engine/core/FileCalls.hpp"
#include "support/Folders.hpp"
#include "support/Process.hpp"

namespace bvkit {
namespace {

namespace fs = std::filesystem;

/// What a run of transactions did, as seen from outside.
struct Outcome {
    /// Each step's result code.
    std::vector<int> codes;
    /// What another program found locked, at each look: see `locksSeen`.
    std::vector<std::string> locks;
    int syncs = 0;
    int folderSyncs = 0;
    /// How many more descriptors the process held at the end than at the mark.
    int descriptorsLeft = 0;

    bool operator==(const Outcome&) const = default;
};

[[maybe_unused]] void PrintTo(const Outcome& outcome, std::ostream* out) {
    *out << fmt::format("codes {}, locks {}, {} syncs, {} folder syncs, {} descriptors left", outcome.codes,
                        outcome.locks, outcome.syncs, outcome.folderSyncs, outcome.descriptorsLeft);
}

/// SQLite's own file system, under a name of its own, with its syncs counted: a sync of a file is its file's, a sync
/// of a folder opens the folder, which SQLite does for nothing else.
struct CountedOwn {
    static inline std::atomic<int> syncs = 0;
    static inline std::atomic<int> folderSyncs = 0;
    static inline sqlite3_vfs vfs{};
    /// SQLite's methods of a kind of file, and the same with their syncs counted.
    static inline std::map<const sqlite3_io_methods*, sqlite3_io_methods> counted;
    static inline sqlite3_syscall_ptr openFolder = nullptr;

    static const char* name() {
        static const bool registered = [] {
            sqlite3_vfs* unix = sqlite3_vfs_find("unix");
            vfs = *unix;
            vfs.zName = "counted-unix";
            vfs.xOpen = &open;
            openFolder = unix->xGetSystemCall(unix, "openDirectory");
            return openFolder != nullptr &&
                   unix->xSetSystemCall(unix, "openDirectory",
                                        reinterpret_cast<sqlite3_syscall_ptr>(&openFolderCounted)) == SQLITE_OK &&
                   sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
        }();
        EXPECT_TRUE(registered);
        return vfs.zName;
    }

    static int openFolderCounted(const char* path, int* descriptor) {
        ++folderSyncs;
        return reinterpret_cast<int (*)(const char*, int*)>(openFolder)(path, descriptor);
    }

    static int sync(sqlite3_file* file, int flags) {
        ++syncs;
        for (const auto& [own, same] : counted) {
            if (&same == file->pMethods) return own->xSync(file, flags);
        }
        return SQLITE_INTERNAL;
    }

    static int open(sqlite3_vfs* /*vfs*/, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        sqlite3_vfs* unix = sqlite3_vfs_find("unix");
        const int code = unix->xOpen(unix, name, file, flags, outFlags);
        if (code != SQLITE_OK || file->pMethods == nullptr) return code;
        auto [found, made] = counted.try_emplace(file->pMethods, *file->pMethods);
        if (made) found->second.xSync = &sync;
        file->pMethods = &found->second;
        return code;
    }
};

/// The system's calls, with their syncs counted.
class CountedCalls final : public engine::FileCalls {
public:
    int syncData(int descriptor) override {
        ++syncs;
        return engine::FileCalls::syncData(descriptor);
    }
    int syncFolder(const fs::path& folder) override {
        ++folderSyncs;
        return engine::FileCalls::syncFolder(folder);
    }

    int syncs = 0;
    int folderSyncs = 0;
};

int openDescriptors() {
    return static_cast<int>(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

/// What another program finds locked of the bytes by which SQLite locks a database: "pending", "reserved", and of
/// the readers' bytes "shared" or "exclusive", or "none". It asks the system alone: SQLite in a child of this process
/// would know this one's locks by its own bookkeeping.
std::string locksSeen(const fs::path& file) {
    constexpr off_t kPending = 0x40000000;
    EXPECT_TRUE(support::awaitOneThread());
    const pid_t child = fork();
    if (child == 0) {
        const int descriptor = ::open(file.c_str(), O_RDONLY);
        const auto held = [descriptor](off_t start, off_t length) {
            struct flock lock {};
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            lock.l_start = start;
            lock.l_len = length;
            if (fcntl(descriptor, F_GETLK, &lock) != 0) _exit(64);
            return lock.l_type;
        };
        if (descriptor < 0) _exit(64);
        const short readers = held(kPending + 2, 510);
        _exit((held(kPending, 1) != F_UNLCK ? 1 : 0) | (held(kPending + 1, 1) != F_UNLCK ? 2 : 0) |
              (readers == F_RDLCK ? 4 : 0) | (readers == F_WRLCK ? 8 : 0));
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) >= 64) return "unseen";
    std::vector<std::string> names;
    const int seen = WEXITSTATUS(status);
    for (const auto& [bit, name] : {std::pair{1, "pending"}, {2, "reserved"}, {4, "shared"}, {8, "exclusive"}}) {
        if ((seen & bit) != 0) names.emplace_back(name);
    }
    return names.empty() ? "none" : fmt::format("{}", fmt::join(names, "+"));
}

/// One run of transactions in a folder of its own, through one file system.
class Trial {
public:
    /// `descriptorsPerFile`: how many descriptors the file system holds for an open file.
    Trial(const char* fileSystem, int descriptorsPerFile)
        : fileSystem_(fileSystem), descriptorsPerFile_(descriptorsPerFile) {}

    fs::path path(const char* name) const { return folder_.path() / name; }

    sqlite3* open(const char* name) {
        sqlite3* database = nullptr;
        const int code =
            sqlite3_open_v2(path(name).c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, fileSystem_);
        outcome.codes.push_back(code);
        if (code == SQLITE_OK) return database;
        sqlite3_close(database);
        return nullptr;
    }

    /// An open when the system has a descriptor for every one that the file system takes but the last.
    void openWithADescriptorTooFew(const char* name) {
        const int lowest = dup(0);
        ::close(lowest);
        rlimit before{};
        ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &before), 0);
        rlimit fewer = before;
        fewer.rlim_cur = static_cast<rlim_t>(lowest + descriptorsPerFile_ - 1);
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &fewer), 0);
        sqlite3* database = open(name);
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &before), 0);
        sqlite3_close(database);
    }

    void execute(sqlite3* database, const char* sql) {
        outcome.codes.push_back(sqlite3_exec(database, sql, nullptr, nullptr, nullptr));
    }

    void close(sqlite3* database) { outcome.codes.push_back(sqlite3_close(database)); }

    void look(const char* name) { outcome.locks.push_back(locksSeen(path(name))); }

    void mark() { marked_ = openDescriptors(); }

    void end() { outcome.descriptorsLeft = openDescriptors() - marked_; }

    Outcome outcome;

private:
    support::TemporaryDirectory folder_;
    const char* fileSystem_;
    int descriptorsPerFile_;
    int marked_ = 0;
};

/// A journal that a program left when it was killed in the middle of a commit, with part of the commit written.
void leaveAHotJournal(const fs::path& file) {
    ASSERT_TRUE(support::awaitOneThread());
    const pid_t child = fork();
    if (child == 0) {
        sqlite3* database = nullptr;
        sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, "unix");
        const int code = sqlite3_exec(database,
                                      "CREATE TABLE t (a); INSERT INTO t VALUES (1); PRAGMA cache_size = 2; BEGIN; "
                                      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                                      "INSERT INTO t SELECT randomblob(500) FROM n;",
                                      nullptr, nullptr, nullptr);
        _exit(code == SQLITE_OK ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(fs::file_size(fs::path(file) += "-journal") > 0);
}

constexpr const char* kManyRows =
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
    "INSERT INTO t SELECT randomblob(500) FROM n";

struct Transactions {
    const char* name;
    std::function<void(Trial&)> run;
};

const Transactions kTransactions[] = {
    {"Commit",
     [](Trial& run) {
         sqlite3* database = run.open("a.db");
         run.execute(database, "CREATE TABLE t (a)");
         run.execute(database, "INSERT INTO t VALUES (1)");
         run.execute(database, kManyRows);
         // The journal stays between commits, emptied or kept.
         run.execute(database, "PRAGMA journal_mode = TRUNCATE");
         run.execute(database, "INSERT INTO t VALUES (2)");
         run.execute(database, "INSERT INTO t VALUES (3)");
         run.execute(database, "PRAGMA journal_mode = PERSIST");
         run.execute(database, "INSERT INTO t VALUES (4)");
         run.execute(database, "INSERT INTO t VALUES (5)");
         run.close(database);
     }},
    {"Rollback",
     [](Trial& run) {
         sqlite3* database = run.open("a.db");
         run.execute(database, "CREATE TABLE t (a); PRAGMA cache_size = 2");
         run.execute(database, "BEGIN; INSERT INTO t VALUES (1)");
         run.look("a.db");
         run.execute(database, "ROLLBACK");
         // Spilled to the database before it is rolled back.
         run.execute(database, "BEGIN");
         run.execute(database, kManyRows);
         run.look("a.db");
         run.execute(database, "ROLLBACK");
         run.look("a.db");
         run.close(database);
     }},
    {"HotJournalAtOpen",
     [](Trial& run) {
         leaveAHotJournal(run.path("a.db"));
         sqlite3* database = run.open("a.db");
         run.execute(database, "SELECT count(*) FROM t");
         run.execute(database, "INSERT INTO t VALUES (2)");
         run.close(database);
         // What a kill just after a journal was made leaves.
         std::ofstream(run.path("a.db-journal")).close();
         database = run.open("a.db");
         run.execute(database, "INSERT INTO t VALUES (3)");
         run.close(database);
     }},
    {"FailedOpen",
     [](Trial& run) {
         sqlite3* writer = run.open("a.db");
         run.execute(writer, "CREATE TABLE t (a)");
         run.execute(writer, "BEGIN IMMEDIATE; INSERT INTO t VALUES (1)");
         run.look("a.db");
         run.openWithADescriptorTooFew("a.db");
         run.look("a.db");
         run.execute(writer, "COMMIT");
         run.look("a.db");
         run.close(writer);
     }},
    {"TwoConnections",
     [](Trial& run) {
         sqlite3* held = run.open("a.db");
         run.execute(held, "CREATE TABLE t (a)");
         run.mark();
         for (int commit = 0; commit < 30; ++commit) {
             sqlite3* other = run.open("a.db");
             run.execute(other, "INSERT INTO t VALUES (1)");
             run.close(other);
         }
         run.end();
         run.execute(held, "BEGIN IMMEDIATE; INSERT INTO t VALUES (2)");
         for (int refused = 0; refused < 3; ++refused) {
             sqlite3* other = run.open("a.db");
             run.execute(other, "BEGIN IMMEDIATE");
             run.execute(other, "SELECT count(*) FROM t");
             run.close(other);
             run.look("a.db");
         }
         run.execute(held, "COMMIT");
         run.look("a.db");
         run.close(held);
     }},
    {"SecondName",
     [](Trial& run) {
         sqlite3* first = run.open("a.db");
         run.execute(first, "CREATE TABLE t (a)");
         fs::create_hard_link(run.path("a.db"), run.path("b.db"));
         sqlite3* second = run.open("b.db");
         run.execute(second, "BEGIN; SELECT count(*) FROM t");
         run.close(first);
         run.look("a.db");
         run.execute(second, "COMMIT");
         run.look("a.db");
         run.close(second);
     }},
    {"Attach",
     [](Trial& run) {
         sqlite3* database = run.open("a.db");
         run.execute(database, fmt::format("CREATE TABLE t (a); ATTACH '{}' AS b; CREATE TABLE b.t (a)",
                                           run.path("b.db").string())
                                   .c_str());
         run.execute(database, "BEGIN; INSERT INTO t VALUES (1); INSERT INTO b.t VALUES (1)");
         run.look("a.db");
         run.look("b.db");
         run.execute(database, "COMMIT");
         run.execute(database, "BEGIN; INSERT INTO t VALUES (2); INSERT INTO b.t VALUES (2); ROLLBACK");
         run.close(database);
         run.look("a.db");
     }},
};

class SqliteFileSystemLikeSqlitesOwn : public testing::TestWithParam<Transactions> {};

TEST_P(SqliteFileSystemLikeSqlitesOwn, SyncsLocksAndDescriptorsAreTheSame) {
    const Transactions& transactions = GetParam();
    const int before = openDescriptors();

    Trial own(CountedOwn::name(), 1);
    CountedOwn::syncs = 0;
    CountedOwn::folderSyncs = 0;
    transactions.run(own);
    own.outcome.syncs = CountedOwn::syncs;
    own.outcome.folderSyncs = CountedOwn::folderSyncs;

    CountedCalls calls;
    const SqliteFileSystem fileSystem(calls);
    // Ours holds two descriptors of an open file: its own and SQLite's, for the locks.
    Trial ours(fileSystem.name(), 2);
    transactions.run(ours);
    ours.outcome.syncs = calls.syncs;
    ours.outcome.folderSyncs = calls.folderSyncs;

    EXPECT_EQ(ours.outcome, own.outcome);
    EXPECT_GT(own.outcome.syncs + static_cast<int>(own.outcome.locks.size()), 0);
    EXPECT_EQ(openDescriptors(), before);
}

INSTANTIATE_TEST_SUITE_P(Transactions, SqliteFileSystemLikeSqlitesOwn, testing::ValuesIn(kTransactions),
                         [](const auto& transactions) { return transactions.param.name; });

}  // namespace
}  // namespace bvkit
