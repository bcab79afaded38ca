/// Files by base directory.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FileCalls.hpp"

namespace engine {

enum class Directory { Resources, Documents, Temporary, Caches };

enum class FileAccess { Everyone, OwnerOnly };

/// No file that is read whole may be larger: a record, a reply or a table is far smaller.
inline constexpr std::size_t kLargestReadFile = 16 << 20;

/// A whole file, or why it could not be read.
struct FileContents {
    enum class Problem {
        None,
        Missing,
        /// A pipe, a device, a folder: reading it could block or never end.
        NotAFile,
        TooLarge,
        /// It is there, but cannot be opened or read; `cause` says why.
        Unreadable,
    };

    std::optional<std::string> text;
    Problem problem = Problem::None;
    /// The system's error number, for an unreadable file.
    int cause = 0;
};

/// Reads a regular file of at most `limit` bytes, without ever waiting for a writer.
FileContents readRegularFile(const std::filesystem::path& path, std::size_t limit = kLargestReadFile,
                             FileCalls& calls = systemFileCalls());

/// The whole file, or nothing when it cannot be read as `readRegularFile` can.
std::optional<std::string> readFile(const std::filesystem::path& path, FileCalls& calls = systemFileCalls());

/// Replaces the file in one move: a reader, or a crash, finds the old contents or the new. Throws an `Error` that
/// names the file and the cause. The new name is durable once the folder is synced.
void replaceFile(const std::filesystem::path& path, std::string_view contents, FileAccess access = FileAccess::Everyone,
                 FileCalls& calls = systemFileCalls());

/// Whether `name` stays inside the directory that it is taken in: relative, and never above it.
bool staysInside(std::string_view name);

class Files {
public:
    /// Resources are looked for in each of `resources` in turn. The temporary and cache directories lie inside
    /// `documents`. Every call on the files goes through `calls`.
    Files(std::vector<std::filesystem::path> resources, std::filesystem::path documents,
          FileCalls& calls = systemFileCalls());

    /// The calls on the files. Code that reads or changes files of these directories by itself makes them too.
    FileCalls& calls() const { return *calls_; }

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
    /// Makes the names of the directory's files durable, as they stand now. Throws when it fails.
    void syncNames(Directory directory) const;

private:
    std::filesystem::path writablePath(std::string_view name, Directory directory) const;

    std::vector<std::filesystem::path> resources_;
    std::filesystem::path documents_;
    FileCalls* calls_;
};

}  // namespace engine
