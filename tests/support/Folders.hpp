/// Where tests find the baked resources and put what they make.
#pragma once

#include <filesystem>

namespace support {

/// The baked resource directory of this build.
std::filesystem::path resourceDirectory();

/// The folder of the build's programs.
std::filesystem::path programDirectory();

/// The repository's `src/`.
std::filesystem::path sourceDirectory();

/// Where `make gallery` collects its pictures.
std::filesystem::path galleryDirectory();

/// A fresh, empty folder that goes with this object.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace support
