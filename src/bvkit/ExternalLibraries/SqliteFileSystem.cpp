#include "bvkit/ExternalLibraries/SqliteFileSystem.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include "engine/core/Error.hpp"

namespace bvkit {
namespace {

namespace fs = std::filesystem;

/// A file as the system knows it, whatever name it was opened by.
struct FileId {
    dev_t device = 0;
    ino_t inode = 0;

    auto operator<=>(const FileId&) const = default;
};

/// Closing any descriptor of a file lets go of every lock that the process holds on it, SQLite's too, whichever
/// connection or file calls opened it. So, as SQLite keeps its own descriptors, ours are kept by file, and one that
/// SQLite has closed while any of ours on that file holds a lock stays open until the last of those locks is let go.
/// What is kept is a number alone: it is closed through the file calls of the file that closes or unlocks last, which
/// are alive then. Connections of this process on SQLite's own file system are not seen: a file is opened through
/// these file systems alone, or through SQLite's own alone.
class OpenFiles {
public:
    void opened(FileId id) {
        const std::scoped_lock lock(mutex_);
        ++files_[id].open;
    }

    void locked(FileId id) {
        const std::scoped_lock lock(mutex_);
        ++files_[id].locking;
    }

    /// One file has let go of its locks: gives the descriptors to close now.
    std::vector<int> unlocked(FileId id) {
        const std::scoped_lock lock(mutex_);
        File& file = files_[id];
        return --file.locking > 0 ? std::vector<int>{} : std::exchange(file.unused, {});
    }

