/*
 * Runs SQL through SQLite's C interface and turns failing result codes into SqliteError. A query
 * is prepared and bound but not stepped; each call of next() steps it once and copies the row out,
 * and execute() steps it to the end. The SqliteStatement objects own the prepared statement
 * through a shared handle, while the connection keeps weak pointers alone. So dropping the last
 * copy ends a statement, and close() can still end those that are left, after which their next()
 * gives nothing.
 */
#include "bvkit/ExternalLibraries/Sqlite.hpp"

#include <array>
#include <cmath>
#include <utility>

#include <fmt/format.h>
#include <sqlite3.h>

#include "bvkit/ExternalLibraries/SqliteFileSystem.hpp"

namespace bvkit {
namespace {

// Up to 2^53 a double holds every whole number exactly, so the cast to a 64-bit integer in
// bindParameter loses nothing and cannot overflow.
constexpr double kLargestExactWhole = 0x1p53;

// The position is the result code, so the order must stay as it is: SQLITE_BUSY is 5 and finds
// "The database file is locked".
constexpr std::array kResultTexts{
    "Successful result",
    "SQL error or missing database",
    "Internal logic error in SQLite",
    "Access permission denied",
    "Callback routine requested an abort",
    "The database file is locked",
    "A table in the database is locked",
    "A malloc() failed",
    "Attempt to write a readonly database",
    "Operation terminated by sqlite3_interrupt(",
    "Some kind of disk I/O error occurred",
    "The database disk image is malformed",
    "Unknown opcode in sqlite3_file_control()",
    "Insertion failed because database is full",
    "Unable to open the database file",
    "Database lock protocol error",
    "Database is empty",
    "The database schema changed",
    "String or BLOB exceeds size limit",
    "Abort due to constraint violation",
    "Data type mismatch",
    "Library used incorrectly",
    "Uses OS features not supported on host",
    "Authorization denied",
    "Auxiliary database format error",
    "2nd parameter to sqlite3_bind out of range",
    "File opened that is not a database file",
    "Notifications from sqlite3_log()",
    "Warnings from sqlite3_log()",
};

void check(int code) {
    if (code == SQLITE_OK) return;
    const auto index = static_cast<std::size_t>(code);
    // Codes past the table, such as SQLITE_ROW with 100, get SQLite's own text; a negative one
    // turns into a huge index and goes the same way.
    const char* text = index < kResultTexts.size() ? kResultTexts[index] : sqlite3_errstr(code);
    throw SqliteError(code, fmt::format("exec failed: {} - {}", code, text));
}

int bindParameter(sqlite3_stmt* statement, int position, const SqlValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        // SQLITE_TRANSIENT makes SQLite copy the text, since the statement may be stepped long
        // after the caller's parameters are gone.
        return sqlite3_bind_text64(statement, position, text->data(), text->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    const auto* number = std::get_if<double>(&value);
    if (!number) return sqlite3_bind_null(statement, position);
    // A text column would keep a whole double as "3.0".
    if (*number == std::floor(*number) && std::abs(*number) <= kLargestExactWhole) {
        // 3.0 is bound as the integer 3, while 2.5 fails the floor test and infinity the range
        // test, so both are bound as doubles.
        return sqlite3_bind_int64(statement, position, static_cast<sqlite3_int64>(*number));
    }
    return sqlite3_bind_double(statement, position, *number);
}

SqlRow currentRow(sqlite3_stmt* statement) {
    SqlRow row;
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        const int type = sqlite3_column_type(statement, column);
        if (type == SQLITE_NULL) continue;
        // Columns of the same name share one entry, and the last that is not NULL wins; an alias
        // in the SQL keeps them apart.
        SqlValue& value = row[sqlite3_column_name(statement, column)];
        if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
            // Integers come back as doubles too, so one beyond 2^53 may be rounded.
            value = sqlite3_column_double(statement, column);
        } else {
            // Text and blobs are both taken as raw bytes, zeros included. They are copied because
            // SQLite's pointer holds only until the next step or finalize; an empty blob gives a
            // null pointer with length 0, which makes an empty string.
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
            value = std::string(bytes, bytes + sqlite3_column_bytes(statement, column));
        }
    }
    return row;
}

template <typename T>
std::optional<T> valueIn(const SqlRow& row, std::string_view column) {
    const auto found = row.find(column);
    // Nothing is converted: a number asked for as text gives nothing, just like an absent column.
    const T* value = found == row.end() ? nullptr : std::get_if<T>(&found->second);
    return value ? std::optional(*value) : std::nullopt;
}

int callBusyHandler(void* wait, int count) {
    return (*static_cast<std::function<bool(int)>*>(wait))(count) ? 1 : 0;
}

}  // namespace

std::optional<std::string> textIn(const SqlRow& row, std::string_view column) {
    return valueIn<std::string>(row, column);
}

std::optional<double> numberIn(const SqlRow& row, std::string_view column) {
    return valueIn<double>(row, column);
}

bool SqliteError::isLocked() const {
    return code_ == SQLITE_BUSY || code_ == SQLITE_LOCKED;
}

