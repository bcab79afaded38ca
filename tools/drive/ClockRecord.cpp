#include "drive/ClockRecord.hpp"

#include <algorithm>
#include <cstring>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Error.hpp"
#include "engine/core/FileCalls.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/Json.hpp"

namespace drive {
namespace {

constexpr const char* kWallClock = "wallClock";
/// As --now takes it.
constexpr double kLatestEpochSeconds = 1e11;

/// The record is kept after every command that moves the clock: a sync for each would cost more than the command. A
/// machine that fails loses a clock, never a save.
class UnsyncedCalls final : public engine::FileCalls {
public:
    int syncData(int /*descriptor*/) override { return 0; }
};

}  // namespace

ClockRecord::ClockRecord(const std::filesystem::path& data) : file_(data / kFilename) {
    using Problem = engine::FileContents::Problem;
    const engine::FileContents contents = engine::readRegularFile(file_);
    if (contents.problem == Problem::Missing) return;
    const auto record = contents.text ? engine::parseJson(*contents.text) : std::nullopt;
    const auto seconds = record ? engine::numberAt(*record, kWallClock) : std::nullopt;
    if (seconds && *seconds >= 0 && *seconds <= kLatestEpochSeconds) {
        kept_ = engine::Seconds(*seconds);
        return;
    }
    const std::string cause = contents.problem == Problem::Unreadable ? std::strerror(contents.cause)
                              : contents.problem == Problem::NotAFile ? "it is no file"
                                                                      : "it holds no time";
    damage_ =
        fmt::format("cannot read the driver's clock in {}: {}; remove the file, or give --now", file_.string(), cause);
}

engine::Seconds ClockRecord::start(engine::Seconds earliest) const {
    engine::require(damage_.empty(), damage_);
    return std::max(earliest, kept_.value_or(earliest));
}

void ClockRecord::keep(engine::Seconds wall) {
    if (kept_ && wall <= *kept_) return;
    UnsyncedCalls calls;
    engine::replaceFile(file_, engine::toJsonText({{kWallClock, wall.count()}}), engine::FileAccess::Everyone, calls);
    kept_ = wall;
    damage_.clear();
}

}  // namespace drive