    /// SQLite is done with `descriptor`, which held a lock or did not: gives the descriptors to close now.
    std::vector<int> closed(FileId id, int descriptor, bool locking) {
        const std::scoped_lock lock(mutex_);
        File& file = files_[id];
        file.unused.push_back(descriptor);
        if (locking) --file.locking;
        --file.open;
        if (file.locking > 0) return {};
        std::vector<int> unused = std::exchange(file.unused, {});
        if (file.open == 0) files_.erase(id);
        return unused;
    }

private:
    struct File {
        int open = 0;
        /// How many of those open hold a lock.
        int locking = 0;
        std::vector<int> unused;
    };
    std::mutex mutex_;
    std::map<FileId, File> files_;
};

OpenFiles& openFiles() {
    static OpenFiles files;
    return files;
}

/// The path of a name that SQLite gives. A path is split into its parts as it is made, which costs more than the call
/// on the file that it is made for, and SQLite asks after the same few names over and over, a database's journal and
/// WAL at every read, of a file system that is often made for one connection alone: so each thread keeps the paths of
/// the names that it last asked after. One stays the same until the thread has asked after as many other names.
const fs::path& pathOf(const char* name) {
    struct Recent {
        /// Room for the game's databases, two in a folder, each with its journal and its WAL, in two folders, and for a
        /// commit's super-journal beside them.
        std::array<fs::path, 16> paths;
        std::size_t next = 0;
    };
    thread_local Recent recent;
    const std::string_view wanted = name;
    for (const fs::path& path : recent.paths) {
        if (path.native() == wanted) return path;
    }
    fs::path& made = recent.paths[recent.next];
    recent.next = (recent.next + 1) % recent.paths.size();
    made = name;
    return made;
}

/// The file systems made the default, oldest first, while they live; and the default before the first of them.
struct Defaults {
    std::mutex mutex;
    std::vector<sqlite3_vfs*> made;
    sqlite3_vfs* before = nullptr;
};

Defaults& defaults() {
    static Defaults made;
    return made;
}

}  // namespace

struct SqliteFileSystem::Vfs {
    sqlite3_vfs vfs;
    sqlite3_vfs* real = nullptr;
    engine::FileCalls* calls = nullptr;
    bool isDefault = false;
};

namespace {

/// SQLite's file, behind the one that it is given: its locks stay SQLite's own, on its own descriptor of the same
/// file, and its reads, sizes, writes and syncs go through ours.
struct File {
    sqlite3_file base;
    engine::FileCalls* calls = nullptr;
    /// Ours; -1 for SQLite's scratch.
    int descriptor = -1;
    /// Whether SQLite may change it through ours.
    bool written = false;
    /// A journal that this open may have made: its name is made durable at its first sync, as SQLite does.
    bool syncFolder = false;
    /// Whether SQLite holds a lock on it.
    bool locking = false;
    FileId id;
    /// SQLite's, which it keeps as it is until the file is closed; none for its scratch.
    const char* name = nullptr;
};

/// Where SQLite's own file lies behind ours.
constexpr std::size_t kOwnOffset =
    (sizeof(File) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);

File& ours(sqlite3_file* file) {
    return *reinterpret_cast<File*>(file);
}

sqlite3_file* own(sqlite3_file* file) {
    return reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + kOwnOffset);
}

int failure(int code) {
    return errno == ENOSPC ? SQLITE_FULL : code;
}

void closeEach(engine::FileCalls& calls, const std::vector<int>& descriptors) {
    for (const int descriptor : descriptors) {
        calls.close(descriptor);
    }
}

/// SQLite is done with our descriptor of the file, whose locks its own file has let go.
void letGo(File& shim) {
    if (shim.descriptor < 0) return;
    closeEach(*shim.calls, openFiles().closed(shim.id, std::exchange(shim.descriptor, -1), shim.locking));
    shim.locking = false;
}

int closeFile(sqlite3_file* file) {
    sqlite3_file* real = own(file);
    const int code = real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
    File& shim = ours(file);
    letGo(shim);
    shim.~File();
    return code;
}

// As SQLite's own reads do: what lies past the end reads as zeros, and says so.
int read(sqlite3_file* file, void* data, int size, sqlite3_int64 offset) {
    File& shim = ours(file);
    if (shim.descriptor < 0) return own(file)->pMethods->xRead(own(file), data, size, offset);
    auto* bytes = static_cast<char*>(data);
    for (int done = 0; done < size;) {
        const ssize_t count = shim.calls->readAt(shim.descriptor, bytes + done, size - done, offset + done);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return SQLITE_IOERR_READ;
        if (count == 0) {
            std::fill(bytes + done, bytes + size, 0);
            return SQLITE_IOERR_SHORT_READ;
        }
        done += static_cast<int>(count);
    }
    return SQLITE_OK;
}

int write(sqlite3_file* file, const void* data, int size, sqlite3_int64 offset) {
    File& shim = ours(file);
    if (!shim.written) return own(file)->pMethods->xWrite(own(file), data, size, offset);
    const auto* bytes = static_cast<const char*>(data);
    for (int done = 0; done < size;) {
        const ssize_t count = shim.calls->writeAt(shim.descriptor, bytes + done, size - done, offset + done);
        if (count < 0 && errno == EINTR) continue;
        // As SQLite's own file system takes it, a write that takes nothing finds the disk full.
        if (count == 0) return SQLITE_FULL;
        if (count < 0) return failure(SQLITE_IOERR_WRITE);
        done += static_cast<int>(count);
    }
    return SQLITE_OK;
}

int truncate(sqlite3_file* file, sqlite3_int64 size) {
    File& shim = ours(file);
    if (!shim.written) return own(file)->pMethods->xTruncate(own(file), size);
    return shim.calls->truncate(shim.descriptor, size) == 0 ? SQLITE_OK : SQLITE_IOERR_TRUNCATE;
}

int sync(sqlite3_file* file, int flags) {
    File& shim = ours(file);
    if (!shim.written) return own(file)->pMethods->xSync(own(file), flags);
    if (shim.calls->syncData(shim.descriptor) != 0) return SQLITE_IOERR_FSYNC;
    if (shim.syncFolder) {
        if (shim.calls->syncFolder(pathOf(shim.name).parent_path()) != 0) return SQLITE_IOERR_DIR_FSYNC;
        shim.syncFolder = false;
    }
    return SQLITE_OK;
}

int fileSize(sqlite3_file* file, sqlite3_int64* size) {
    File& shim = ours(file);
    if (shim.descriptor < 0) return own(file)->pMethods->xFileSize(own(file), size);
    struct stat status {};
    if (shim.calls->status(shim.descriptor, status) != 0) return SQLITE_IOERR_FSTAT;
    // SQLite's own file system reads a file of one byte as an empty one, which it may have written on opening it.
    *size = status.st_size == 1 ? 0 : status.st_size;
    return SQLITE_OK;
}

int lock(sqlite3_file* file, int level) {
    const int code = own(file)->pMethods->xLock(own(file), level);
    File& shim = ours(file);
    if (code == SQLITE_OK && level > SQLITE_LOCK_NONE && !shim.locking && shim.descriptor >= 0) {
        shim.locking = true;
        openFiles().locked(shim.id);
    }
    return code;
}

// SQLite's own file holds no lock after an unlock to none, even one that fails.
int unlock(sqlite3_file* file, int level) {
    const int code = own(file)->pMethods->xUnlock(own(file), level);
    File& shim = ours(file);
    if (level == SQLITE_LOCK_NONE && shim.locking) {
        shim.locking = false;
        closeEach(*shim.calls, openFiles().unlocked(shim.id));
    }
    return code;
}

int checkReservedLock(sqlite3_file* file, int* reserved) {
    return own(file)->pMethods->xCheckReservedLock(own(file), reserved);
}

int fileControl(sqlite3_file* file, int operation, void* argument) {
    return own(file)->pMethods->xFileControl(own(file), operation, argument);
}

int sectorSize(sqlite3_file* file) {
    return own(file)->pMethods->xSectorSize(own(file));
}

int deviceCharacteristics(sqlite3_file* file) {
    return own(file)->pMethods->xDeviceCharacteristics(own(file));
}

int shmMap(sqlite3_file* file, int region, int size, int extend, void volatile** memory) {
    return own(file)->pMethods->xShmMap(own(file), region, size, extend, memory);
}

int shmLock(sqlite3_file* file, int offset, int count, int flags) {
    return own(file)->pMethods->xShmLock(own(file), offset, count, flags);
}

void shmBarrier(sqlite3_file* file) {
    own(file)->pMethods->xShmBarrier(own(file));
}

int shmUnmap(sqlite3_file* file, int remove) {
    return own(file)->pMethods->xShmUnmap(own(file), remove);
}

int fetch(sqlite3_file* /*file*/, sqlite3_int64 /*offset*/, int /*size*/, void** pages) {
    // Pages mapped into memory would be changed without a write.
    *pages = nullptr;
    return SQLITE_OK;
}

int unfetch(sqlite3_file* /*file*/, sqlite3_int64 /*offset*/, void* /*pages*/) {
    return SQLITE_OK;
}

constexpr sqlite3_io_methods kMethods{3,
                                      &closeFile,
                                      &read,
                                      &write,
                                      &truncate,
                                      &sync,
                                      &fileSize,
                                      &lock,
                                      &unlock,
                                      &checkReservedLock,
                                      &fileControl,
                                      &sectorSize,
                                      &deviceCharacteristics,
                                      &shmMap,
                                      &shmLock,
                                      &shmBarrier,
                                      &shmUnmap,
                                      &fetch,
                                      &unfetch};

SqliteFileSystem::Vfs& vfsOf(sqlite3_vfs* vfs) {
    return *static_cast<SqliteFileSystem::Vfs*>(vfs->pAppData);
}

/// Our descriptor of a file that SQLite's own is being opened for, on this thread: its open takes a copy of ours, of
/// the same open file, rather than looking the path up again.
struct HandOver {
    const char* path = nullptr;
    int descriptor = -1;
};
thread_local HandOver handOver;

using OpenCall = int (*)(const char*, int, int);
OpenCall systemOpen = nullptr;

int openOrCopyOurs(const char* path, int flags, int mode) {
    if (handOver.descriptor >= 0 && std::strcmp(path, handOver.path) == 0) {
        return fcntl(std::exchange(handOver.descriptor, -1), F_DUPFD_CLOEXEC, 3);
    }
    return systemOpen(path, flags, mode);
}

/// Opens our descriptor of a named file as SQLite asks for it, and gives the flags that SQLite's own file is to be
/// opened with.
int openOurs(engine::FileCalls& calls, File& opened, int flags, int& ownFlags) {
    const bool create = (flags & SQLITE_OPEN_CREATE) != 0;
    const fs::path& path = pathOf(opened.name);
    opened.written = (flags & SQLITE_OPEN_READWRITE) != 0;
    if (opened.written) {
        opened.descriptor = calls.open(
            path, O_RDWR | (create ? O_CREAT : 0) | ((flags & SQLITE_OPEN_EXCLUSIVE) != 0 ? O_EXCL : 0), 0644);
        // As SQLite does, a file that cannot be opened to be written is opened to be read.
        if (opened.descriptor < 0 && errno != EISDIR) {
            opened.written = false;
            ownFlags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
    }
    if (!opened.written) opened.descriptor = calls.open(path, O_RDONLY, 0);
    if (opened.descriptor < 0) return SQLITE_CANTOPEN;
    struct stat status {};
    if (calls.status(opened.descriptor, status) != 0) {
        // As SQLite's own file does with a file it cannot tell: no lock of it can have been taken.
        calls.close(std::exchange(opened.descriptor, -1));
        return SQLITE_IOERR_FSTAT;
    }
    opened.id = {status.st_dev, status.st_ino};
    openFiles().opened(opened.id);
    // As SQLite's own: whether or not the journal was there already, a kill may have left it unsynced.
    opened.syncFolder = opened.written && create &&
                        (flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_SUPER_JOURNAL | SQLITE_OPEN_WAL)) != 0;
    // Made already.
    ownFlags &= ~SQLITE_OPEN_EXCLUSIVE;
    return SQLITE_OK;
}

int openFile(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    SqliteFileSystem::Vfs& shim = vfsOf(vfs);
    file->pMethods = nullptr;
    File& opened = *new (file) File{.calls = shim.calls};
    own(file)->pMethods = nullptr;
    int ownFlags = flags;
    if (name != nullptr && (flags & SQLITE_OPEN_DELETEONCLOSE) == 0) {
        opened.name = name;
        if (const int code = openOurs(*shim.calls, opened, flags, ownFlags); code != SQLITE_OK) {
            opened.~File();
            return code;
        }
    }
    if (opened.descriptor >= 0 && (flags & SQLITE_OPEN_NOFOLLOW) == 0) handOver = {name, opened.descriptor};
    const int code = shim.real->xOpen(shim.real, name, own(file), ownFlags, outFlags);
    handOver = {};
    if (code != SQLITE_OK) {
        // Another connection's lock on the file stays until it lets it go.
        letGo(opened);
        opened.~File();
        return code;
    }
    // A file that SQLite could open only to read takes no writes.
    if (outFlags && (*outFlags & SQLITE_OPEN_READONLY) != 0) opened.written = false;
    file->pMethods = &kMethods;
    return SQLITE_OK;
}

int deleteFile(sqlite3_vfs* vfs, const char* name, int syncFolder) {
    engine::FileCalls& calls = *vfsOf(vfs).calls;
    const fs::path& path = pathOf(name);
    if (calls.remove(path) != 0) return errno == ENOENT ? SQLITE_IOERR_DELETE_NOENT : SQLITE_IOERR_DELETE;
    if (syncFolder != 0 && calls.syncFolder(path.parent_path()) != 0) return SQLITE_IOERR_DIR_FSYNC;
    return SQLITE_OK;
}

// As SQLite's own file system asks, an empty file is taken for absent. A file that cannot be looked at for any other
// cause than that it is not there is no answer: were a journal that is there taken for absent, what it rolls back
// would be kept in part.
int access(sqlite3_vfs* vfs, const char* name, int flags, int* result) {
    if (flags != SQLITE_ACCESS_EXISTS) return vfsOf(vfs).real->xAccess(vfsOf(vfs).real, name, flags, result);
    struct stat status {};
    if (vfsOf(vfs).calls->status(pathOf(name), status) != 0) {
        *result = 0;
        return errno == ENOENT || errno == ENOTDIR ? SQLITE_OK : SQLITE_IOERR_ACCESS;
    }
    *result = !S_ISREG(status.st_mode) || status.st_size > 0;
    return SQLITE_OK;
}

int fullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return vfsOf(vfs).real->xFullPathname(vfsOf(vfs).real, name, size, out);
}

