/*
 * Splits a name at its first "/" and sorts it into a sheet frame, a custom item or neither.
 */
#include "bvskel/DataPath.hpp"

#include <cctype>

namespace bvskel {

DataPath namesFromDataPath(std::string_view name) {
    const std::size_t slash = name.find('/');
    if (slash == std::string_view::npos) return {};
    std::string sheet(name.substr(0, slash));
    // Later slashes stay in the name: "ghost/a/b" gives the frame "a/b" of "Ghost-sheet".
    const std::string image(name.substr(slash + 1));
    if (sheet.starts_with('_')) return CustomName{sheet, image};
    if (!sheet.empty()) sheet[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sheet[0])));
    return FrameName{image, sheet + "-sheet"};
}

}  // namespace bvskel
