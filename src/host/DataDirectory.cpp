#include "host/DataDirectory.hpp"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/core/Error.hpp"

namespace host {
namespace {

namespace fs = std::filesystem;

std::string unwritable(const fs::path& path, std::error_code cause) {
    return fmt::format("cannot write to the data directory {}: {}", path.string(), cause.message());
}

std::error_code lastError() {
    return {errno, std::generic_category()};
}

/// Permissions alone do not tell: the disk may be mounted read-only.
void requireWritable(const fs::path& path) {
    std::string probe = path / ".probe-XXXXXX";
    const int file = mkstemp(probe.data());
    if (file < 0) throw engine::Error(unwritable(path, lastError()));
    close(file);
    unlink(probe.c_str());
}

fs::path absolutePathIn(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && fs::path(value).is_absolute() ? value : "";
}

}  // namespace

DataDirectory::DataDirectory(const fs::path& path, engine::FileCalls& calls) : calls_(calls) {
    std::error_code error;
    fs::create_directories(path, error);
    if (error) throw engine::Error(unwritable(path, error));
    requireWritable(path);

    // The lock is on the folder itself and ends with the process, so a crash leaves nothing stale behind.
    lock_ = calls_.open(path, O_RDONLY | O_DIRECTORY, 0);
    if (lock_ < 0) throw engine::Error(unwritable(path, lastError()));
    if (calls_.lock(lock_, LOCK_EX | LOCK_NB) == 0) return;
    // Unlocked, a second game could write the same saves at the same time.
    const std::error_code cause = lastError();
    calls_.close(lock_);
    if (cause == std::errc::operation_would_block)
        throw engine::Error(fmt::format("another game is using the data directory {}", path.string()));
    throw engine::Error(fmt::format("cannot lock the data directory {}: {}", path.string(), cause.message()));
}

DataDirectory::~DataDirectory() {
    calls_.close(lock_);
}

fs::path DataDirectory::defaultFor(std::string_view application) {
    if (const fs::path data = absolutePathIn("XDG_DATA_HOME"); !data.empty()) return data / application;
    const fs::path home = absolutePathIn("HOME");
    engine::require(!home.empty(), "there is no home directory for the saves; name a folder with --data");
    return home / ".local" / "share" / application;
}

}  // namespace host
