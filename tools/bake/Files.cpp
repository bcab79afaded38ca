/*
 * Reads and writes files whole and in binary, so that line ends pass unchanged, and turns stream
 * failures into a `SourceError`.
 */
#include "bake/Files.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace bake {

namespace fs = std::filesystem;

SourceError::SourceError(const Path& file, std::string_view problem)
    : std::runtime_error(file.string() + ": " + std::string(problem)) {}

std::string readFile(const Path& file) {
    const std::ifstream stream(file, std::ios::binary);
    if (!stream) throw SourceError(file, "cannot be read");
    std::ostringstream content;
    content << stream.rdbuf();
    return std::move(content).str();
}

void writeFile(const Path& file, std::string_view content) {
    std::ofstream stream(file, std::ios::binary);
    // Flushing first makes a full disk show in the check below; the destructor would swallow it.
    stream << content << std::flush;
    if (!stream) throw SourceError(file, "cannot be written");
}

std::vector<Path> filesBelow(const Path& folder) {
    std::vector<Path> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    // Directory iteration has no fixed order, so sorting keeps the result the same between runs.
    std::ranges::sort(files);
    return files;
}

}  // namespace bake
