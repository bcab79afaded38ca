/*
 * Maps class instances to rows of SQLite tables. Declarations record which attributes are columns
 * and add accessors for links, which look other rows up by key. Reads build a statement with
 * numbered marks and hand back `Rows`, which turns each fetched row into an instance marked as
 * stored. That mark later decides whether `save` updates or inserts. Connections live in the
 * shared `Persistent`, by file, and a class that has been given a file reopens its connection on
 * the next use after a close.
 */
#include "bvkit/ExternalLibraries/Vestra/Persistent.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>
#include <variant>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "bvkit/ExternalLibraries/QuarnSql.hpp"
#include "bvkit/ExternalLibraries/Vestra/Vestra.hpp"

namespace bvkit::vestra {
namespace {

/// Runs a call into SQLite so that its failure logs the call stack, as every error of the record store does, unless
/// the model's user reports them itself.
template <typename Call>
decltype(auto) logged(const Vestra& model, Call call) {
    try {
        return call();
    } catch (const SqliteError&) {
        // The stack is logged here, before the same exception goes on to the caller.
        if (model.logsDatabaseFailures()) model.logCallStack();
        throw;
    }
}

/// Adds a parameter and gives the mark that stands for it.
quarn::Expression mark(SqlParameters& parameters, SqlValue value) {
    // The value goes in first, so the new size is its number counted from one: the first value
    // added gets "?1", the second "?2".
    parameters.push_back(std::move(value));
    return {fmt::format("?{}", parameters.size())};
}

/// The statement as a person wants to read it: numbered marks give way to their values.
std::string withValues(std::string_view statement, const SqlParameters& parameters) {
    std::string text;
    // Reads the digits after a "?" and puts in the quoted value: with the one parameter 5, "id =
    // ?1" becomes "id = 5". A "?" without digits, or with a number beyond the parameters, is
    // copied as it stands. The result is for reading only; the database gets the marks and the
    // parameters.
    const char* const end = statement.data() + statement.size();
    for (const char* at = statement.data(); at != end;) {
        std::size_t number = 0;
        const char* const after = *at == '?' ? std::from_chars(at + 1, end, number).ptr : at;
        if (number == 0 || number > parameters.size()) {
            text += *at++;
            continue;
        }
        text += std::visit([](const auto& value) { return quarn::quote(value); }, parameters[number - 1]);
        at = after;
    }
    return text;
}

std::string tableNameOf(std::string className, const PersistentOptions& options) {
    // Dots are replaced in the class name alone, so "Shop.Item" becomes "shop_item", while a table
    // name given in the options keeps its dots and is only lower-cased.
    std::ranges::replace(className, '.', '_');
    std::string table = options.table_name.value_or(className);
    std::ranges::transform(table, table.begin(), [](unsigned char letter) { return std::tolower(letter); });
    return table;
}

}  // namespace

Rows::Rows(PersistentClass& rowClass, SqliteStatement statement) : class_(rowClass), statement_(std::move(statement)) {}

std::optional<SqlRow> Rows::nextRow() {
    return logged(class_.model(), [this] { return statement_.next(); });
}

InstancePtr Rows::next() {
    std::optional<SqlRow> row = nextRow();
    if (!row) return nullptr;
    Record record;
    // A column arrives as text or as a number; the text is moved out, since the row is not used
    // again.
    for (auto& [column, value] : *row) {
        auto* text = std::get_if<std::string>(&value);
        record[column] = text ? Value(std::move(*text)) : Value(std::get<double>(value));
    }
    InstancePtr instance = class_.newInstance(record);
    // Without this mark the next `save` would insert the row a second time instead of updating it.
    instance->rowState().stored = true;
    return instance;
}

std::vector<InstancePtr> Rows::all() {
    std::vector<InstancePtr> instances;
    while (InstancePtr instance = next()) {
        instances.push_back(std::move(instance));
    }
    return instances;
}

// `table_` and `persisted_` are built from the name and key handed in, and `persisted_` reads
// `key_`, so `key_` must stay declared before it. The member functions below capture `this`, so
// the class has to stay at its address while they can be called.
PersistentClass::PersistentClass(Persistent& store, const std::string& name, const PersistentOptions& options)
    : Class(store.model_, name),
      store_(store),
      key_(options.primary_key),
      keyType_(options.primary_key_type),
      table_(tableNameOf(name, options)),
      persisted_{key_} {
    has(key_, {.is = Access::ReadWrite, .isa = keyType_});
    setMember("save", [this](Instance& self, const Arguments&) { return save(self); });
    setMember("delete", [this](Instance& self, const Arguments&) {
        deleteRow(self);
        return kSqliteOk;
    });
}

void PersistentClass::has_p(const std::string& name, const Attribute& options) {
    // Being listed here is what makes the attribute a column in `writeRow` and searchable in
    // `find_by`; `has` alone does neither.
    persisted_.push_back(name);
    has(name, options);
}

// Only the foreign key is stored; the linked instance is looked up again on each read. For a
// linked class "Shop.Item" with the key "id" and no options, the accessor is named after
// "shop_item" and the column is "shop_item_id". With `class_name` given, `name` itself becomes the
// accessor's name, but the column's default still comes from the linked table.
void PersistentClass::has_one(const std::string& name, const LinkOptions& options) {
    PersistentClass& linked = linkedClass(name, options);
    const std::string link = options.class_name ? name : linked.table_;
    const std::string foreignKey = options.foreign_key.value_or(linked.table_ + "_" + linked.key_);
    has_p(foreignKey, {.is = Access::ReadWrite, .isa = linked.keyType_});
    // Takes an instance, from which it copies the key as it is now, or a bare key. A key that the
    // linked instance gets later is not seen here, which is why `save` sets the link again for
    // subobjects.
    setMember(setterName(link), [&linked, foreignKey](Instance& self, const Arguments& arguments) {
        const Value& given = arguments.at(0);
        self.set(foreignKey, given.instance() ? given.instance()->get(linked.key_) : given);
        return given;
    });
    setMember(getterName(link), [&linked, foreignKey](Instance& self, const Arguments&) {
        const Value key = self.get(foreignKey);
        return key.isNothing() ? nullptr : linked.findWhere(linked.key_, key).next();
    });
    // `addSubobjects` of the owning class reads this to know which attribute leads back to the
    // owner. A further `has_one` replaces it.
    accessor_ = link;
}

void PersistentClass::has_many(const std::string& name, const LinkOptions& options) {
    PersistentClass& owned = linkedClass(name, options);
    const std::string list = options.class_name ? name : owned.table_ + "s";
    setMember(setterName(list), [this, &owned](Instance& self, const Arguments& arguments) {
        addSubobjects(self, owned, arguments.at(0));
        return arguments.at(0);
    });
    setMember(getterName(list), [this, &owned](Instance& self, const Arguments&) {
        // The column searched is built from this class's table and key, such as "order_id" for the
        // table "order" with the key "id". That equals the default foreign key of a `has_one` in
        // the owned class; `find_by` raises if the owned class has no such column, or if the owner
        // has no key yet.
        const std::vector<InstancePtr> found = owned.find_by(table_ + "_" + key_, self.get(key_)).all();
        return Table{.list = {found.begin(), found.end()}};
    });
}

// Looks the class up at the time of the declaration, so the linked class must be declared first.
// The accessors keep the reference that this gives.
PersistentClass& PersistentClass::linkedClass(const std::string& name, const LinkOptions& options) const {
    const std::string className = options.class_name.value_or(name);
    Class* found = model().findClass(className);
    if (!found) model().error("Unknown class " + className);
    auto* linked = dynamic_cast<PersistentClass*>(found);
    if (!linked) model().error(fmt::format("The class {} has not a primary key.", className));
    return *linked;
}

void PersistentClass::addSubobjects(Instance& owner, const PersistentClass& owned, const Value& list) const {
    const TablePtr elements = list.table();
    if (!elements) model().error("Not an array of object");
    const std::string link = owned.accessor_.value_or(table_);
    for (const Value& element : elements->list) {
        if (!element.instance() || !element.isa(owned.name())) {
            model().error(fmt::format("Not an object of class {} (got {})", owned.name(), element.type()));
        }
        // Goes through the setter that `has_one` made in the owned class, so the element takes
        // over the owner's key. `shared_from_this` needs the owner to be held by a shared pointer.
        element.instance()->set(link, owner.shared_from_this());
        // Remembered until the owner is saved, which then sets the link once more and saves the
        // element.
        owner.rowState().subobjects.push_back({element.instance(), link});
    }
}

SqliteConnection& PersistentClass::establish_connection(const std::filesystem::path& file, engine::FileCalls* calls) {
    // Checked before `file_` and `calls_` change, so a refused class keeps the database it had.
    if (const auto open = store_.connections_.find(file);
        open != store_.connections_.end() && open->second.calls != calls)
        model().error(
            fmt::format("The connection to '{}' of class {} is open through other file calls", file.string(), name()));
    file_ = file;
    calls_ = calls;
    // `try_emplace` opens a connection only when the file has none yet; otherwise the class joins
    // the one that is open. If opening throws, no entry stays in the map, and `file_` is already
    // set, so the next use tries again.
    return logged(model(), [&] { return store_.connections_.try_emplace(file, file, calls).first; })->second.connection;
}

SqliteConnection* PersistentClass::connection() const {
    const auto found = file_ ? store_.connections_.find(*file_) : store_.connections_.end();
    return found == store_.connections_.end() ? nullptr : &found->second.connection;
}

int PersistentClass::close_connection() {
    if (!connection()) return kSqliteOk;
    // The entry leaves the map before it is closed, so every class on this file sees no connection
    // and opens a new one on its next use. `file_` stays set for that purpose.
    return store_.connections_.extract(*file_).mapped().connection.close();
}

SqliteConnection& PersistentClass::openConnection() {
    if (!file_) model().error("No connection for class " + name());
    // Gives the open connection, or opens the file again through the same calls as before.
    return establish_connection(*file_, calls_);
}

Rows PersistentClass::query(std::string_view statement, const SqlParameters& parameters) {
    SqliteConnection& database = openConnection();
    return {*this, logged(model(), [&] { return database.query(statement, parameters); })};
}

Rows PersistentClass::nrows(std::string_view statement, const SqlParameters& parameters) {
    // Comes before the statement runs, so one that fails has been traced too.
    if (store_.trace) store_.trace("#", withValues(statement, parameters));
    return query(statement, parameters);
}

Rows PersistentClass::find_by_sql(std::string_view statement, const SqlParameters& parameters) {
    return nrows(statement, parameters);
}

void PersistentClass::execute(std::string_view statement, const SqlParameters& parameters) {
    Rows rows = nrows(statement, parameters);
    // SQLite does the work of a statement as it is stepped, so the rows are fetched to the end
    // even though nobody reads them.
    while (rows.nextRow()) {
    }
}

Rows PersistentClass::find(const Value& keyOrCondition) {
    if (keyOrCondition.isNothing()) return find_by_sql(quarn::select("*", table_));
    // The key type is tested before the text. With a "number" key, 7 is a key and "price > 3" a
    // condition; with a "string" key every text is a key and none is a condition.
    if (keyOrCondition.type() == keyType_) return findWhere(key_, keyOrCondition);
    if (!keyOrCondition.text()) model().argerror("find", 2, "number or string expected");
    return find_by_sql(quarn::select("*", table_, *keyOrCondition.text()));
}

Rows PersistentClass::find_by(const std::string& attribute, const Value& value) {
    // Inherited columns count as well, but the key does not: `find` is the way to search by it.
    // The error names the method "find_by_" plus the attribute.
    if (attribute == key_ || std::ranges::count(columnNames(), attribute) == 0) {
        raiseMissingMethod("call", "find_by_" + attribute);
    }
    if (value.isNothing()) model().error("Cannot find without a value");
    return findWhere(attribute, value);
}

Rows PersistentClass::findWhere(const std::string& column, const Value& value) {
    SqlParameters parameters;
    const std::string condition = quarn::AND({{column, mark(parameters, comparable(value))}});
    return find_by_sql(quarn::select("*", table_, condition), parameters);
}

double PersistentClass::getNumberOfRow(std::string_view condition) {
    // Calls `query` directly, so counting does not show up in `trace`. The alias "count" is the
    // name under which the number is read back.
    const auto row = query(quarn::select("COUNT(*) AS count", table_, condition), {}).nextRow();
    return row ? numberIn(*row, "count").value_or(0) : 0;
}

InstancePtr PersistentClass::create(const Record& record) {
    InstancePtr instance = newInstance(record);
    save(*instance);
    return instance;
}

std::vector<InstancePtr> PersistentClass::createAll(const std::vector<Record>& records) {
    std::vector<InstancePtr> instances;
    for (const Record& record : records) {
        // Records are saved one by one in their order, so an error leaves the later ones
        // untouched.
        instances.push_back(create(record));
    }
    return instances;
}

Value PersistentClass::save(Instance& instance) {
    // The own row goes first because an insert may only now give the key that the elements must
    // store.
    writeRow(instance);
    for (const auto& [element, link] : instance.rowState().subobjects) {
        // The owner may have had no key yet when it was given the element.
        element->set(link, instance.shared_from_this());
        element->call("save");
    }
    // Reached only when all elements were saved; after an error the list is still there for the
    // next `save`.
    instance.rowState().subobjects.clear();
    return instance.get(key_);
}

void PersistentClass::writeRow(Instance& instance) {
    SqlParameters parameters;
    quarn::Columns columns;
    for (const std::string& name : columnNames()) {
        const Value value = instance.get(name);
        // A name can occur twice, for instance when a class and its parent both have the key "id",
        // and must add just one parameter. An attribute that holds nothing is left out, whereas
        // NULL is written.
        if (!value.isNothing() && !columns.contains(name)) columns[name] = mark(parameters, encode(value));
    }
    if (instance.rowState().stored) {
        // The key's mark follows those of the columns: after two columns, ?1 and ?2, the condition
        // uses ?3.
        const std::string condition = quarn::AND({{key_, mark(parameters, keyOf(instance, "update"))}});
        execute(quarn::update(table_, columns, condition), parameters);
        return;
    }
    execute(quarn::insert(table_, columns), parameters);
    // SQLite's last row id is the new key when the key column is the INTEGER PRIMARY KEY. It has
    // to be read before anything else is inserted through this shared connection. Keys of other
    // types must be set by the caller.
    if (keyType_ == "number") instance.set(key_, openConnection().lastInsertRowId());
    // Set only after the insert worked, so a failed one is tried as an insert again.
    instance.rowState().stored = true;
}

void PersistentClass::deleteRow(Instance& instance) {
    SqlParameters parameters;
    // `keyOf` raises for a missing key before any statement is run.
    const std::string condition = quarn::AND({{key_, mark(parameters, keyOf(instance, "delete"))}});
    execute(quarn::deleteRows(table_, condition), parameters);
}

// Own columns come first, key at the front, then those of each persistent parent and its parents
// in turn. Duplicates stay in; `writeRow` skips them.
std::vector<std::string> PersistentClass::columnNames() const {
    std::vector<std::string> names = persisted_;
    for (const Class* parent : parents()) {
        if (const auto* persistent = dynamic_cast<const PersistentClass*>(parent)) {
            const std::vector<std::string> inherited = persistent->columnNames();
            names.insert(names.end(), inherited.begin(), inherited.end());
        }
    }
    return names;
}

// Everything but NULL travels as text; the column's type decides what is stored.
SqlValue PersistentClass::encode(const Value& value) const {
    if (value.isNull()) return {};
    // The number 3 travels as "3" and a flag as "true" or "false". Tables go on to become JSON
    // text, and what JSON cannot hold is refused.
    if (value.flag() || value.number() || value.text()) return value.toText();
    const auto json = value.toJson();
    if (!json) model().error(fmt::format("Cannot store a value of type {}", value.type()));
    return engine::toJsonText(*json);
}

SqlValue PersistentClass::comparable(const Value& value) const {
    // Flags and tables can be stored but not searched for, so they are stopped before `encode`
    // would turn them into text.
    if (!value.isNull() && !value.number() && !value.text()) {
        model().error(fmt::format("Cannot compare with a value of type {}", value.type()));
    }
    return encode(value);
}

SqlValue PersistentClass::keyOf(Instance& instance, std::string_view operation) const {
    const Value key = instance.get(key_);
    if (key.isNothing() || key.isNull()) {
        model().error(fmt::format("Cannot {} an instance of {} without a key", operation, name()));
    }
    return comparable(key);
}

PersistentClass& Persistent::persistent(const std::string& name, const PersistentOptions& options) {
    // The cast relies on `adopt` giving back the object that it was handed. The class keeps a
    // reference to this store, which must therefore outlive its use.
    return static_cast<PersistentClass&>(model_.adopt(std::make_unique<PersistentClass>(*this, name, options)));
}

}  // namespace bvkit::vestra
