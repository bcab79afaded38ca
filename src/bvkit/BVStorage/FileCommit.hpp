/// The file backend's commit: each record written beside its place, a journal that names them, then moved in, with the
/// folder synced where the order matters; and the completion, at the next launch, of a journal that a killed game left.
/// Beside it, the file calls that the store's files and databases are moved with.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "bvkit/BVStorage/TableWrites.hpp"
#include "engine/core/FileCalls.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/Json.hpp"

namespace bvkit {

class BVCore;
class BVTableToDiskCommon;
class BVTableToFile;

/// Names the files of the file backend that a commit is moving into place.
inline constexpr std::string_view kJournalName = "BVTableToDiskJournal.json";

class FileCommit {
public:
    /// `modulePath` is what the metadata records as the backend of the files.
    FileCommit(BVCore& core, BVTableToFile& files, BVTableToDiskCommon& metadata, std::string modulePath);

    /// Stores the records of a step, all or none. Gives the records that are not in place, or whose place the metadata
    /// does not name.
    std::vector<TableWrites::Key> write(const TableWrites::Records& records);
    /// Whether the directory's journal has been completed, or found absent, in this session.
    bool isRecovered(engine::Directory directory) const { return recovered_.contains(directory); }
    /// Completes the journal that a killed game left in the directory. Gives whether the journal is complete; one that
    /// cannot be read is reported and kept aside.
    bool recover(engine::Directory directory);

private:
    /// Moves in the files that a journal names, and records their backend. Gives whether the metadata names them all;
    /// until then the journal stays.
    bool completeJournal(engine::Directory directory, const engine::Json& journal);
    /// Makes what has been moved in the directory durable, as the order of a commit asks; reports a failure.
    bool syncNames(engine::Directory directory);
    /// Moves the journal aside as the newest of its kept copies, and reports `why`.
    void keepAside(const std::filesystem::path& file, std::string_view why);
    /// Moves a staged file aside as the newest kept copy of its record, reported. Gives whether it is out of the way.
    bool keepStagedAside(std::string_view filename, engine::Directory directory);

    BVCore& core_;
    BVTableToFile& files_;
    BVTableToDiskCommon& metadata_;
    std::string modulePath_;
    /// The directories whose journal has been completed, or found absent.
    std::set<engine::Directory> recovered_;
};

/// The directories that the records go to.
std::set<engine::Directory> directoriesOf(const TableWrites::Records& records);

/// Moves the kept copies of a file one generation on, to make room for a newer one; the oldest is dropped.
void shiftKeptCopies(engine::FileCalls& calls, const std::filesystem::path& file);

/// Clears `place` for a file that holds no record of its own (one being written, a journal): whatever stands there is
/// removed, but a folder with something in it is moved aside as the newest kept copy. Gives whether it is clear.
bool makeWay(engine::FileCalls& calls, const std::filesystem::path& place);

// The file calls, with the system's error as a code: none when they succeed.
std::error_code renameFile(engine::FileCalls& calls, const std::filesystem::path& from,
                           const std::filesystem::path& to);
std::error_code removeFile(engine::FileCalls& calls, const std::filesystem::path& path);

}  // namespace bvkit
