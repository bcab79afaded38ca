#include "bvkit/BVStorage/BVTableToDiskCommon.hpp"

#include <algorithm>

#include <fmt/format.h>

namespace bvkit {

bool LaunchLockWaits::waitAMoment() {
    constexpr std::chrono::milliseconds kMoment{10};
    if (!launching_ || left_ <= std::chrono::milliseconds::zero()) return false;
    const std::chrono::milliseconds moment = std::min(kMoment, left_);
    calls_.waitForLock(moment);
    // The budget is charged the time asked for, not a measured one: 2000 ms allow 200 waits of 10
    // ms.
    left_ -= moment;
    return true;
}

std::vector<std::string> tableDatabaseSettings(std::string_view schema, TableSync sync) {
    const std::string prefix = schema.empty() ? std::string() : fmt::format("{}.", schema);
    // A journal that stays also keeps its room on a full disk.
    return {fmt::format("PRAGMA {}synchronous = {}", prefix, sync == TableSync::Full ? "FULL" : "NORMAL"),
            fmt::format("PRAGMA {}journal_mode = PERSIST", prefix)};
}

}  // namespace bvkit
