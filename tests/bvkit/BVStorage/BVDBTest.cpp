/*
 * Checks the mapping between persistent classes and SQLite rows on a real database: how values are
 * converted, which SQL is written, and how connections are opened, shared and closed. The fixture
 * declares the attributes of one class, connects it and creates its table, and the tests write
 * instances and read their rows back through new queries. Further classes join the same database
 * file, and so the same connection, when a test needs them. The last test reads settings rows
 * through a connection of its own.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "StorageRig.hpp"
#include "bvkit/BVStorage/BVDB.hpp"
#include "bvkit/BVStorage/BVSettingsDB.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/FileCalls.hpp"

namespace bvkit {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StrEq;
using testing::ThrowsMessage;
using vestra::InstancePtr;
using vestra::nullValue;
using vestra::Table;
using vestra::Value;

constexpr auto rw = vestra::Access::ReadWrite;

class BVDBTest : public testing::Test {
protected:
    // The members declared below are ready when this body runs. The class must be connected before
    // execute(), which has no database to work on otherwise. Coerced attributes are kept in CHAR
    // columns and turned back into their own type on reading.
    BVDBTest() {
        item.has_p("name", {.is = rw, .isa = "string"});
        item.has_p("price", {.is = rw, .isa = "number"});
        item.has_p("credits", {.is = rw, .isa = "serializable", .coerce = true});
        item.has_p("sold", {.is = rw, .isa = "bool", .coerce = true});
        item.establish_connection(db.path());
        item.execute(
            "CREATE TABLE shop_item (id INTEGER PRIMARY KEY, name CHAR, price REAL, credits CHAR, sold CHAR, box_id "
            "INTEGER)");
    }

    // Looks the row up by its key, so that a test sees what the database holds and not what the
    // instance in memory still says.
    InstancePtr reread(const InstancePtr& instance) { return item.find(instance->get("id")).next(); }

    StorageRig rig;
    // Order matters: the database needs the rig's core, and the class below is a reference
    // obtained from the database's store.
    BVDB db{rig.core()};
    vestra::PersistentClass& item = db.store().persistent("Shop.Item");
};

TEST_F(BVDBTest, StoresEachKindOfValueAndReadsItBack) {
    const Value credits = Table{{Table{.fields = {{"name", "gems"}, {"quantity", 1e300}}}}};
    const InstancePtr hat =
        reread(item.create({{"price", 0.123456789012345678}, {"credits", credits}, {"sold", false}}));
    // Numbers are written with 14 significant digits, so ...1234 followed by 5678 rounds up to
    // ...1235.
    EXPECT_EQ(hat->get("price"), 0.12345678901235);
    EXPECT_EQ(hat->get("credits").toJson(), credits.toJson());
    EXPECT_EQ(hat->get("sold"), false);

    // Upper-case text in the column is still read as true. The broken JSON written next decodes to
    // nil, which the type check refuses instead of returning an instance without credits.
    item.execute("UPDATE shop_item SET sold = 'TRUE'");
    EXPECT_EQ(reread(hat)->get("sold"), true);
    item.execute("UPDATE shop_item SET credits = '[1,'");
    EXPECT_THAT([&] { reread(hat); },
                ThrowsMessage<engine::Error>(StrEq("Invalid type for attribute 'credits' (got nil, expected table)")));
}

TEST_F(BVDBTest, TextsNeverBecomeSql) {
    using namespace std::string_literals;
    // The texts look like a column name, a subquery, quotes, a second statement and a placeholder.
    // The s suffix keeps the length, without which "a\0b" would end at its zero byte.
    for (const std::string& text :
         {"price"s, "(select 1)"s, "a\"b'c"s, "'); DROP TABLE shop_item; --"s, "?1"s, "a\0b"s, ""s}) {
        const InstancePtr saved = item.create({{"name", text}, {"price", 5}});
        // Saving again sends the text through an update as well as the insert. The texts differ,
        // so each search must find exactly one row.
        item.save(*saved);
        EXPECT_EQ(reread(saved)->get("name"), text);
        EXPECT_EQ(item.find_by("name", text).all().size(), 1) << text;
    }
}

TEST_F(BVDBTest, UpdatesLeaveNothingAloneAndWriteNull) {
    std::vector<std::string> statements;
    db.store().trace = [&](std::string_view, std::string_view statement) { statements.emplace_back(statement); };
    const InstancePtr hat = item.create({{"name", "hat"}, {"price", 5}});
    // An attribute set to {} is left out of the update and its column keeps "hat", while nullValue
    // writes NULL. On reading, a NULL column is absent from the values.
    hat->set("name", {});
    hat->set("price", nullValue);
    EXPECT_EQ(hat->call("save"), 1);
    EXPECT_THAT(statements, ElementsAre("insert into shop_item ('name','price') values ('hat','5')",
                                        "update shop_item set id='1',price=NULL where id='1'"));
    EXPECT_EQ(reread(hat)->values(), (vestra::Record{{"id", 1}, {"name", "hat"}}));
    // Searching for nullValue does not find the row, although its price is NULL.
    EXPECT_EQ(item.find_by("price", nullValue).next(), nullptr);
}

TEST_F(BVDBTest, FindsCountsAndDeletesRows) {
    const auto items = item.createAll({{{"price", 1}}, {{"price", 2}}, {{"price", 3}}});
    EXPECT_EQ(item.find("price > 1").all().size(), 2);
    item.deleteRow(*items[2]);
    EXPECT_EQ(item.getNumberOfRow("price > 1"), 1);

    // Without its id an instance names no row, so both calls throw before they touch the table,
    // and the two remaining rows are still there.
    items[0]->set("id", {});
    EXPECT_THAT([&] { item.deleteRow(*items[0]); }, ThrowsMessage<engine::Error>(HasSubstr("without a key")));
    EXPECT_THAT([&] { item.save(*items[0]); }, ThrowsMessage<engine::Error>(HasSubstr("without a key")));
    EXPECT_EQ(item.getNumberOfRow(), 2);
    EXPECT_THAT([&] { item.find(true); },
                ThrowsMessage<engine::Error>(StrEq("bad argument #2 to find (number or string expected)")));
    EXPECT_THAT([&] { item.execute("selec"); },
                ThrowsMessage<SqliteError>(StrEq("exec failed: 1 - SQL error or missing database")));
}

TEST_F(BVDBTest, ClosingEndsOpenStatementsAndTheNextUseReopens) {
    item.createAll({{}, {}});
    vestra::Rows rows = item.find();
    ASSERT_TRUE(rows.next());
    // A Rows object outlives the connection it came from and simply reports its end. The following
    // find() opens the file again without a new establish_connection().
    EXPECT_EQ(item.close_connection(), kSqliteOk);
    EXPECT_EQ(item.connection(), nullptr);
    EXPECT_FALSE(rows.next());
    EXPECT_EQ(item.find().all().size(), 2);

    vestra::PersistentClass& lost = db.store().persistent("Lost");
    EXPECT_THAT([&] { lost.find(); }, ThrowsMessage<engine::Error>(StrEq("No connection for class Lost")));
    // The path treats the database file as a folder, so SQLite cannot open it.
    EXPECT_THAT([&] { lost.establish_connection(db.path() / "below"); },
                ThrowsMessage<SqliteError>(
                    StrEq("Failed to establish_connection: Code: 14, Message: unable to open database file")));
}

// Classes of one file share its connection: one that asks for it through other file calls would silently go without
// them, so it is refused, and the connection stays as it was.
TEST_F(BVDBTest, AConnectionIsSharedOnlyThroughTheCallsItWasOpenedWith) {
    engine::FileCalls& system = engine::systemFileCalls();
    vestra::PersistentClass& box = db.store().persistent("Box");
    EXPECT_THAT([&] { box.establish_connection(db.path(), &system); },
                ThrowsMessage<engine::Error>(HasSubstr("is open through other file calls")));
    // The table is empty, so there is no row; what counts is that the query still runs on the
    // first connection.
    EXPECT_FALSE(item.find().next());
    item.close_connection();
    // Once the file is closed, the next class to open it decides the file calls, and now the first
    // class is the one refused.
    box.establish_connection(db.path(), &system);
    EXPECT_THAT([&] { item.establish_connection(db.path()); },
                ThrowsMessage<engine::Error>(HasSubstr("is open through other file calls")));
    box.close_connection();
}

TEST_F(BVDBTest, ElementsOfAnUnsavedOwnerGetItsKeyWhenItIsSaved) {
    vestra::PersistentClass& box = db.store().persistent("Box");
    box.establish_connection(db.path());
    box.execute("CREATE TABLE box (id INTEGER PRIMARY KEY)");
    item.has_one("Box");
    box.has_many("items", {.class_name = "Shop.Item"});
    // Takes key 1, so the owner below gets key 2 and cannot be confused with the first box.
    box.create({});

    const InstancePtr owner = box.newInstance();
    // Neither the owner nor its elements have a key yet. Saving the owner stores it first in
    // effect: its new key is what each element's box refers to.
    owner->set("items", Table{{item.newInstance(), item.newInstance()}});
    EXPECT_EQ(box.save(*owner), 2);
    const auto items = owner->get("items").table()->list;
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[1].instance()->get("box").instance()->get("id"), 2);
    EXPECT_THAT([&] { owner->set("items", Table{{owner}}); },
                ThrowsMessage<engine::Error>(StrEq("Not an object of class Shop.Item (got Box)")));
}

TEST_F(BVDBTest, SettingsRowsKeepTheirValuesOverLaterDefaults) {
    SqliteConnection connection(db.path());
    // Only "name" is known to this first object. The second one, with more defaults, adds "mood"
    // but leaves the saved name alone.
    BVSettingsDB(rig.core(), connection, {{"name", "nobody"}}).save("name", "O'Hara");

    BVSettingsDB settings(rig.core(), connection, {{"name", "nobody"}, {"mood", "glad"}});
    // A name without a default has no row, so saving it has no effect and loading it gives
    // nullopt.
    settings.save("unknown", "x");
    EXPECT_EQ(settings.load("name"), "O'Hara");
    EXPECT_EQ(settings.load("mood"), "glad");
    EXPECT_EQ(settings.load("unknown"), std::nullopt);
}

}  // namespace
}  // namespace bvkit