void* dlOpen(sqlite3_vfs* vfs, const char* name) {
    return vfsOf(vfs).real->xDlOpen(vfsOf(vfs).real, name);
}

void dlError(sqlite3_vfs* vfs, int size, char* message) {
    vfsOf(vfs).real->xDlError(vfsOf(vfs).real, size, message);
}

void (*dlSym(sqlite3_vfs* vfs, void* library, const char* symbol))() {
    return vfsOf(vfs).real->xDlSym(vfsOf(vfs).real, library, symbol);
}

void dlClose(sqlite3_vfs* vfs, void* library) {
    vfsOf(vfs).real->xDlClose(vfsOf(vfs).real, library);
}

int randomness(sqlite3_vfs* vfs, int size, char* out) {
    return vfsOf(vfs).real->xRandomness(vfsOf(vfs).real, size, out);
}

int sleep(sqlite3_vfs* vfs, int microseconds) {
    return vfsOf(vfs).real->xSleep(vfsOf(vfs).real, microseconds);
}

int currentTime(sqlite3_vfs* vfs, double* now) {
    return vfsOf(vfs).real->xCurrentTime(vfsOf(vfs).real, now);
}

int lastError(sqlite3_vfs* vfs, int size, char* message) {
    return vfsOf(vfs).real->xGetLastError(vfsOf(vfs).real, size, message);
}

int currentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* now) {
    return vfsOf(vfs).real->xCurrentTimeInt64(vfsOf(vfs).real, now);
}

/// SQLite's own file system, which every one of ours stands in front of whatever is registered as the default.
sqlite3_vfs* systemFileSystem() {
    static sqlite3_vfs* const real = [] {
        sqlite3_vfs* found = sqlite3_vfs_find("unix");
        if (found == nullptr || found->iVersion < 3) return found;
        systemOpen = reinterpret_cast<OpenCall>(found->xGetSystemCall(found, "open"));
        if (systemOpen != nullptr) {
            found->xSetSystemCall(found, "open", reinterpret_cast<sqlite3_syscall_ptr>(&openOrCopyOurs));
        }
        return found;
    }();
    return real;
}

std::string uniqueName() {
    static std::atomic<unsigned long long> made = 0;
    return fmt::format("fiestora-file-calls-{}", ++made);
}

}  // namespace

SqliteFileSystem::SqliteFileSystem(engine::FileCalls& calls, bool asDefault)
    : name_(uniqueName()), vfs_(std::make_unique<Vfs>()) {
    sqlite3_vfs* real = systemFileSystem();
    engine::require(real != nullptr && real->iVersion >= 2, "SqliteFileSystem: SQLite has no file system of its own");
    vfs_->real = real;
    vfs_->calls = &calls;
    vfs_->vfs = {.iVersion = 2,
                 .szOsFile = static_cast<int>(kOwnOffset) + real->szOsFile,
                 .mxPathname = real->mxPathname,
                 .zName = name_.c_str(),
                 .pAppData = vfs_.get(),
                 .xOpen = &openFile,
                 .xDelete = &deleteFile,
                 .xAccess = &access,
                 .xFullPathname = &fullPathname,
                 .xDlOpen = &dlOpen,
                 .xDlError = &dlError,
                 .xDlSym = &dlSym,
                 .xDlClose = &dlClose,
                 .xRandomness = &randomness,
                 .xSleep = &sleep,
                 .xCurrentTime = &currentTime,
                 .xGetLastError = &lastError,
                 .xCurrentTimeInt64 = &currentTimeInt64};
    Defaults& made = defaults();
    const std::scoped_lock lock(made.mutex);
    if (asDefault && made.made.empty()) made.before = sqlite3_vfs_find(nullptr);
    engine::require(sqlite3_vfs_register(&vfs_->vfs, asDefault ? 1 : 0) == SQLITE_OK,
                    "SqliteFileSystem: not registered");
    if (asDefault) made.made.push_back(&vfs_->vfs);
    vfs_->isDefault = asDefault;
}

SqliteFileSystem::~SqliteFileSystem() {
    Defaults& made = defaults();
    const std::scoped_lock lock(made.mutex);
    if (vfs_->isDefault) {
        std::erase(made.made, &vfs_->vfs);
        // Else SQLite would make whichever file system follows this one the default, which may be a connection's own:
        // the newest default made that lives is, whichever of them ends first.
        if (sqlite3_vfs_find(nullptr) == &vfs_->vfs) {
            sqlite3_vfs_register(made.made.empty() ? made.before : made.made.back(), 1);
        }
    }
    sqlite3_vfs_unregister(&vfs_->vfs);
}

}  // namespace bvkit
