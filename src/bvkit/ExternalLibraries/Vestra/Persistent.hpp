/// Persistent classes: their instances are the rows of one SQLite table each. Their users create the tables.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bvkit/ExternalLibraries/Sqlite.hpp"
#include "bvkit/ExternalLibraries/Vestra/Class.hpp"
#include "bvkit/ExternalLibraries/Vestra/Instance.hpp"
#include "bvkit/ExternalLibraries/Vestra/Value.hpp"

namespace bvkit::vestra {

class Persistent;
class PersistentClass;

struct PersistentOptions {
    std::string primary_key = "id";
    /// With "number" the key column must be the table's INTEGER PRIMARY KEY.
    std::string primary_key_type = "number";
    /// By default the class name with "_" for ".". It is lower-cased either way.
    std::optional<std::string> table_name;
};

struct LinkOptions {
    /// The linked class, when the link is not named after it.
    std::optional<std::string> class_name;
    /// For `has_one`; by default the linked table's name, "_" and its key's name.
    std::optional<std::string> foreign_key;
};

/// The rows of a statement, fetched one at a time.
class Rows {
public:
    Rows(PersistentClass& rowClass, SqliteStatement statement);

    /// The next row as it is stored, or nothing after the last.
    std::optional<SqlRow> nextRow();
    /// The next row as a stored instance, or null after the last.
    InstancePtr next();
    /// The remaining rows as stored instances.
    std::vector<InstancePtr> all();

private:
    PersistentClass& class_;
    SqliteStatement statement_;
};

/// Attribute values reach SQL only as bound parameters; conditions and statements given as text run as they stand.
class PersistentClass final : public Class {
public:
    /// Persistent classes are declared through `Persistent`.
    PersistentClass(Persistent& store, const std::string& name, const PersistentOptions& options);

    const std::string& tableName() const { return table_; }

    /// Declares an attribute that is a column and that `find_by` can search.
    void has_p(const std::string& name, const Attribute& options);
    /// Declares a link to one instance of another persistent class.
    void has_one(const std::string& name, const LinkOptions& options = {});
    /// Declares the list of the instances of another persistent class that link back to this one.
    void has_many(const std::string& name, const LinkOptions& options = {});

    /// Makes `file` the class's database and opens it, through `calls` when they are given. Classes with the same file
    /// share one connection, so one that asks for it through other calls than the open connection's is refused: it
    /// would not get what it asked for.
    SqliteConnection& establish_connection(const std::filesystem::path& file, engine::FileCalls* calls = nullptr);
    /// The open connection, or null.
    SqliteConnection* connection() const;
    /// Gives the result code. The next use opens the database again.
    int close_connection();

    void execute(std::string_view statement, const SqlParameters& parameters = {});
    Rows find_by_sql(std::string_view statement, const SqlParameters& parameters = {});
    /// The same, for reading with `Rows::nextRow`.
    Rows nrows(std::string_view statement, const SqlParameters& parameters = {});
    /// All rows for nothing, the row of a key, or the rows that meet a condition text.
    Rows find(const Value& keyOrCondition = {});
    /// The rows in which a `has_p` attribute equals `value`.
    Rows find_by(const std::string& attribute, const Value& value);
    double getNumberOfRow(std::string_view condition = {});

    /// Makes an instance and saves it.
    InstancePtr create(const Record& record);
    std::vector<InstancePtr> createAll(const std::vector<Record>& records);
    /// Inserts or updates the row and gives its key. An attribute that holds nothing leaves its column alone.
    Value save(Instance& instance);
    void deleteRow(Instance& instance);

private:
    SqliteConnection& openConnection();
    Rows query(std::string_view statement, const SqlParameters& parameters);
    Rows findWhere(const std::string& column, const Value& value);
    PersistentClass& linkedClass(const std::string& name, const LinkOptions& options) const;
    void addSubobjects(Instance& owner, const PersistentClass& owned, const Value& list) const;
    std::vector<std::string> columnNames() const;
    SqlValue encode(const Value& value) const;
    SqlValue comparable(const Value& value) const;
    SqlValue keyOf(Instance& instance, std::string_view operation) const;
    void writeRow(Instance& instance);

    Persistent& store_;
    std::string key_;
    std::string keyType_;
    std::string table_;
    std::vector<std::string> persisted_;
    std::optional<std::string> accessor_;
    std::optional<std::filesystem::path> file_;
    engine::FileCalls* calls_ = nullptr;
};

/// Declares persistent classes and holds their connections.
class Persistent {
public:
    explicit Persistent(Vestra& model) : model_(model) {}
    Persistent(const Persistent&) = delete;
    Persistent& operator=(const Persistent&) = delete;

    PersistentClass& persistent(const std::string& name, const PersistentOptions& options = {});

    /// When set, gets "#" and the text of each statement before it runs, with its values filled in.
    std::function<void(std::string_view mark, std::string_view statement)> trace;

private:
    friend class PersistentClass;

    /// A connection, and the calls that it was opened through.
    struct Shared {
        Shared(const std::filesystem::path& file, engine::FileCalls* calls) : connection(file, calls), calls(calls) {}
        SqliteConnection connection;
        engine::FileCalls* calls;
    };

    Vestra& model_;
    std::map<std::filesystem::path, Shared> connections_;
};

}  // namespace bvkit::vestra
