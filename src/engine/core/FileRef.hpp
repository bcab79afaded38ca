/// A file by its name and base directory, as it is handed to a service of the device.
#pragma once

#include <string>

#include "engine/core/Files.hpp"

namespace engine {

struct FileRef {
    std::string filename;
    Directory baseDirectory = Directory::Resources;

    bool operator==(const FileRef&) const = default;
};

}  // namespace engine
