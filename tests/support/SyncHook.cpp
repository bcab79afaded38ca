#include "support/SyncHook.hpp"

#include <condition_variable>
#include <mutex>

#include <sqlite3.h>

#include "engine/core/Error.hpp"

namespace support {
namespace {

// SQLite keeps a pointer to the file system that it is given, so the hook's state has to outlive any call.
sqlite3_vfs* real = nullptr;
sqlite3_vfs hooked{};
std::function<void()> hook;
// Files opened through the hook keep calling it after it has gone, on the threads that commit; those calls find it
// empty, and the destructor waits for the calls under way.
std::mutex guard;
std::condition_variable callsEnded;
int callsUnderWay = 0;

void callHook() {
    std::function<void()> current;
    {
        const std::scoped_lock lock(guard);
        if (!hook) return;
        current = hook;
        ++callsUnderWay;
    }
    current();
    const std::scoped_lock lock(guard);
    if (--callsUnderWay == 0) callsEnded.notify_all();
}

/// The real file follows this one in the memory that SQLite gives.
struct HookedFile {
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* realOf(sqlite3_file* file) {
    return reinterpret_cast<HookedFile*>(file)->real;
}

int hookedSync(sqlite3_file* file, int flags) {
    callHook();
    return realOf(file)->pMethods->xSync(realOf(file), flags);
}

// clang-format off
const sqlite3_io_methods kMethods{
    .iVersion = 3,
    .xClose = [](sqlite3_file* file) { return realOf(file)->pMethods->xClose(realOf(file)); },
    .xRead = [](sqlite3_file* file, void* data, int amount, sqlite3_int64 offset) {
        return realOf(file)->pMethods->xRead(realOf(file), data, amount, offset); },
    .xWrite = [](sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
        return realOf(file)->pMethods->xWrite(realOf(file), data, amount, offset); },
    .xTruncate = [](sqlite3_file* file, sqlite3_int64 size) {
        return realOf(file)->pMethods->xTruncate(realOf(file), size); },
    .xSync = hookedSync,
    .xFileSize = [](sqlite3_file* file, sqlite3_int64* size) {
        return realOf(file)->pMethods->xFileSize(realOf(file), size); },
    .xLock = [](sqlite3_file* file, int lock) { return realOf(file)->pMethods->xLock(realOf(file), lock); },
    .xUnlock = [](sqlite3_file* file, int lock) { return realOf(file)->pMethods->xUnlock(realOf(file), lock); },
    .xCheckReservedLock = [](sqlite3_file* file, int* out) {
        return realOf(file)->pMethods->xCheckReservedLock(realOf(file), out); },
    .xFileControl = [](sqlite3_file* file, int op, void* arg) {
        return realOf(file)->pMethods->xFileControl(realOf(file), op, arg); },
    .xSectorSize = [](sqlite3_file* file) { return realOf(file)->pMethods->xSectorSize(realOf(file)); },
    .xDeviceCharacteristics = [](sqlite3_file* file) {
        return realOf(file)->pMethods->xDeviceCharacteristics(realOf(file)); },
    .xShmMap = [](sqlite3_file* file, int page, int size, int extend, void volatile** memory) {
        return realOf(file)->pMethods->xShmMap(realOf(file), page, size, extend, memory); },
    .xShmLock = [](sqlite3_file* file, int offset, int n, int flags) {
        return realOf(file)->pMethods->xShmLock(realOf(file), offset, n, flags); },
    .xShmBarrier = [](sqlite3_file* file) { realOf(file)->pMethods->xShmBarrier(realOf(file)); },
    .xShmUnmap = [](sqlite3_file* file, int remove) { return realOf(file)->pMethods->xShmUnmap(realOf(file), remove); },
    .xFetch = [](sqlite3_file* file, sqlite3_int64 offset, int amount, void** pages) {
        return realOf(file)->pMethods->xFetch(realOf(file), offset, amount, pages); },
    .xUnfetch = [](sqlite3_file* file, sqlite3_int64 offset, void* pages) {
        return realOf(file)->pMethods->xUnfetch(realOf(file), offset, pages); },
};
// clang-format on

int hookedOpen(sqlite3_vfs* /*vfs*/, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* wrapper = reinterpret_cast<HookedFile*>(file);
    wrapper->real = reinterpret_cast<sqlite3_file*>(wrapper + 1);
    const int code = real->xOpen(real, name, wrapper->real, flags, outFlags);
    wrapper->base.pMethods = wrapper->real->pMethods ? &kMethods : nullptr;
    return code;
}

int hookedDelete(sqlite3_vfs* /*vfs*/, const char* name, int syncDirectory) {
    // Syncing the directory is a sync as well.
    if (syncDirectory) callHook();
    return real->xDelete(real, name, syncDirectory);
}

}  // namespace

SyncHook::SyncHook(std::function<void()> beforeSync) {
    {
        const std::scoped_lock lock(guard);
        engine::require(!hook, "SyncHook: one at a time");
        hook = std::move(beforeSync);
    }
    real = sqlite3_vfs_find(nullptr);
    hooked = *real;
    hooked.zName = "fiestora-sync-hook";
    hooked.szOsFile = static_cast<int>(sizeof(HookedFile)) + real->szOsFile;
    hooked.xOpen = hookedOpen;
    hooked.xDelete = hookedDelete;
    hooked.pAppData = nullptr;
    sqlite3_vfs_register(&hooked, 1);
}

SyncHook::~SyncHook() {
    sqlite3_vfs_register(real, 1);
    sqlite3_vfs_unregister(&hooked);
    std::unique_lock lock(guard);
    hook = nullptr;
    callsEnded.wait(lock, [] { return callsUnderWay == 0; });
}

}  // namespace support
