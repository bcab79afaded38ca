/// Files by base directory.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class Directory { Resources, Documents, Temporary, Caches };

enum class FileAccess { Everyone, OwnerOnly };

/// The whole file, or nothing when it cannot be read.
std::optional<std::string> readFile(const std::filesystem::path& path);

/// Replaces the file in one move: a reader, or a crash, finds the old contents or the new. Throws an `Error` that
/// names the file and the cause.
void replaceFile(const std::filesystem::path& path, std::string_view contents,
                 FileAccess access = FileAccess::Everyone);

class Files {
public:
    /// Resources are looked for in each of `resources` in turn. The temporary and cache directories lie inside
    /// `documents`.
    Files(std::vector<std::filesystem::path> resources, std::filesystem::path documents);

    /// The full path of `name`, whether or not the file exists. Throws when the name leads out of the directory.
    std::filesystem::path path(std::string_view name, Directory directory) const;

    bool exists(std::string_view name, Directory directory) const;
    std::optional<std::string> read(std::string_view name, Directory directory) const;

    // These throw when they fail, and when asked to change a resource.
    void write(std::string_view name, Directory directory, std::string_view contents,
               FileAccess access = FileAccess::Everyone) const;
    void append(std::string_view name, Directory directory, std::string_view contents) const;
    /// Gives whether there was such a file.
    bool remove(std::string_view name, Directory directory) const;

private:
    std::filesystem::path writablePath(std::string_view name, Directory directory) const;

    std::vector<std::filesystem::path> resources_;
    std::filesystem::path documents_;
};

}  // namespace engine
