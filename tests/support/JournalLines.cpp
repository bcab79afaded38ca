/*
 * Flattens journal entries into strings that a test can compare; the three named helpers only
 * choose the kind of entry and its fields for the general function.
 */
#include "support/JournalLines.hpp"

#include <fmt/format.h>

#include "host/StandIns/Journal.hpp"

namespace support {

std::vector<std::string> journalLines(const host::Journal& journal, std::string_view kind,
                                      const std::vector<std::string_view>& fields) {
    std::vector<std::string> lines;
    for (const engine::Json& entry : journal.entries(kind)) {
        std::vector<std::string> parts;
        for (const std::string_view field : fields) {
            const engine::Json& value = engine::member(entry, field);
            // A null field leaves no empty place, so the parts after it move up: without a label,
            // the value follows the action directly.
            if (!value.is_null()) parts.push_back(engine::textAt(entry, field).value_or(engine::toJsonText(value)));
        }
        // An entry with none of the fields adds no line.
        if (!parts.empty()) lines.push_back(fmt::format("{}", fmt::join(parts, "|")));
    }
    return lines;
}

std::vector<std::string> eventHits(const host::Journal& journal) {
    return journalLines(journal, "hit", {"category", "action", "label", "value"});
}

std::vector<std::string> errorHits(const host::Journal& journal) {
    return journalLines(journal, "errorHit", {"text"});
}

std::vector<std::string> screenHits(const host::Journal& journal) {
    return journalLines(journal, "screen", {"name"});
}

}  // namespace support
