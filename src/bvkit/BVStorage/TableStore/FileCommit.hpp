/// The file backend's commit: each record written beside its place, a journal that names them, then moved in, with the
/// folder synced where the order matters, on a thread of its own; and the session's knowledge of each directory's
/// journal, with the completion of one that a killed game left.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bvkit/BVStorage/TableStore/TableCommit.hpp"
#include "bvkit/BVStorage/TableStore/TableWrites.hpp"
#include "engine/core/FileCalls.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/Json.hpp"

namespace bvkit {

class BVCore;
class TextTable;
class BVTableToFile;

/// Names the files of the file backend that a commit is moving into place.
inline constexpr std::string_view kJournalName = "BVTableToDiskJournal.json";

/// Stores the records of a step, all or none: each written beside its place, a journal that names them, then moved in
/// and named in the metadata, with the folder synced where the order matters. Metadata that turns out damaged is told
/// so in the outcome, and the journal stays, to be completed once it is rebuilt.
CommitOutcome runFileCommit(const CommitJob& job);

/// The session's knowledge of each directory's journal: whether one that a killed game, or a failed commit, left is
/// complete; and the completion of it, on the frame's thread, before anything else is read or stored there.
class Journals {
public:
    explicit Journals(BVCore& core, TextTable& metadata);
    ~Journals();

    /// Whether the directory's journal has been completed, or found absent, in this session.
    bool isRecovered(engine::Directory directory) const;
    /// Whether a journal has been found that could not be completed, and has not been since.
    bool isAnyIncomplete() const;
    /// Completes the journal that a killed game left in the directory. Gives whether the journal is complete; one that
    /// cannot be read is reported and kept aside. What goes wrong is reported once, while it goes wrong alike.
    bool recover(engine::Directory directory);
    /// A commit into these directories may have left its journal.
    void forget(const std::set<engine::Directory>& directories);

private:
    /// Gives whether the journal is complete, or absent; tells `report` what goes wrong.
    bool completeJournal(engine::Directory directory, const std::function<void(std::string)>& report);

    BVCore& core_;
    TextTable& metadata_;
    /// What the session knows of a directory's journal, once it has looked for it.
    struct Journal {
        /// Completed, or found absent, since a commit last left one.
        bool complete = false;
        /// What went wrong when it was last tried, while it is not complete: told once.
        std::vector<std::string> failure;
    };
    std::map<engine::Directory, Journal> byDirectory_;
};

}  // namespace bvkit
