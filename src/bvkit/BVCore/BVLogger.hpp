/// A levelled logger for debug builds: it prints, and appends to "log.txt". In other builds it does nothing.
#pragma once

#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Json.hpp"

namespace bvkit {

class BVCore;

inline constexpr std::string_view kLoggerInfo = "LoggerInfo";
inline constexpr std::string_view kLoggerDebug = kLoggerInfo;
inline constexpr std::string_view kLoggerWarning = "LoggerWarning";
inline constexpr std::string_view kLoggerError = "LoggerError";
inline constexpr std::string_view kLoggerCritical = "LoggerCritical";

/// Values are texts, numbers, booleans or records, up to the first null: `logger.info("level", 3)`.
class BVLogger {
public:
    using Values = std::vector<engine::Json>;

    explicit BVLogger(BVCore& core) : core_(core) {}

    void info(const auto&... values) const { log(kLoggerInfo, values...); }
    void warning(const auto&... values) const { log(kLoggerWarning, values...); }
    void error(const auto&... values) const { log(kLoggerError, values...); }
    /// A first argument that is no level is logged alone, as information.
    void log(std::string_view level, const auto&... values) const {
        Values list;
        (list.emplace_back(values), ...);
        logValues(level, list);
    }

    /// Works in every build. Records go to the console only.
    void customPrint(std::string_view label, const Values& values) const;

private:
    void logValues(std::string_view level, const Values& values) const;
    void appendToFile(const std::string& line) const;

    BVCore& core_;
};

}  // namespace bvkit
