#include "bvkit/BVStorage/TableStore/BVTableToDisk.hpp"

#include <algorithm>
#include <filesystem>
#include <future>
#include <memory>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVStorage/RecordShape.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToDB.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToFile.hpp"
#include "bvkit/BVStorage/TableStore/FileCommit.hpp"
#include "bvkit/BVStorage/TableStore/Journals.hpp"
#include "bvkit/BVStorage/TableStore/LaunchRetries.hpp"
#include "bvkit/BVStorage/TableStore/RecordNames.hpp"
#include "bvkit/BVStorage/TableStore/RepeatedFailure.hpp"
#include "bvkit/BVStorage/TableStore/TableCommit.hpp"
#include "bvkit/BVStorage/TableStore/TextTable.hpp"
#include "bvkit/ExternalLibraries/Sqlite.hpp"
#include "engine/core/Background.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/Utf8.hpp"

namespace bvkit {
namespace {

namespace fs = std::filesystem;
using engine::Directory;

/// The largest database that is read whole before a commit, on the frame's thread: far more than a game's saves.
constexpr std::size_t kLargestSnapshot = std::size_t{4} << 20;

TextTable::Schema metadataSchema() {
    return {.className = "BVTableToDiskMetadata",
            .databaseName = "BVTableToDiskMetadata.db",
            .sql_create =
                "CREATE TABLE IF NOT EXISTS `bvtabletodiskmetadata` (`id` INTEGER PRIMARY KEY AUTOINCREMENT, "
                "`filename` TEXT NOT NULL UNIQUE, `usedModulePath` TEXT NOT NULL);",
            .nameColumn = "filename",
            .textColumn = "usedModulePath",
            .findFailure = "BVTableToDiskMetadata: Failed to read",
            .saveFailure = "BVTableToDiskMetadata: Failed to write to"};
}

using Key = BVTableToDisk::RecordKey;
using Records = TableWrites::Records;

TextTableFile storeOf(const TextTable& database, Directory directory) {
    return {.path = database.path(directory),
            .schema = database.schema(),
            .table = database.tableName(),
            .calls = &database.calls()};
}

/// Whether the database at `file` has a table of that name; false for one that cannot be read.
bool holdsTable(engine::FileCalls& calls, const fs::path& file, const std::string& table) {
    if (engine::kindOf(calls, file) != engine::FileKind::File) return false;
    try {
        SqliteConnection database(file, &calls);
        return database.query("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?", {table})
            .next()
            .has_value();
    } catch (const SqliteError&) {
        return false;
    }
}

std::vector<std::string> hitsOf(const std::vector<CommitFailure>& failures) {
    std::vector<std::string> hits;
    for (const CommitFailure& failure : failures) {
        hits.push_back(failure.hit);
    }
    return hits;
}

}  // namespace

/// What the databases of a directory held when a commit into them was about to begin, with the count of the store's
/// other changes to them then. What the commits store since is known to the session; a record that it has not read
/// yet is read from here while a commit holds the databases.
struct BVTableToDisk::Snapshot {
    /// Nothing when a database could not be read as it stood.
    std::optional<RowTexts> data, metadata;
    std::uint64_t changes = 0;
};

/// The commit that runs on another thread, and what the store knows of the commits into each directory.
struct BVTableToDisk::Commits {
    /// What the running commit stores.
    std::shared_ptr<const CommitJob> job;
    std::future<CommitOutcome> running;
    /// For each directory that a commit has gone to.
    std::map<Directory, Snapshot> snapshots;
    /// The error hits of the last commit, if it failed: a failure that lasts is reported once, and a repair that fails
    /// again the same way is not tried in every step.
    RepeatedFailure failures;
    /// The error hits of the last rebuild after a commit, if it failed.
    RepeatedFailure repairs;
};

BVTableToDisk::BVTableToDisk(BVCore& core, BVTableToDiskConfig config)
    : core_(core),
      primary_(config.primary.value_or(std::string(core.platform.simulator ? kTableToFilePath : kTableToDBPath))),
      fallbacks_(std::move(config.fallback)),
      launchRetries_(std::make_unique<LaunchRetries>(core.runtime.files().calls())),
      database_(std::make_unique<BVTableToDB>(core)),
      files_(std::make_unique<BVTableToFile>(core)),
      metadata_(std::make_unique<TextTable>(core, metadataSchema())),
      journals_(std::make_unique<Journals>(core, *metadata_)),
      writes_([&core] { return core.runtime.now(); }),
      commits_(std::make_unique<Commits>()) {
    engine::require(backend(primary_) != nullptr, "BVTableToDisk: invalid primary module");
    std::erase_if(fallbacks_, [this](const std::string& path) { return !backend(path); });
    // Reads go on beside a running commit, but a database is not replaced under it.
    // It is waited for without being ended: the repairs that replace a database run inside its end.
    const auto waitForCommit = [this] {
        if (commits_->running.valid()) commits_->running.wait();
    };
    database_->database().beforeReplacing(waitForCommit);
    metadata_->beforeReplacing(waitForCommit);
    const auto settingAside = [this] { setAside_ = true; };
    database_->database().whenSettingAside(settingAside);
    metadata_->whenSettingAside(settingAside);
    files_->whenSettingAside(settingAside);
    journals_->whenSettingAside(settingAside);
    // What the launch reads decides whether the game starts from the saves: another program that holds them for a
    // moment is waited for, longer than a frame may be held later.
    database_->database().waitAtLaunch(*launchRetries_);
    metadata_->waitAtLaunch(*launchRetries_);
    stepEnd_ = core.runtime.loop().subscribe<engine::StepEndEvent>([this](const engine::StepEndEvent& end) {
        launchRetries_->end();
        writes_.endStep();
        stepDirectory_.reset();
        settle(end.leaving);
    });
}

BVTableToDisk::~BVTableToDisk() {
    // Those waiting may be gone already; what they wait for is found unfinished at the next launch.
    writes_.forgetWaiters();
    core_.runtime.loop().protect([this] { commit(); });
}

std::optional<Json> BVTableToDisk::read(std::string_view filename, Directory directory,
                                        const std::optional<DefaultRecord>& fallback) {
    std::optional<Json> record = find({std::string(filename), directory});
    if (record || !fallback) return record;
    record = read(fallback->filename, fallback->directory.value_or(Directory::Documents));
    if (record) write(*record, filename, directory);
    return record;
}

Json BVTableToDisk::readObject(std::string_view filename, Directory directory) {
    std::optional<Json> record = read(filename, directory);
    if (record) reportWrongTypes(*this, filename, *record, Json::object(), directory);
    return record && record->is_object() ? std::move(*record) : Json::object();
}

void BVTableToDisk::reportDamage(std::string_view filename, std::string_view report, Directory directory) {
    core_.errors.sendErrorHit(std::string(report));
    const auto found = records_.find({std::string(filename), directory});
    if (found == records_.end() || !found->second.asRead) return;
    // The copy goes straight to the disk, which the running commit may hold.
    awaitCommit();
    std::optional<Found>& asRead = found->second.asRead;
    if (directory != Directory::Resources) backend(asRead->backend)->keep(filename, directory, asRead->text);
    asRead.reset();
}

void BVTableToDisk::write(const Json& data, std::string_view filename, Directory directory) {
    requireWritable(directory);
    // Its commit into files would throw, again and again, and take the step's other records with it.
    engine::require(engine::staysInside(filename) && !filename.empty(),
                    fmt::format("BVTableToDisk: '{}' leads out of its directory", filename));
    // Its journal holds text, and would name another spelling: a commit cut after the journal would lose it.
    engine::require(engine::isUtf8(filename), fmt::format("BVTableToDisk: the record name {} is no UTF-8 text",
                                                          engine::toJsonText(Json(std::string(filename)))));
    // Nor may it be one that no file can have, or a name of the store's own files, on either profile, so that what
    // one profile stores the other stores too.
    requireRecordName(filename, {kJournalName, metadata_->schema().databaseName, BVTableToDB::kDatabaseName});
    // Each directory's records are stored by a journal, or a transaction, of their own: a step over two of them could
    // be stored in half.
    engine::require(
        !stepDirectory_ || *stepDirectory_ == directory,
        fmt::format("BVTableToDisk: a step stores its records in one directory; '{}' is in another", filename));
    stepDirectory_ = directory;
    RecordKey key{std::string(filename), directory};
    TableBackend& through = *backend(primary_);
    if (&through != database_.get() && &through != files_.get()) {
        if (!wouldBuryUnreadRecord(key)) writeNow(key, data, through);
        return;
    }
    engine::require(data.is_structured(), fmt::format("ERROR : {} : write - table to write is nil!",
                                                      &through == database_.get() ? "BVTableToDB" : "BVTableToFile"));
    // Held, the write keeps whoever waits for it waiting, until the record may be written after all.
    if (wouldBuryUnreadRecord(key)) {
        writes_.hold(key, data);
    } else {
        writes_.write(key, data);
    }
}

void BVTableToDisk::commit() {
    stepDirectory_.reset();
    settle(true);
}

void BVTableToDisk::whenStored(engine::Callback then) {
    writes_.whenStored(std::move(then));
}

void BVTableToDisk::tellAtOnceIfNotStored() {
    atOnce_ = AtOnce{.since = core_.runtime.now()};
}

bool BVTableToDisk::hasUnreadRecords() const {
    return std::ranges::any_of(records_, [](const auto& record) {
        return record.first.second != Directory::Resources && record.second.unreachable.has_value();
    });
}

engine::Subscription BVTableToDisk::whenSavesKeepFailing(engine::Callback listener) {
    return savesKeepFailing_.subscribe(std::move(listener));
}

engine::Subscription BVTableToDisk::whenSavesSetAside(engine::Callback listener) {
    return savesSetAside_.subscribe(std::move(listener));
}

void BVTableToDisk::settle(bool leaving) {
    // A step of play never waits for the disk: whoever waits is called back at the end of the first step after the
    // commit is done. Leaving, what is unsaved is stored before the application goes.
    finishCommit(leaving);
    tellIfSavesKeepFailing();
    if (leaving) releaseHeldWrites();
    startCommit(leaving);
    // A database that was damaged and has been rebuilt is tried once more.
    if (leaving && finishCommit(true) == CommitEnd::WorthRetrying) {
        startCommit(true);
        awaitCommit();
    }
    tellIfSavesKeepFailing();
    if (atOnce_) atOnce_->stepEnded = true;
    tellIfSavesWereSetAside();
    announceStored();
}

void BVTableToDisk::tellIfSavesWereSetAside() {
    if (!setAside_ || setAsideTold_ || savesSetAside_.empty()) return;
    setAsideTold_ = true;
    savesSetAside_.each([this](const engine::Callback& listener) { core_.runtime.loop().protect(listener); });
}

void BVTableToDisk::tellIfSavesKeepFailing() {
    const std::optional<engine::Milliseconds> unstored = writes_.unstoredSince();
    if (atOnce_ && (!unstored || *unstored > atOnce_->since)) atOnce_.reset();
    // A commit that is running may yet store them, or hang in a sync for good: the spell does not wait for it.
    if (failingTold_ || !unstored) return;
    const engine::Milliseconds since = std::max(*unstored, lastStored_.value_or(*unstored));
    // Asked to tell at once, it waits only while a commit may still store them.
    const bool atOnce = atOnce_ && atOnce_->stepEnded && !commits_->running.valid();
    if (!atOnce && core_.runtime.now() - since < kFailingSpell) return;
    failingTold_ = true;
    savesKeepFailing_.each([this](const engine::Callback& listener) { core_.runtime.loop().protect(listener); });
}

void BVTableToDisk::announceStored() {
    for (const engine::Callback& then : writes_.takeStored()) {
        core_.runtime.loop().protect(then);
    }
}

void BVTableToDisk::startCommit(bool leaving) {
    if (!writes_.isDue(leaving)) return;
    const std::set<Directory> directories = directoriesOf(writes_.pending());
    // What a journal names is stored before anything newer is stored beside it.
    for (const Directory directory : directories) {
        if (recover(directory)) continue;
        writes_.postpone();
        return;
    }
    const bool toFiles = primary_ == kTableToFilePath;
    for (const Directory directory : directories) {
        // Until a rebuilt database's name is durable, what is stored in it could go with a power cut.
        if ((toFiles || database_->database().isNameDurable(directory)) && metadata_->isNameDurable(directory))
            continue;
        writes_.postpone();
        return;
    }
    for (const Directory directory : directories) {
        if (!toFiles) database_->database().moveAsideIfNoFile(directory);
        metadata_->moveAsideIfNoFile(directory);
        takeSnapshot(directory);
    }
    writes_.begin([this, toFiles](const Records& records) {
        auto job = std::make_shared<const CommitJob>(commitJob(records));
        // Its syncs take longer than a frame on many disks, so either commit runs on another thread: the records that
        // it stores are answered from memory until it ends, and those that it does not touch from the disk. Without a
        // thread to be had, it runs on this one at its end.
        commits_->running = core_.runtime.background().start<CommitOutcome>(
            [job, run = toFiles ? &runFileCommit : &runTableCommit] { return run(*job); });
        commits_->job = std::move(job);
    });
}

CommitJob BVTableToDisk::commitJob(const Records& records) {
    const bool toFiles = primary_ == kTableToFilePath;
    CommitJob job{.modulePath = primary_, .files = toFiles ? &core_.runtime.files() : nullptr};
    for (const auto& [key, data] : records) {
        job.records.emplace_back(key, engine::toJsonText(data));
        job.metadata.try_emplace(key.second, storeOf(*metadata_, key.second));
        if (!toFiles) job.data.try_emplace(key.second, storeOf(database_->database(), key.second));
    }
    return job;
}

void BVTableToDisk::awaitCommit() {
    finishCommit(true);
}

BVTableToDisk::CommitEnd BVTableToDisk::finishCommit(bool wait) {
    Commits& commits = *commits_;
    if (!commits.running.valid()) return CommitEnd::NoneEnded;
    if (!wait && !engine::isReady(commits.running)) return CommitEnd::NoneEnded;
    const std::shared_ptr<const CommitJob> job = std::exchange(commits.job, {});
    CommitOutcome outcome;
    try {
        outcome = commits.running.get();
    } catch (const std::exception& error) {
        outcome = {.failures = {{.hit = fmt::format("BVTableToDisk: the commit failed: {}", error.what())}}};
        for (const auto& [key, text] : job->records) {
            outcome.failed.push_back(key);
            // Its journal may be in place.
            outcome.unfinished.insert(key.second);
        }
    }
    const bool failed = !outcome.failed.empty();
    const std::vector<std::string> failures = hitsOf(outcome.failures);
    const bool failedAlike = commits.failures.report(core_.errors, failures, failed);
    bool repaired = failed && std::ranges::any_of(outcome.failures, &CommitFailure::damaged);
    journals_->forget(outcome.unfinished);
    for (const auto& [key, text] : job->records) {
        if (std::ranges::find(outcome.failed, key) != outcome.failed.end()) continue;
        records_[key].last = Found{.backend = primary_, .text = text};
        if (!outcome.mayKeepReplacedRows) continue;
        const auto snapshot = commits.snapshots.find(key.second);
        if (snapshot == commits.snapshots.end() || !snapshot->second.data) continue;
        for (int generation = 1; generation <= kKeptCopies; ++generation) {
            snapshot->second.data->insert_or_assign(keptCopyName(key.first, generation), std::nullopt);
        }
    }
    if (repaired) {
        // The databases that the commit went to. A rebuild that fails as it did after the last commit is not told
        // again, nor what the commit has told already.
        std::vector<std::string> hits = core_.errors.keptDuring([&] {
            for (const auto& [directory, metadata] : job->metadata) {
                if (job->data.contains(directory))
                    repaired = database_->database().repairIfDamaged(directory) && repaired;
                repaired = metadata_->repairIfDamaged(directory) && repaired;
            }
        });
        std::erase_if(hits, [&failures](const std::string& hit) { return std::ranges::count(failures, hit) > 0; });
        commits.repairs.report(core_.errors, std::move(hits), !repaired);
    }
    // A rebuild that is followed by the same failure is not tried again at once.
    repaired = repaired && !failedAlike;
    writes_.finish(outcome.failed, !repaired);
    if (!failed) {
        lastStored_ = core_.runtime.now();
        failingTold_ = false;
        return CommitEnd::Stored;
    }
    return repaired ? CommitEnd::WorthRetrying : CommitEnd::Failed;
}

void BVTableToDisk::releaseHeldWrites() {
    for (const std::vector<RecordKey>& unread : writes_.held()) {
        if (std::ranges::none_of(unread, [this](const RecordKey& key) { return wouldBuryUnreadRecord(key); }))
            writes_.release(unread.front());
    }
}

bool BVTableToDisk::isReadable(Directory directory) {
    while (!recover(directory)) {
        if (!launchRetries_->waitAMoment()) return false;
    }
    return true;
}

bool BVTableToDisk::recover(Directory directory) {
    if (directory == Directory::Resources || journals_->isRecovered(directory)) return true;
    putBackSwappedDatabases(directory);
    return journals_->recover(directory);
}

// Each database holds the table of the other when they have been swapped: read as they are, the game would start
// afresh.
void BVTableToDisk::putBackSwappedDatabases(Directory directory) {
    TextTable& data = database_->database();
    data.moveAsideIfNoFile(directory);
    metadata_->moveAsideIfNoFile(directory);
    const fs::path dataFile = data.path(directory);
    const fs::path metadataFile = metadata_->path(directory);
    engine::FileCalls& calls = core_.runtime.files().calls();
    if (holdsTable(calls, dataFile, data.tableName()) || !holdsTable(calls, dataFile, metadata_->tableName()) ||
        !holdsTable(calls, metadataFile, data.tableName()))
        return;
    const fs::path aside = fs::path(dataFile).concat(kNewSuffix);
    std::error_code error;
    if (engine::makeWay(calls, aside)) {
        error = engine::renameFile(calls, dataFile, aside);
        if (!error) error = engine::renameFile(calls, metadataFile, dataFile);
        if (!error) error = engine::renameFile(calls, aside, metadataFile);
    }
    core_.errors.sendErrorHit(fmt::format("BVTableToDisk: '{}' and '{}' hold each other's tables; {}",
                                          dataFile.string(), metadataFile.string(),
                                          error ? "they could not be swapped back" : "they were swapped back"));
}

void BVTableToDisk::writeNow(const RecordKey& key, const Json& data, TableBackend& through) {
    // The data goes first: metadata that names a backend without the newest record would hide that record.
    if (!through.write(data, key.first, key.second)) return;
    if (!metadata_->use(key.second, [&] { metadata_->save(key.first, primary_); })) {
        core_.errors.sendErrorHit(
            fmt::format("BVTableToDisk: '{}' is stored with '{}', which the metadata could not be made to name: "
                        "an older record may be read in its place",
                        key.first, primary_));
    }
}

TableBackend* BVTableToDisk::backend(const std::string& path) {
    if (path == kTableToDBPath) return database_.get();
    if (path == kTableToFilePath) return files_.get();
    return core_.loader.require<TableBackend>(path);
}

BVTableToDisk::Writer BVTableToDisk::lastWriter(const RecordKey& key) {
    if (key.second == Directory::Resources) return {.path = std::string(kTableToFilePath)};
    Writer writer;
    writer.known = metadata_->use(key.second, [&] { writer.path = metadata_->find(key.first); });
    if (!writer.path || backend(*writer.path)) return writer;
    core_.errors.sendErrorHit(
        fmt::format("BVTableToDiskMetadata: Invalid module for '{}': {}", key.first, *writer.path));
    return {};
}

std::vector<std::string> BVTableToDisk::placesToLook(const std::optional<std::string>& writer, Directory directory) {
    std::vector<std::string> paths{writer.value_or(primary_)};
    const auto add = [&paths](std::string_view path) {
        if (std::ranges::count(paths, path) == 0) paths.emplace_back(path);
    };
    std::ranges::for_each(fallbacks_, add);
    if (directory == Directory::Resources) return paths;
    // An older record, or one that lost its metadata under another profile, is better than none.
    add(primary_);
    // One that cannot be looked for may be there.
    const engine::FileKind database = engine::kindOf(core_.runtime.files().calls(),
                                                     core_.runtime.files().path(BVTableToDB::kDatabaseName, directory));
    if (database == engine::FileKind::File || database == engine::FileKind::Unknown) add(kTableToDBPath);
    return paths;
}

std::optional<Json> BVTableToDisk::find(const RecordKey& key) {
    if (const Json* unsaved = writes_.find(key)) {
        // A reader that finds it damaged keeps a copy of what it read.
        if (key.second != Directory::Resources) records_[key].asRead = Found{primary_, engine::toJsonText(*unsaved)};
        return *unsaved;
    }
    // A commit holds its databases for as long as it syncs them. What this session has read or stored already, and
    // what the databases held before, is answered without waiting for it: the disk still holds that as it was then.
    const Snapshot* before = nullptr;
    bool untouched = false;
    if (commits_->running.valid() && !engine::isReady(commits_->running)) {
        if (const auto known = records_.find(key);
            known != records_.end() && !std::holds_alternative<NotKnown>(known->second.last))
            return recall(known->second);
        // Nor does it hold the databases of another directory.
        untouched = std::ranges::none_of(writes_.committing(),
                                         [&key](const auto& record) { return record.first.second == key.second; });
        if (!untouched) before = snapshotTelling(key);
    }
    // Otherwise the disk is read as the running commit leaves it.
    if (!before && !untouched) awaitCommit();
    std::optional<Json> record = lookUp(key, before);
    Knowledge& knowledge = records_[key];
    // What the session read or stored there is still there, whatever keeps the disk from telling now.
    if (!record && knowledge.unreachable && !std::holds_alternative<NotKnown>(knowledge.last)) {
        knowledge.unreachable.reset();
        return recall(knowledge);
    }
    const bool unread = knowledge.unreachable.has_value();
    // Read afresh, the record is the caller's to write again; what it wrote before the read is not stored.
    if (!unread) writes_.abandon(key);
    if (key.second == Directory::Resources || unread) return record;
    if (record && knowledge.asRead) {
        knowledge.last = *knowledge.asRead;
    } else if (!record) {
        knowledge.last = Absent{};
    }
    return record;
}

std::optional<Json> BVTableToDisk::recall(Knowledge& record) {
    const Found* last = std::get_if<Found>(&record.last);
    if (!last) return std::nullopt;
    record.asRead = *last;
    return decodeRecord(last->text);
}

// At the launch a record that cannot be read is tried again for as long as the launch's retries last, since the game
// that starts without it stores nothing of it; what goes wrong is reported once while it goes wrong alike.
std::optional<Json> BVTableToDisk::lookUp(const RecordKey& key, const Snapshot* before) {
    RepeatedFailure failures;
    while (true) {
        std::optional<Json> record;
        std::vector<std::string> hits = core_.errors.keptDuring([&] { record = lookUpOnce(key, before); });
        const bool unknown = records_[key].unreachable.has_value();
        failures.report(core_.errors, std::move(hits), unknown);
        if (!unknown || key.second == Directory::Resources || !launchRetries_->waitAMoment()) return record;
    }
}

std::optional<Json> BVTableToDisk::lookUpOnce(const RecordKey& key, const Snapshot* before) {
    const auto& [filename, directory] = key;
    Knowledge& knowledge = records_[key];
    knowledge.unreachable.reset();
    knowledge.asRead.reset();
    // Tried once: `lookUp` tries the whole look-up again, out of the same time.
    if (!recover(directory)) {
        knowledge.unreachable = Unreachable{.backend = primary_, .named = true};
        return std::nullopt;
    }
    const auto rowText = [&filename](const std::optional<RowTexts>& rows) {
        const auto found = rows->find(filename);
        return found == rows->end() ? std::nullopt : found->second;
    };
    const Writer writer = before ? Writer{.path = rowText(before->metadata)} : lastWriter(key);
    const std::vector<std::string> paths = placesToLook(writer.path, directory);
    for (const std::string& path : paths) {
        std::optional<Json> record;
        bool reached = true;
        try {
            if (before && path == kTableToDBPath) {
                const std::optional<std::string> text = rowText(before->data);
                if (text) record = decodeRecord(*text);
            } else {
                record = backend(path)->fetch(filename, directory);
            }
        } catch (const StoreUnreachable&) {
            reached = false;
            // The first that it could not reach.
            if (!knowledge.unreachable)
                knowledge.unreachable = Unreachable{.backend = path, .named = writer.mayBe(path)};
        }
        if (!record && path == writer.path) {
            core_.errors.sendErrorHit(
                fmt::format("BVTableToDisk: read for '{}' failed with saved module '{}'", filename, path));
        }
        // What the backends further on hold is older, or nothing: taken for the record, it would be written over it.
        if (!reached && writer.mayBe(path)) return std::nullopt;
        if (!record) continue;
        if (path != paths.front()) {
            core_.errors.sendErrorHit(
                fmt::format("BVTableToDisk: fallback for '{}' found with module '{}'", filename, path));
        }
        if (directory != Directory::Resources) knowledge.asRead = Found{path, engine::toJsonText(*record)};
        return record;
    }
    return std::nullopt;
}

const BVTableToDisk::Snapshot* BVTableToDisk::snapshotTelling(const RecordKey& key) {
    const auto found = commits_->snapshots.find(key.second);
    if (found == commits_->snapshots.end()) return nullptr;
    const Snapshot& before = found->second;
    if (!before.data || !before.metadata || before.changes != changesOfDatabases()) return nullptr;
    // What is uncertain, or would be reported and kept as a copy, waits for the disk.
    const auto row = [&key](const RowTexts& rows) { return rows.find(key.first); };
    const auto data = row(*before.data);
    const auto metadata = row(*before.metadata);
    if (data != before.data->end() && (!data->second || !decodeRecord(*data->second))) return nullptr;
    if (metadata != before.metadata->end() && !metadata->second) return nullptr;
    const std::optional<std::string> writer = metadata == before.metadata->end() ? std::nullopt : metadata->second;
    // Other backends may keep their records anywhere.
    const auto ownBackend = [](const std::string& path) { return path == kTableToDBPath || path == kTableToFilePath; };
    if (writer && !ownBackend(*writer)) return nullptr;
    if (!std::ranges::all_of(placesToLook(writer, key.second), ownBackend)) return nullptr;
    return &before;
}

void BVTableToDisk::takeSnapshot(Directory directory) {
    const std::uint64_t changes = changesOfDatabases();
    const auto found = commits_->snapshots.find(directory);
    if (found != commits_->snapshots.end() && found->second.changes == changes) return;
    commits_->snapshots.insert_or_assign(directory,
                                         Snapshot{.data = database_->database().peek(directory, kLargestSnapshot),
                                                  .metadata = metadata_->peek(directory, kLargestSnapshot),
                                                  .changes = changes});
}

std::uint64_t BVTableToDisk::changesOfDatabases() const {
    return database_->database().changes() + metadata_->changes();
}

// The look-up that could not reach a backend did not look further, since what the backends after it hold may be older:
// a record kept there (a loose file that the metadata does not name, say) is as much the player's as one kept in the
// backend that was out of reach.
bool BVTableToDisk::wouldBuryUnreadRecord(const RecordKey& key) {
    const auto known = records_.find(key);
    if (known == records_.end() || !known->second.unreachable) return false;
    awaitCommit();
    if (!isReadable(key.second)) return true;
    const Writer writer = lastWriter(key);
    for (const std::string& path : placesToLook(writer.path, key.second)) {
        try {
            if (backend(path)->fetch(key.first, key.second)) {
                core_.errors.sendErrorHit(
                    fmt::format("BVTableToDisk: '{}' was not read and is not overwritten", key.first));
                return true;
            }
        } catch (const StoreUnreachable&) {
            // Another backend may stay out of reach for good, and this write does not touch what it holds, unless the
            // metadata names it: once the write names the primary there, the record it holds is lost for good.
            const Unreachable& unread = *known->second.unreachable;
            const bool named = writer.mayBe(path) || (path == unread.backend && unread.named);
            if (named || path == primary_) return true;
        }
    }
    known->second.unreachable.reset();
    return false;
}

}  // namespace bvkit
