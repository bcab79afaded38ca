/// A thin owner of SQLite connections and statements. Values reach a statement as bound parameters.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Error.hpp"

struct sqlite3;

namespace engine {
class FileCalls;
}

namespace bvkit {

class SqliteFileSystem;

/// NULL, a number or a text.
using SqlValue = std::variant<std::monostate, double, std::string>;
using SqlParameters = std::vector<SqlValue>;
/// Column name to value; a NULL column is absent.
using SqlRow = std::map<std::string, SqlValue, std::less<>>;

inline constexpr int kSqliteOk = 0;

/// The text in a column, or nothing when it holds none.
std::optional<std::string> textIn(const SqlRow& row, std::string_view column);
/// The number in a column, or nothing when it holds none.
std::optional<double> numberIn(const SqlRow& row, std::string_view column);

/// A database that did not open or a statement that failed.
class SqliteError : public engine::Error {
public:
    SqliteError(int code, const std::string& message) : Error(message), code_(code) {}

    int code() const { return code_; }
    /// Someone else holds the database.
    bool isLocked() const;
    /// The file is no sound database, or lacks what the statement names.
    bool isDamage() const;

private:
    int code_;
};

/// A running statement. It ends after its last row, with this object, or when its connection closes.
class SqliteStatement {
public:
    /// The next row, or nothing after the last.
    std::optional<SqlRow> next();

private:
    friend class SqliteConnection;
    struct Handle;

    explicit SqliteStatement(std::shared_ptr<Handle> handle) : handle_(std::move(handle)) {}

    std::shared_ptr<Handle> handle_;
};

/// An open database file. Every failure is a `SqliteError`.
class SqliteConnection {
public:
    /// Opens the file, creating it when it is missing. Every call that it makes on the file, and on its journal, goes
    /// through `calls`; through SQLite's default file system without them.
    explicit SqliteConnection(const std::filesystem::path& file, engine::FileCalls* calls = nullptr);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    /// Starts one statement, with `parameters` bound to its "?" marks.
    SqliteStatement query(std::string_view sql, const SqlParameters& parameters = {});
    /// Runs one statement to its end.
    void execute(std::string_view sql, const SqlParameters& parameters = {});

    /// Reads the whole database and throws when it is damaged.
    void checkIntegrity();

    double lastInsertRowId() const;
    /// How long a statement waits for a database that someone else holds.
    void setBusyTimeout(std::chrono::milliseconds time);
    /// In place of the timeout: `wait` is called each time a statement finds the database held, with the number of
    /// times it was called before for that lock, and gives whether to try again. It must not throw.
    void setBusyHandler(std::function<bool(int)> wait);

    bool isOpen() const { return database_ != nullptr; }
    /// Ends the statements that still run and closes; gives the result code. One that fails leaves it open, to be
    /// closed again.
    int close();

private:
    /// Lives as long as the database may call it.
    std::unique_ptr<SqliteFileSystem> fileSystem_;
    sqlite3* database_ = nullptr;
    std::vector<std::weak_ptr<SqliteStatement::Handle>> statements_;
    /// Where SQLite finds it, for as long as it may call it.
    std::unique_ptr<std::function<bool(int)>> busyHandler_;
};

}  // namespace bvkit
