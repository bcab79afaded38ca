/// The folder of a game's saves, held for one running game at a time.
#pragma once

#include <filesystem>
#include <string_view>

#include "engine/core/FileCalls.hpp"

namespace host {

class DataDirectory {
public:
    /// Makes the folder when it is missing. Throws when it cannot be written to, or cannot be held: another game holds
    /// it, or the lock fails. The lock goes through `calls`.
    explicit DataDirectory(const std::filesystem::path& path, engine::FileCalls& calls = engine::systemFileCalls());
    ~DataDirectory();
    DataDirectory(const DataDirectory&) = delete;
    DataDirectory& operator=(const DataDirectory&) = delete;

    /// The application's folder in the user's XDG data directory.
    static std::filesystem::path defaultFor(std::string_view application);

private:
    engine::FileCalls& calls_;
    int lock_ = -1;
};

}  // namespace host
