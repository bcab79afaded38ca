/// The journal's entries as short lines that a test can compare.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {
class Journal;
}

namespace support {

/// One line for each entry of that kind: those of its `fields` that have a value, with "|" between them.
std::vector<std::string> journalLines(const host::Journal& journal, std::string_view kind,
                                      const std::vector<std::string_view>& fields);

/// "category|action|label|value".
std::vector<std::string> eventHits(const host::Journal& journal);
std::vector<std::string> errorHits(const host::Journal& journal);
std::vector<std::string> screenHits(const host::Journal& journal);

}  // namespace support