bool SqliteError::isDamage() const {
    // SQLITE_ERROR is what preparing a statement gives for a missing table or column, but also for
    // a syntax error.
    return code_ == SQLITE_CORRUPT || code_ == SQLITE_NOTADB || code_ == SQLITE_ERROR;
}

struct SqliteStatement::Handle {
    ~Handle() { finalize(); }
    // May be called repeatedly: the pointer is cleared first, and finalizing null does nothing.
    void finalize() { sqlite3_finalize(std::exchange(statement, nullptr)); }

    sqlite3_stmt* statement = nullptr;
};

std::optional<SqlRow> SqliteStatement::next() {
    if (!handle_->statement) return std::nullopt;
    const int code = sqlite3_step(handle_->statement);
    if (code == SQLITE_ROW) return currentRow(handle_->statement);
    // Finalized before the check can throw, so a failed statement does not linger, and a later
    // next() gives nothing instead of stepping it again.
    handle_->finalize();
    if (code != SQLITE_DONE) check(code);
    return std::nullopt;
}

SqliteConnection::SqliteConnection(const std::filesystem::path& file, engine::FileCalls* calls)
    : fileSystem_(calls ? std::make_unique<SqliteFileSystem>(*calls) : nullptr) {
    const int code = sqlite3_open_v2(file.c_str(), &database_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                     fileSystem_ ? fileSystem_->name() : nullptr);
    if (code == SQLITE_OK) return;
    // The message belongs to the connection, so it is copied before closing. The close is needed
    // here because SQLite usually hands out a connection even when opening fails, and a throwing
    // constructor runs no destructor.
    const std::string reason = sqlite3_errmsg(database_);
    close();
    throw SqliteError(code, fmt::format("Failed to establish_connection: Code: {}, Message: {}", code, reason));
}

SqliteConnection::~SqliteConnection() {
    if (close() == SQLITE_OK) return;
    // What keeps it open is SQLite's alone: the database is closed once that ends, which it must before the file
    // system goes.
    while (sqlite3_stmt* left = sqlite3_next_stmt(database_, nullptr)) {
        sqlite3_finalize(left);
    }
    sqlite3_close_v2(std::exchange(database_, nullptr));
}

SqliteStatement SqliteConnection::query(std::string_view sql, const SqlParameters& parameters) {
    check(isOpen() ? SQLITE_OK : SQLITE_MISUSE);
    // The handle exists before preparing, so a bind that fails finalizes the statement as the
    // exception leaves.
    auto handle = std::make_shared<SqliteStatement::Handle>();
    // Only the first statement in the text is compiled; whatever follows it is ignored.
    check(sqlite3_prepare_v2(database_, sql.data(), static_cast<int>(sql.size()), &handle->statement, nullptr));
    int position = 0;
    for (const SqlValue& parameter : parameters) {
        // Positions count from 1. A parameter too many fails with SQLITE_RANGE, while a mark left
        // without one reads as NULL.
        check(bindParameter(handle->statement, ++position, parameter));
    }
    // Drops the entries of statements already gone, so the list does not grow with every query.
    std::erase_if(statements_, [](const auto& statement) { return statement.expired(); });
    statements_.push_back(handle);
    return SqliteStatement(std::move(handle));
}

void SqliteConnection::execute(std::string_view sql, const SqlParameters& parameters) {
    SqliteStatement statement = query(sql, parameters);
    while (statement.next()) {
    }
}

void SqliteConnection::checkIntegrity() {
    const auto verdict = query("PRAGMA integrity_check(1)").next();
    // A sound database gives a single row with "ok"; any other text, or no row, is reported as
    // SQLITE_CORRUPT.
    check(verdict && textIn(*verdict, "integrity_check") == "ok" ? SQLITE_OK : SQLITE_CORRUPT);
}

double SqliteConnection::lastInsertRowId() const {
    return isOpen() ? static_cast<double>(sqlite3_last_insert_rowid(database_)) : 0;
}

void SqliteConnection::setBusyTimeout(std::chrono::milliseconds time) {
    // SQLite keeps one busy handler for each connection, so this displaces one set by
    // setBusyHandler, and the reverse.
    if (isOpen()) sqlite3_busy_timeout(database_, static_cast<int>(time.count()));
}

void SqliteConnection::setBusyHandler(std::function<bool(int)> wait) {
    if (!isOpen()) return;
    auto handler = std::make_unique<std::function<bool(int)>>(std::move(wait));
    sqlite3_busy_handler(database_, callBusyHandler, handler.get());
    // The earlier function is freed only here, once SQLite already points to the new one.
    busyHandler_ = std::move(handler);
}

int SqliteConnection::close() {
    // sqlite3_close refuses with SQLITE_BUSY while a statement is unfinalized, so these end first.
    // Closing again is harmless, as SQLite accepts null and gives SQLITE_OK.
    for (const auto& statement : std::exchange(statements_, {})) {
        if (const auto handle = statement.lock()) handle->finalize();
    }
    const int code = sqlite3_close(database_);
    // One that stays open can be closed again, and may still call its file system.
    if (code == SQLITE_OK) database_ = nullptr;
    return code;
}

}  // namespace bvkit
