#include "bvkit/BVStorage/TableStore/TextTable.hpp"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <exception>
#include <map>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>

#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVStorage/TableStore/TableBackend.hpp"
#include "bvkit/BVStorage/TableStore/TableDatabaseSettings.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/FileMoves.hpp"

namespace bvkit {
namespace {

namespace fs = std::filesystem;

/// A damaged page ends a scan, so rows are also asked for one by one, up to this key.
constexpr int kLastSalvagedKey = 512;

fs::path withSuffix(const fs::path& path, std::string_view suffix) {
    return path.string().append(suffix);
}

fs::path journalOf(const fs::path& database) {
    return withSuffix(database, "-journal");
}

/// Clears the place of a file that is about to be made, or throws.
void clearForNewFile(engine::FileCalls& calls, const fs::path& place) {
    if (!engine::makeWay(calls, place)) throw engine::Error(fmt::format("'{}' is in the way", place.string()));
}

/// Name to text, for every row of `select` that a damaged database still gives.
std::map<std::string, std::string> salvage(engine::FileCalls& calls, const fs::path& path, const std::string& select) {
    SqliteConnection damaged(path, &calls);
    std::map<std::string, std::string> texts;
    const auto collect = [&](const std::string& sql) {
        try {
            SqliteStatement rows = damaged.query(sql);
            while (const auto row = rows.next()) {
                const auto name = textIn(*row, "name");
                const auto text = textIn(*row, "text");
                if (name && text) texts[*name] = *text;
            }
        } catch (const SqliteError& error) {
            if (!error.isDamage()) throw;
        }
    };
    // Without this SQLite refuses the whole of a file that is shorter than its header says.
    collect("PRAGMA writable_schema = ON");
    collect(select);
    // Without the index's help for whatever is not a table.
    collect(select.substr(0, select.rfind(" NOT INDEXED")));
    for (int key = 1; key <= kLastSalvagedKey; ++key) {
        collect(fmt::format("{} WHERE rowid = {}", select, key));
    }
    return texts;
}

/// Whether `place` is a link that leads to a regular file, which SQLite opens as it opens the file itself: the player
/// may have moved the saves elsewhere and left a link to them.
bool linksToFile(engine::FileCalls& calls, const fs::path& place) {
    struct stat status {};
    if (calls.status(place, status) != 0 || !S_ISLNK(status.st_mode)) return false;
    // Opened, the link is followed through the session's calls; without waiting, should it lead to a pipe.
    const int descriptor = calls.open(place, O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
    if (descriptor < 0) return false;
    const bool regular = calls.status(descriptor, status) == 0 && S_ISREG(status.st_mode);
    calls.close(descriptor);
    return regular;
}

}  // namespace

TextTable::TextTable(BVCore& core, Schema schema)
    : core_(core),
      schema_(std::move(schema)),
      // Each failure is reported as a hit of its own, once while it lasts.
      db_(core, false),
      class_(db_.store().persistent(schema_.className)) {
    class_.has_p(schema_.nameColumn, {.is = vestra::Access::ReadWrite, .isa = "string"});
    class_.has_p(schema_.textColumn, {.is = vestra::Access::ReadWrite, .isa = "string"});
}

bool TextTable::use(engine::Directory directory, const std::function<void()>& work) {
    const fs::path file = path(directory);
    if (!isNameDurable(directory)) return false;
    moveAsideIfNoFile(directory);
    // Once in a session: a database whose tables are not the store's own might refuse every save.
    const bool check = directory != engine::Directory::Resources && !checked_.contains(file);
    std::optional<std::string> foreign;
    const auto checkedWork = [&] {
        if (check) foreign = foreignTables(*class_.connection(), schema_, tableName());
        if (foreign) return;
        checked_.insert(file);
        work();
    };
    Outcome outcome = attempt(file, checkedWork);
    if (outcome == Outcome::Done && foreign) {
        core_.errors.sendErrorHit(
            fmt::format("{}: '{}' holds tables that are not the store's own ({}); it is kept "
                        "as a copy and rebuilt with the rows that it holds",
                        class_.name(), file.string(), *foreign));
        outcome = repair(file) ? attempt(file, checkedWork) : Outcome::Failed;
    }
    if (outcome == Outcome::Damaged && directory != engine::Directory::Resources && repair(file)) {
        outcome = attempt(file, checkedWork);
    }
    return outcome == Outcome::Done && !foreign;
}

bool TextTable::repairIfDamaged(engine::Directory directory) {
    checked_.erase(path(directory));
    return use(directory, [this] { class_.connection()->checkIntegrity(); });
}

std::optional<RowTexts> TextTable::peek(engine::Directory directory, std::size_t budget) const {
    const fs::path file = path(directory);
    engine::FileCalls& calls = this->calls();
    struct stat status {};
    if (calls.status(file, status) != 0) return errno == ENOENT ? std::optional(RowTexts{}) : std::nullopt;
    // Checking and reading a large file would hold up the frame.
    if (!S_ISREG(status.st_mode) || isIrregular(calls, journalOf(file)) ||
        static_cast<std::size_t>(status.st_size) > budget)
        return std::nullopt;
    try {
        SqliteConnection database(file, &calls);
        database.setBusyTimeout(0ms);
        if (foreignTables(database, schema_, tableName())) return std::nullopt;
        database.checkIntegrity();
        return TableRows(database, schema_, tableName()).all();
    } catch (const SqliteError&) {
        return std::nullopt;
    }
}

const std::string& TextTable::tableName() const {
    return class_.tableName();
}

engine::FileCalls& TextTable::calls() const {
    return core_.runtime.files().calls();
}

fs::path TextTable::path(engine::Directory directory) const {
    return core_.runtime.files().path(schema_.databaseName, directory);
}

TextTable::Outcome TextTable::attempt(const fs::path& path, const std::function<void()>& work) {
    Outcome outcome = Outcome::Done;
    try {
        open_connection(path);
        work();
        wasLocked_ = false;
    } catch (const SqliteError& error) {
        wasLocked_ = error.isLocked();
        outcome = error.isDamage() ? Outcome::Damaged : Outcome::Failed;
    } catch (const engine::Error&) {
        // The rows of a sound table always pass the checks of their attributes.
        outcome = Outcome::Damaged;
    }
    close_connection_with_log();
    return outcome;
}

void TextTable::open_connection(const fs::path& path) {
    const std::string& name = class_.name();
    if (class_.connection()) {
        core_.errors.sendErrorHit(fmt::format("{}: trying to re-open connection to database {}", name, path.string()));
    }
    reporting(fmt::format("{}: establish_connection to '{}' failed", name, path.string()), [&] {
        SqliteConnection& connection = class_.establish_connection(path, &calls());
        if (launchRetries_ && launchRetries_->isLaunching()) {
            connection.setBusyHandler([waits = launchRetries_](int) { return waits->waitAMoment(); });
        } else {
            connection.setBusyTimeout(wasLocked_ ? 0ms : kTableBusyTimeout);
        }
    });
    reporting(fmt::format("{}: execute sql_create to '{}' failed", name, path.string()), [this] {
        for (const std::string& setting : tableDatabaseSettings()) {
            class_.execute(setting);
        }
        class_.execute(schema_.sql_create);
    });
}

void TextTable::close_connection_with_log() {
    const int code = class_.close_connection();
    if (code != kSqliteOk)
        core_.errors.sendErrorHit(fmt::format("{}: close_connection failed: {}", class_.name(), code));
}

std::optional<std::string> TextTable::find(std::string_view name) {
    if (isOversized(name)) return std::nullopt;
    const vestra::InstancePtr row = findRow(name);
    const vestra::Value text = row ? row->get(schema_.textColumn) : vestra::Value();
    return text.text() ? std::optional(*text.text()) : std::nullopt;
}

void TextTable::save(std::string_view name, const std::string& text) {
    vestra::InstancePtr row = findRow(name);
    if (!row) row = class_.newInstance({{schema_.nameColumn, std::string(name)}});
    if (row->get(schema_.textColumn) == text) return;
    ++changes_;
    row->set(schema_.textColumn, text);
    reporting(fmt::format("{} '{}'", schema_.saveFailure, name), [&] { class_.save(*row); });
}

void TextTable::write(std::string_view name, const std::string& text) {
    ++changes_;
    reporting(fmt::format("{} '{}'", schema_.saveFailure, name), [&] { rows().write(std::string(name), text); });
}

void TextTable::keep(std::string_view name, const std::string& text) {
    ++changes_;
    reporting(fmt::format("{} '{}'", schema_.saveFailure, name), [&] { rows().keepCopy(std::string(name), text); });
    tellSetAside();
}

void TextTable::tellSetAside() const {
    if (settingAside_) settingAside_();
}

TableRows TextTable::rows() {
    engine::require(class_.connection() != nullptr, fmt::format("{}: no open connection", class_.name()));
    return {*class_.connection(), schema_, tableName()};
}

// Reading a row of hundreds of megabytes would hold up the launch for a long time, as a file that size would. Moving it
// aside means writing it out again, so that is left to the next write of the record, off the frame's thread.
bool TextTable::isOversized(std::string_view name) {
    bool oversized = false;
    reporting(fmt::format("{} '{}'", schema_.findFailure, name),
              [&] { oversized = bvkit::isOversized(rows().size(std::string(name))); });
    if (oversized) {
        core_.errors.sendErrorHit(
            fmt::format("{}: Row '{}' is larger than {} bytes.", class_.name(), name, engine::kLargestReadFile));
    }
    return oversized;
}

vestra::InstancePtr TextTable::findRow(std::string_view name) {
    vestra::InstancePtr row;
    reporting(fmt::format("{} '{}'", schema_.findFailure, name), [&] {
        row = class_.find_by(schema_.nameColumn, std::string(name)).next();
        // A damaged index can hide a row without an error, and the next save would bury it.
        if (!row) class_.connection()->checkIntegrity();
    });
    return row;
}

void TextTable::reporting(const std::string& failure, const std::function<void()>& step) {
    try {
        step();
    } catch (const engine::Error& error) {
        core_.errors.sendErrorHit(fmt::format("{}: {}", failure, error.what()));
        throw;
    }
}

bool TextTable::isNameDurable(engine::Directory directory) {
    const fs::path file = path(directory);
    return !unsyncedRebuilds_.contains(file) || syncRebuiltName(file);
}

bool TextTable::syncRebuiltName(const fs::path& path) {
    if (calls().syncFolder(path.parent_path()) == 0) {
        unsyncedRebuilds_.erase(path);
        return true;
    }
    const std::error_code error(errno, std::generic_category());
    if (unsyncedRebuilds_.insert(path).second) {
        core_.errors.sendErrorHit(
            fmt::format("{}: the name of the rebuilt '{}' cannot be made durable: {}; nothing is "
                        "stored in it until it is",
                        class_.name(), path.string(), error.message()));
    }
    return false;
}

// SQLite cannot use a pipe, a device or a folder as its file, and would refuse every save for as long as it stays; a
// link to a file it follows. At a pipe where the journal belongs it would wait for a writer for ever; a journal that is
// no file holds no record.
void TextTable::moveAsideIfNoFile(engine::Directory directory) {
    if (directory == engine::Directory::Resources) return;
    const fs::path file = path(directory);
    engine::FileCalls& calls = this->calls();
    if (isIrregular(calls, file) && !linksToFile(calls, file)) {
        ++changes_;
        const std::error_code error = engine::keepAsNewestCopy(calls, file, file);
        core_.errors.sendErrorHit(fmt::format("{}: '{}' is not a regular file; {}", class_.name(), file.string(),
                                              error ? "it could not be moved aside" : "it was moved aside"));
        if (!error) tellSetAside();
    }
    const fs::path journal = journalOf(file);
    if (isIrregular(calls, journal)) {
        ++changes_;
        const bool cleared = engine::makeWay(calls, journal);
        core_.errors.sendErrorHit(fmt::format("{}: '{}' is not a regular file; {}", class_.name(), journal.string(),
                                              cleared ? "it was cleared away" : "it could not be cleared away"));
    }
}

// The damaged file stays in place until its replacement is whole, so a repair can be cut short at any point.
bool TextTable::repair(const fs::path& path) {
    const std::string& table = class_.tableName();
    const fs::path fresh = withSuffix(path, kNewSuffix);
    // What the rebuilt copy is made of must not change before it takes the file's place.
    if (beforeReplacing_) beforeReplacing_();
    ++changes_;
    try {
        engine::FileCalls& calls = this->calls();
        const auto texts = salvage(calls, path,
                                   fmt::format("SELECT {} AS name, {} AS text FROM {} NOT INDEXED", schema_.nameColumn,
                                               schema_.textColumn, table));
        clearForNewFile(calls, fresh);
        clearForNewFile(calls, journalOf(fresh));
        SqliteConnection rebuilt(fresh, &calls);
        rebuilt.execute("BEGIN");
        rebuilt.execute(schema_.sql_create);
        const auto insert =
            fmt::format("INSERT INTO {} ({}, {}) VALUES (?, ?)", table, schema_.nameColumn, schema_.textColumn);
        for (const auto& [name, text] : texts) {
            rebuilt.execute(insert, {name, text});
        }
        rebuilt.execute("COMMIT");
        rebuilt.close();
        if (const std::error_code error = engine::shiftKeptCopies(calls, path))
            throw fs::filesystem_error("no room for its copy", path, error);
        if (const std::error_code error = engine::copyFile(calls, path, keptCopyName(path.string(), 1)))
            throw fs::filesystem_error("keep a copy", path, error);
        clearForNewFile(calls, journalOf(path));
        if (const std::error_code error = engine::renameFile(calls, fresh, path))
            throw fs::filesystem_error("rename", error);
        lastRepairFailure_.clear();
        tellSetAside();
        // The commits that follow go into the rebuilt file, which a power cut must not take back from its name.
        if (!syncRebuiltName(path)) return false;
        core_.print(fmt::format("WARNING : {} : {} was damaged; rebuilt it with {} rows", class_.name(), path.string(),
                                texts.size()));
        return true;
    } catch (const std::exception& error) {
        // A rebuild that keeps failing alike is told once while it does.
        std::string warning =
            fmt::format("WARNING : {} : cannot rebuild {}: {}", class_.name(), path.string(), error.what());
        if (warning != std::exchange(lastRepairFailure_, warning)) core_.print(warning);
        return false;
    }
}

}  // namespace bvkit
