/// What the table store's databases share, the database backend's and the metadata's: the settings of their
/// connections, how long a lock on them is waited for, and the rows that they are read into.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FileCalls.hpp"

namespace bvkit {

/// How long a database of the table store that another connection holds is waited for.
inline constexpr std::chrono::milliseconds kTableBusyTimeout{250};
/// How long the reads of the launch wait for the store's databases in all, when another program holds them: they
/// decide whether the game starts from the saves, or afresh with nothing of what is played stored.
inline constexpr std::chrono::milliseconds kLaunchLockWait{2000};

/// The time that the launch's reads may still wait for a lock, shared by the store's databases.
class LaunchLockWaits {
public:
    explicit LaunchLockWaits(engine::FileCalls& calls) : calls_(calls) {}

    bool isLaunching() const { return launching_; }
    /// Waits a moment of the time that is left, and gives whether there was any.
    bool waitAMoment();
    /// What is left goes unused: later uses wait as briefly as a frame allows.
    void end() { launching_ = false; }

private:
    engine::FileCalls& calls_;
    std::chrono::milliseconds left_ = kLaunchLockWait;
    bool launching_ = true;
};

/// How a commit into the table store's databases is synced. FULL syncs the pages of SQLite's rollback journal before
/// its header counts them, so that a power cut in the middle of that sync never leaves a torn page to be played back
/// into the database; NORMAL syncs them together and leaves that to a checksum over a sample of each page's bytes. The
/// store commits with FULL; NORMAL is kept to measure what FULL costs.
enum class TableSync { Full, Normal };

/// The statements that set up a connection to a database of the table store, or to the one attached to it as `schema`.
std::vector<std::string> tableDatabaseSettings(std::string_view schema = {}, TableSync sync = TableSync::Full);

/// Rows by name, with their texts; no text for a row whose text is not stored as one, or is larger than a file may be.
using RowTexts = std::map<std::string, std::optional<std::string>>;

}  // namespace bvkit
