/// Whole-file reading and writing, and the error that names the file at fault.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bake {

using Path = std::filesystem::path;

/// Stops the bake; reads "<file>: <problem>".
class SourceError : public std::runtime_error {
public:
    SourceError(const Path& file, std::string_view problem);
};

std::string readFile(const Path& file);
void writeFile(const Path& file, std::string_view content);

/// Every file below `folder`, sorted; none if there is no such folder.
std::vector<Path> filesBelow(const Path& folder);

}  // namespace bake
