/// Records the calls that change the files of one folder, as they are made, and gives every state that a power cut
/// between two of them could leave there, under several models of the disk. A state is applied to a real folder, where
/// the store or the game is launched over it, as after the cut.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/FileCalls.hpp"
#include "host/HostOptions.hpp"

namespace support {

/// What a disk keeps of what it was told, when the power goes.
enum class DiskModel {
    /// A file's data up to its last sync; a file made, renamed or removed only once its folder has been synced.
    StrictPosix,
    /// Name changes are kept in the order they were made, up to any one of them; a rename over a file carries the
    /// data that the renamed file held.
    Ext4Ordered,
    /// As StrictPosix, and part of what a file was told since its last sync may have reached the disk when the power
    /// goes during a sync of it (or after the last call): a prefix of its unsynced pages, the last of them torn in
    /// half, or all of them but one, or one alone. Pages are `kPageSize` bytes.
    TornWrites,
    /// As StrictPosix, and all that a file was told since its last sync may have reached the disk when the power goes
    /// during a sync of it (or after the last call) but for one `kSectorSize` sector of it, which reads back as it was
    /// synced: zeros beyond the synced end, as in a new file.
    LostSectors,
};

/// "StrictPosix", "Ext4Ordered", "TornWrites" or "LostSectors", as a test's name.
std::string nameOf(DiskModel model);

/// LostSectors is left to the tests of what a database's journal keeps: it would add a third to the time of every
/// other.
inline constexpr DiskModel kDiskModels[] = {DiskModel::StrictPosix, DiskModel::Ext4Ordered, DiskModel::TornWrites};

/// A profile and the disk under it, as a test runs on them.
using ProfileOnDisk = std::tuple<host::Profile, DiskModel>;
/// "Phone_TornWrites", as a test's name.
std::string nameOf(const ProfileOnDisk& cut);

/// The whole folder, as a power cut leaves it.
struct CrashState {
    /// How many of the recorded calls had been made.
    std::size_t calls = 0;
    /// The last call made, for a failure's message.
    std::string lastCall;
    /// Name to contents.
    std::map<std::string, std::string> files;

    /// Empties `folder` and puts these files there. A database's journal may name another file by its whole path, so
    /// a state with databases is applied to the folder where it was recorded.
    void applyTo(const std::filesystem::path& folder) const;
};

/// Passes every call on to the system. Only files directly in the folder are followed; what is written there by other
/// means (a database that a test opens of its own, unless `SqliteFileCalls` sends it here) is taken as it stands at
/// each call, as are the files named `asTheyStand` and their drafts: a peer's records, which do not go down with this
/// machine. Calls may come from any thread: a commit on a thread of its own is recorded in the order of its calls among
/// the frame's.
class PowerCuts final : public engine::FileCalls {
public:
    static constexpr std::size_t kPageSize = 4096;
    static constexpr std::size_t kSectorSize = 512;
    /// Unsynced name changes of one moment are tried in every combination up to this many; `states` throws, naming
    /// the moment and what it could not try, beyond it.
    static constexpr std::size_t kMostCombined = 12;

    explicit PowerCuts(std::filesystem::path folder, std::set<std::string> asTheyStand = {});

    int open(const std::filesystem::path& path, int flags, mode_t mode) override;
    ssize_t write(int descriptor, const void* data, std::size_t size) override;
    ssize_t writeAt(int descriptor, const void* data, std::size_t size, off_t offset) override;
    int truncate(int descriptor, off_t size) override;
    int syncData(int descriptor) override;
    int close(int descriptor) override;
    int rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    int remove(const std::filesystem::path& path) override;
    int syncFolder(const std::filesystem::path& folder) override;

    /// How many calls that change the folder have been made.
    std::size_t calls() const {
        const std::scoped_lock lock(mutex_);
        return log_.size();
    }
    /// Each state that differs from the others, with the most calls that can lead to it: a cut before each call, and
    /// one after the last. Throws `engine::Error` when a moment has more unsynced name changes than can be combined.
    std::vector<CrashState> states(DiskModel model) const;

private:
    struct File {
        std::string data;
        std::string synced;
        /// The number of the call that synced it last.
        std::size_t syncedAt = 0;
        /// What a rename over a file carried, once the rename was synced.
        std::string carried;
        std::size_t carriedAt = 0;
    };
    struct NameChange {
        /// Empty for a file made.
        std::string from;
        /// Empty for a removal.
        std::string to;
        int file = 0;
        std::size_t at = 0;
        /// A rename over a file: the data that it carried.
        bool replaced = false;
        std::string carried;
    };
    /// The files by number, and the names that lead to them now and as last synced.
    struct Disk {
        std::map<int, File> files;
        std::map<std::string, int> names;
        std::map<std::string, int> syncedNames;
        std::vector<NameChange> unsynced;
    };
    struct Moment {
        Disk disk;
        std::map<std::string, std::string> others;
        std::size_t calls = 0;
        std::string lastCall;
        /// The file whose data the next call syncs, or 0: a torn write of it may be left.
        int syncing = 0;
    };

    /// The name in the folder that the call is about, or empty for one outside it.
    std::string followed(const std::filesystem::path& path) const;
    /// Takes up a file of the folder that has not been followed so far, as it stands on the disk.
    void follow(const std::string& name);
    /// Keeps the moment before a call, for a cut there.
    void beforeCall(std::string call, int syncing = 0);
    std::map<std::string, std::string> othersNow() const;
    void addStates(const Moment& moment, DiskModel model,
                   std::map<std::map<std::string, std::string>, CrashState>& found) const;
    /// What a torn write of the file may leave of its data, besides what was synced and what it was told.
    static std::vector<std::string> tornData(const File& file);
    /// What a write of the file that lost one sector may leave of its data, for each sector that it changed.
    static std::vector<std::string> lostSectorData(const File& file);

    /// Each call is recorded whole before the next.
    mutable std::recursive_mutex mutex_;
    std::filesystem::path folder_;
    std::set<std::string> asTheyStand_;
    std::set<std::string> followed_;
    Disk disk_;
    int nextFile_ = 1;
    std::map<int, int> open_;
    std::vector<std::string> log_;
    std::vector<Moment> moments_;
};

}  // namespace support
