/// How the table store's databases, the database backend's and the metadata's, are connected to: how long a lock on
/// them is waited for, how a commit into them is synced, and the statements that set up each connection.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace bvkit {

/// How long a database of the table store that another connection holds is waited for.
inline constexpr std::chrono::milliseconds kTableBusyTimeout{250};

/// How a commit into the table store's databases is synced. FULL syncs the pages of SQLite's rollback journal before
/// its header counts them, so that a power cut in the middle of that sync never leaves a torn page to be played back
/// into the database; NORMAL syncs them together and leaves that to a checksum over a sample of each page's bytes. The
/// store commits with FULL; NORMAL is kept to measure what FULL costs.
enum class TableSync { Full, Normal };

/// The statements that set up a connection to a database of the table store, or to the one attached to it as `schema`.
std::vector<std::string> tableDatabaseSettings(std::string_view schema = {}, TableSync sync = TableSync::Full);

}  // namespace bvkit
