/*
 * Turns lists of JSON values into numbered, labelled console lines and copies the plain ones to a
 * file. Levelled calls pass the debug switch and get their label in `logValues`, then go on to
 * `customPrint`, which can also be called directly without that switch.
 */
#include "bvkit/BVCore/BVLogger.hpp"

#include <array>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVCore/BVUtil.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/Numbers.hpp"

namespace bvkit {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kLabels{
    {{kLoggerInfo, "INFO"}, {kLoggerWarning, "WARNING"}, {kLoggerError, "ERROR"}, {kLoggerCritical, "CRITICAL"}}};

// Strings are taken out directly because `dump` would put quotes around them; booleans do go
// through `dump` and become "true" or "false".
std::string textOf(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    return value.is_number() ? engine::toText(value.get<double>()) : value.dump();
}

}  // namespace

void BVLogger::logValues(std::string_view level, const Values& values) const {
    if (!core_.config.debug) return;
    for (const auto& [known, label] : kLabels) {
        if (level == known) return customPrint(label, values);
    }
    // The unknown level becomes the only value of a new call with a known level, so this recursion
    // ends after one step: `log("hello", 3)` prints "INFO:1: hello".
    info(level);
}

void BVLogger::customPrint(std::string_view label, const Values& values) const {
    core_.print("");
    int position = 0;
    for (const Json& value : values) {
        if (value.is_null()) return;
        const std::string heading = fmt::format("{}:{}: ", label, ++position);
        if (value.is_structured()) {
            core_.print(heading);
            printTable(core_.runtime.log(), value);
        } else {
            core_.print(heading + textOf(value));
            // The file gets the bare text, without label or position.
            appendToFile(textOf(value));
        }
    }
}

void BVLogger::appendToFile(const std::string& line) const {
    try {
        core_.runtime.files().append("log.txt", engine::Directory::Documents, line + "\n");
    } catch (const engine::Error&) {
        // The console has the line.
    }
}

}  // namespace bvkit
