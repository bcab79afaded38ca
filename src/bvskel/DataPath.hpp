/// The naming of attachments and events that skeleton files and their configurations share.
#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace bvskel {

/// "ghost/ghost1" is the frame "ghost1" of "Ghost-sheet".
struct FrameName {
    std::string imageName;
    std::string sheetName;

    friend bool operator==(const FrameName&, const FrameName&) = default;
};

/// "_em/sparks" is of the type "_em" and has the name "sparks".
struct CustomName {
    std::string customAttachmentType;
    std::string customAttachmentName;

    friend bool operator==(const CustomName&, const CustomName&) = default;
};

/// Neither, for a name without "/".
using DataPath = std::variant<std::monostate, FrameName, CustomName>;

DataPath namesFromDataPath(std::string_view name);

}  // namespace bvskel
