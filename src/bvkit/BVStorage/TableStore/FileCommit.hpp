/// The file backend's commit: each record written beside its place, a journal that names them, then moved in, with the
/// folder synced where the order matters, on a thread of its own; and the completion of a journal that a killed game
/// left.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "bvkit/BVStorage/TableStore/BVTableToFile.hpp"
#include "bvkit/BVStorage/TableStore/TableCommit.hpp"
#include "bvkit/BVStorage/TableStore/TableWrites.hpp"
#include "engine/core/FileCalls.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/Json.hpp"

namespace bvkit {

/// Names the files of the file backend that a commit is moving into place.
inline constexpr std::string_view kJournalName = "BVTableToDiskJournal.json";

/// Stores the records of a step, all or none: each written beside its place, a journal that names them, then moved in
/// and named in the metadata, with the folder synced where the order matters. Metadata that turns out damaged is told
/// so in the outcome, and the journal stays, to be completed once it is rebuilt.
CommitOutcome runFileCommit(const CommitJob& job);

/// Records the backend of the files that a journal has moved in: gives whether the metadata names them all.
using NameBackend = std::function<bool(const std::string& module, const std::vector<std::string>& placed)>;

/// Completes the journal that a killed game, or a failed commit, left in the directory, and names with `name` the
/// backend of what it moves in. Gives whether the journal is complete, or absent; tells `report` what goes wrong. One
/// that cannot be read, or that names a file outside its folder, is kept aside; until it is, the directory's records
/// are not read around it. `settingAside` hears of each file that it keeps aside.
bool completeJournal(const engine::Files& files, engine::Directory directory, const NameBackend& name,
                     const BVTableToFile::Report& report, const std::function<void()>& settingAside = {});

}  // namespace bvkit
