#include "bvkit/ExternalLibraries/SqliteFileSystem.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <map>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include "engine/core/Error.hpp"

namespace bvkit {
namespace {

namespace fs = std::filesystem;

/// Closing any descriptor of a file lets go of every lock that the process holds on it, SQLite's too, whichever
/// connection or file calls opened it: ours are closed once SQLite has closed every file that it opened at that path,
/// through any of these file systems, as SQLite does with its own.
class OpenDescriptors {
public:
    void add(const fs::path& path) {
        const std::scoped_lock lock(mutex_);
        ++opened_[path].count;
    }

    void letGo(const fs::path& path, engine::FileCalls& calls, int descriptor) {
        std::vector<std::pair<engine::FileCalls*, int>> unused;
        {
            const std::scoped_lock lock(mutex_);
            Opened& files = opened_[path];
            files.unused.emplace_back(&calls, descriptor);
            if (--files.count > 0) return;
            unused = std::move(files.unused);
            opened_.erase(path);
        }
        for (const auto& [owner, each] : unused) {
            owner->close(each);
        }
    }

private:
    struct Opened {
        int count = 0;
        std::vector<std::pair<engine::FileCalls*, int>> unused;
    };
    std::mutex mutex_;
    std::map<fs::path, Opened> opened_;
};

OpenDescriptors& openDescriptors() {
    static OpenDescriptors descriptors;
    return descriptors;
}

}  // namespace

struct SqliteFileSystem::Vfs {
    sqlite3_vfs vfs;
    sqlite3_vfs* real = nullptr;
    engine::FileCalls* calls = nullptr;
    /// The default that this one replaced, while it is the default.
    sqlite3_vfs* replaced = nullptr;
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
    /// A journal made by this open: its name is made durable at its first sync, as SQLite does.
    bool syncFolder = false;
    fs::path path;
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

int closeFile(sqlite3_file* file) {
    sqlite3_file* real = own(file);
    const int code = real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
    File& shim = ours(file);
    if (shim.descriptor >= 0) openDescriptors().letGo(shim.path, *shim.calls, shim.descriptor);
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
        if (count <= 0) return failure(SQLITE_IOERR_WRITE);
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
        if (shim.calls->syncFolder(shim.path.parent_path()) != 0) return SQLITE_IOERR_DIR_FSYNC;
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
    return own(file)->pMethods->xLock(own(file), level);
}

int unlock(sqlite3_file* file, int level) {
    return own(file)->pMethods->xUnlock(own(file), level);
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

/// Opens our descriptor of a named file as SQLite asks for it, and gives the flags that SQLite's own file is to be
/// opened with; false when the file cannot be opened at all.
bool openOurs(engine::FileCalls& calls, File& opened, int flags, int& ownFlags) {
    const engine::FileKind kind = engine::kindOf(calls, opened.path);
    const bool create = (flags & SQLITE_OPEN_CREATE) != 0;
    opened.written = (flags & SQLITE_OPEN_READWRITE) != 0;
    if (opened.written) {
        opened.descriptor = calls.open(
            opened.path, O_RDWR | (create ? O_CREAT : 0) | ((flags & SQLITE_OPEN_EXCLUSIVE) != 0 ? O_EXCL : 0), 0644);
        // As SQLite does, a file that cannot be opened to be written is opened to be read.
        if (opened.descriptor < 0 && errno != EISDIR) {
            opened.written = false;
            ownFlags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
    }
    if (!opened.written) opened.descriptor = calls.open(opened.path, O_RDONLY, 0);
    if (opened.descriptor < 0) return false;
    opened.syncFolder = opened.written && create && kind == engine::FileKind::Missing &&
                        (flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_SUPER_JOURNAL | SQLITE_OPEN_WAL)) != 0;
    // Made already.
    ownFlags &= ~SQLITE_OPEN_EXCLUSIVE;
    return true;
}

int openFile(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    SqliteFileSystem::Vfs& shim = vfsOf(vfs);
    file->pMethods = nullptr;
    File& opened = *new (file) File{.calls = shim.calls};
    own(file)->pMethods = nullptr;
    int ownFlags = flags;
    if (name != nullptr && (flags & SQLITE_OPEN_DELETEONCLOSE) == 0) {
        opened.path = name;
        if (!openOurs(*shim.calls, opened, flags, ownFlags)) {
            opened.~File();
            return SQLITE_CANTOPEN;
        }
    }
    const int code = shim.real->xOpen(shim.real, name, own(file), ownFlags, outFlags);
    if (code != SQLITE_OK) {
        if (opened.descriptor >= 0) shim.calls->close(opened.descriptor);
        opened.~File();
        return code;
    }
    // A file that SQLite could open only to read takes no writes.
    if (outFlags && (*outFlags & SQLITE_OPEN_READONLY) != 0) opened.written = false;
    if (opened.descriptor >= 0) openDescriptors().add(opened.path);
    file->pMethods = &kMethods;
    return SQLITE_OK;
}

int deleteFile(sqlite3_vfs* vfs, const char* name, int syncFolder) {
    engine::FileCalls& calls = *vfsOf(vfs).calls;
    if (calls.remove(name) != 0) return errno == ENOENT ? SQLITE_IOERR_DELETE_NOENT : SQLITE_IOERR_DELETE;
    if (syncFolder != 0 && calls.syncFolder(fs::path(name).parent_path()) != 0) return SQLITE_IOERR_DIR_FSYNC;
    return SQLITE_OK;
}

// As SQLite's own file system asks: a file that cannot be looked at is taken for absent, and so is an empty one.
int access(sqlite3_vfs* vfs, const char* name, int flags, int* result) {
    if (flags != SQLITE_ACCESS_EXISTS) return vfsOf(vfs).real->xAccess(vfsOf(vfs).real, name, flags, result);
    struct stat status {};
    *result = vfsOf(vfs).calls->status(name, status) == 0 && (!S_ISREG(status.st_mode) || status.st_size > 0);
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
    static sqlite3_vfs* const real = sqlite3_vfs_find("unix");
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
    if (asDefault) vfs_->replaced = sqlite3_vfs_find(nullptr);
    engine::require(sqlite3_vfs_register(&vfs_->vfs, asDefault ? 1 : 0) == SQLITE_OK,
                    "SqliteFileSystem: not registered");
}

SqliteFileSystem::~SqliteFileSystem() {
    // Else SQLite would make whichever file system follows this one the default, which may be a connection's own.
    if (vfs_->replaced != nullptr) sqlite3_vfs_register(vfs_->replaced, 1);
    sqlite3_vfs_unregister(&vfs_->vfs);
}

}  // namespace bvkit
