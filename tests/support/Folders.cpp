/*
 * Resolves the test folders from where the running program lies, except the sources, whose path is
 * compiled in, and makes throwaway directories that vanish with their owner.
 */
#include "support/Folders.hpp"

#include <cstdlib>
#include <string>

#include "engine/core/Error.hpp"

namespace support {

namespace fs = std::filesystem;

fs::path programDirectory() {
    return fs::read_symlink("/proc/self/exe").parent_path();
}

fs::path resourceDirectory() {
    return programDirectory().parent_path() / "resources";
}

fs::path sourceDirectory() {
    return FIESTORA_SOURCES;
}

fs::path galleryDirectory() {
    return programDirectory().parent_path() / "gallery";
}

TemporaryDirectory::TemporaryDirectory() {
    // mkdtemp replaces the X's in place, so the finished name is read back from this buffer.
    std::string pattern = fs::temp_directory_path() / "fiestora-test-XXXXXX";
    engine::require(mkdtemp(pattern.data()) != nullptr, "cannot make a temporary directory");
    path_ = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
    // A destructor must not throw, so a failed removal goes unreported.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

}  // namespace support
