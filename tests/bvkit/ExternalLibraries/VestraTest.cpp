/*
 * Exercises a runtime object model in which classes, attributes, roles and types are declared by
 * name in a Vestra model and then used through instances. Most tests declare onto the fixture's
 * Guest class, build an instance and read, write or call by name. Small method factories stand in
 * for real behaviour: one returns a fixed value, the other also notes its call, so that the order
 * of hooks can be compared. Errors are compared by their full text, which makes the wording part
 * of what is tested.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bvkit/ExternalLibraries/Vestra/Dump.hpp"
#include "bvkit/ExternalLibraries/Vestra/Vestra.hpp"
#include "engine/core/Error.hpp"

namespace bvkit::vestra {
namespace {

using testing::ElementsAre;
using testing::Key;
using testing::StrEq;
using testing::ThrowsMessage;

constexpr Access ro = Access::ReadOnly;
constexpr Access rw = Access::ReadWrite;

// Matches a callable that throws engine::Error with exactly this text. The matcher makes the call
// itself, so tests hand it a lambda and not the result of a call.
auto raises(const std::string& message) {
    return ThrowsMessage<engine::Error>(StrEq(message));
}

// The value is copied into the method, which ignores its instance and its arguments.
Method giving(const Value& value) {
    return [value](Instance&, const Arguments&) { return value; };
}

// Gives each test a new model with an empty Guest class. Members are destroyed in reverse order,
// so notes, declared before model, outlives the methods stored there that write to it. guest
// refers into model and needs it to be built first.
class VestraTest : public testing::Test {
protected:
    /// A method that notes its call.
    Method noting(const std::string& note, const Value& result = {}) {
        return [this, note, result](Instance&, const Arguments&) {
            notes.push_back(note);
            return result;
        };
    }

    std::vector<std::string> notes;
    Vestra model;
    Class& guest = model.declareClass("Guest");
};

TEST_F(VestraTest, ConstructsFromRecordDefaultsAndBuilders) {
    guest.has("name", {.is = rw, .defaultValue = "nobody"});
    guest.has("age", {.is = rw, .builder = "guessAge"});
    guest.has("hat", {.is = rw, .defaultValue = Table{}, .trigger = [this](auto&, auto&) { notes.push_back("hat"); }});
    guest.has("ticket", {.is = ro, .lazy_build = true});
    guest.method("guessAge", giving(30));
    guest.method("_build_ticket", noting("ticket", 7));
    guest.method("BUILD", noting("built"));

    // A method given in the record is called for its value, so name becomes Ann. The unknown key
    // stray is dropped without an error.
    const InstancePtr ann = guest.newInstance({{"name", giving("Ann")}, {"stray", 1}});
    // Filling hat with its default does not fire the trigger, and the ticket builder waits for the
    // first read.
    EXPECT_THAT(notes, ElementsAre("built"));
    EXPECT_EQ(ann->get("name"), "Ann");
    EXPECT_EQ(ann->get("age"), 30);
    EXPECT_TRUE(ann->get("stray").isNothing());
    EXPECT_EQ(ann->get("hat"), guest.newInstance()->get("hat"));

    // The second instance, made for the hat comparison, ran BUILD as well, so its note has to go
    // before the next count.
    notes.clear();
    EXPECT_EQ(ann->get("ticket"), 7);
    ann->get("ticket");
    ann->set("hat", "fez");
    // Writing nothing empties the ticket although it already had a value and is read-only. The
    // next read therefore runs the builder again, while the repeated read above used the stored 7.
    ann->set("ticket", {});
    ann->get("ticket");
    EXPECT_THAT(notes, ElementsAre("ticket", "hat", "ticket"));
    // BUILD and _build_ticket are left out of the list.
    EXPECT_THAT(guest.methods(), ElementsAre(Key("guessAge")));
}

TEST_F(VestraTest, RefusedWritesKeepTheOldValue) {
    guest.has("badge", {.is = ro});
    guest.has("name", {.is = rw, .required = true});
    const InstancePtr ann = guest.newInstance({{"name", "Ann"}});
    // A read-only attribute that has no value yet still accepts this first write.
    ann->set("badge", 1);

    EXPECT_THAT([&] { ann->set("badge", 2); }, raises("Cannot set a read-only attribute (badge)"));
    EXPECT_THAT([&] { ann->set("name", {}); }, raises("Attribute 'name' is required"));
    EXPECT_THAT([&] { ann->set("hat", 1); }, raises("Cannot set 'hat' (unknown)"));
    EXPECT_THAT([&] { guest.newInstance(); }, raises("Attribute 'name' is required"));
    EXPECT_EQ(ann->values(), (Record{{"badge", 1}, {"name", "Ann"}}));
}

TEST_F(VestraTest, ChecksValuesAgainstTheirTypes) {
    model.types().enumType("Mood", {"glad", "wild"});
    // The base type is checked before where runs, which lets where dereference number(): the
    // string "2" already fails for not being a number. The cast drops fractions, so 2.5 would pass
    // as even.
    model.types().subtype("Even",
                          {.as = "number",
                           .where = [](const Value& value) { return static_cast<int>(*value.number()) % 2 == 0; },
                           .message = "%s is odd"});
    const auto refused = [](const std::string& type) {
        return "Value for attribute 'x' does not validate type constraint '" + type + "'";
    };
    struct Case {
        std::string type;
        Value value;
        std::string error;
    };
    // A case without an error text must pass. nullValue is accepted for number and table<string>
    // but not for the enumeration Mood. A wrong entry inside a table is reported with the whole
    // table type, not with the type of the entry.
    const std::vector<Case> cases{
        {"number", nullValue},
        {"Guest", guest.newInstance()},
        {"string", guest.newInstance(), "Invalid type for attribute 'x' (got Guest, expected string)"},
        {"Mood", "wild"},
        {"Mood", nullValue, refused("Mood")},
        {"Even", 3, "3 is odd"},
        {"Even", "2", "Invalid type for attribute 'x' (got string, expected number)"},
        {"table<string>", nullValue},
        {"table<string>", Table{{"a", "b"}}},
        {"table<string>", Table{{"a", 1}}, refused("table<string>")},
        {"table<Mood,table<Even>>", Table{.fields = {{"glad", Table{{2, 4}}}}}},
        {"table<Mood,Even>", Table{.fields = {{"sad", 2}}}, refused("table<Mood,Even>")},
    };
    for (const Case& test : cases) {
        const auto validate = [&] { model.types().validate("x", {.isa = test.type}, test.value); };
        if (test.error.empty()) {
            EXPECT_NO_THROW(validate()) << test.type;
        } else {
            EXPECT_THAT(validate, raises(test.error));
        }
    }
}

TEST_F(VestraTest, RefusesUnsoundDeclarations) {
    guest.has("name", {.is = rw});
    guest.method("dance", giving(1));
    Class& dancer = model.declareClass("Dancer");
    // The cases on inherited names and on the circular structure rely on Dancer being a child of
    // Guest.
    dancer.extends({guest});
    // Each declaration is wrapped in a function so that it runs inside the check that catches its
    // error. print and type clash although this test never declares them, because a class starts
    // out with methods of its own.
    const std::vector<std::pair<std::function<void()>, std::string>> cases{
        {[&] { model.declareClass("Guest"); }, "name conflict for module 'Guest'"},
        {[&] { guest.has("print"); }, "Overwrite definition of method print"},
        {[&] { guest.method("type", giving(1)); }, "Duplicate definition of method type"},
        {[&] { dancer.method("dance", giving(1)); }, "Duplicate definition of method dance"},
        {[&] { dancer.has("name"); }, "Duplicate definition of attribute name"},
        {[&] { guest.method("name", giving(1)); }, "Overwrite definition of attribute name"},
        {[&] { guest.has("x", {.overloads = true}); }, "Cannot overload unknown attribute x"},
        {[&] { guest.has("x", {.lazy = true}); }, "The lazy option implies the builder or default option"},
        {[&] { guest.has("x", {.defaultValue = 1, .lazy_build = true}); },
         "The options default and builder are not compatible"},
        {[&] { guest.has("x", {.required = true, .reset = true}); },
         "The reset option is incompatible with required option"},
        {[&] { guest.has("y", {.inject = true}); }, "The inject option requires a does option"},
        {[&] { model.types().enumType("One", {"a"}); }, "You must have at least two values to enumerate through"},
        {[&] { guest.extends({dancer}); }, "Circular class structure between 'Guest' and 'Dancer'"},
        {[&] {
             // Arguments are counted from one: "Guest" is #1 and the number 3 is #2.
             model.declareClass("A").extends({"Guest", 3});
         },
         "bad argument #2 to extends (string or Class expected)"},
        {[&] { guest.with({{"Nobody"}}); }, "bad argument #1 to with (string or Role expected)"},
        {[&] { guest.before("sing", giving(1)); }, "Cannot before non-existent method sing in class Guest"},
        {[&] { model.abstract("Idea").newInstance(); }, "Cannot instanciate an abstract class Idea"},
    };
    for (const auto& [declare, message] : cases) {
        EXPECT_THAT(declare, raises(message));
    }
    // The refused declarations of x must leave no attribute behind.
    EXPECT_EQ(guest.attribute("x"), nullptr);
}

TEST(VestraModulesTest, LoadsNamedClassesAndLogsTheCallStackOfErrors) {
    // Declared before model because the log callback writes to it by reference.
    std::string logged;
    Vestra model({.log = [&](std::string_view text) { logged += text; },
                  .loadModule =
                      [](Vestra& loading, std::string_view name) {
                          if (name == "Host") loading.singleton("Host").has("name", {.is = ro});
                      }});
    // Host is not declared yet, so augment has loadModule declare it. For Ghost the loader
    // declares nothing, and augment ends in an error.
    Class& host = model.augment("Host");
    host.newInstance({{"name", "first"}});
    // Host is a singleton, so the second call hands back the existing instance and the name in its
    // record has no effect.
    EXPECT_EQ(host.newInstance({{"name", "second"}})->get("name"), "first");

    EXPECT_THAT([&] { model.augment("Ghost"); }, raises("bad argument #1 to augment (string or Class expected)"));
    EXPECT_THAT(logged, testing::StartsWith("call stack:"));
}

TEST_F(VestraTest, InheritsDepthFirstAndOverloadsAttributes) {
    guest.has("rank", {.is = ro, .isa = "number", .defaultValue = 1});
    guest.has("name", {.is = rw, .defaultValue = "Ann"});
    guest.method("greet", giving("hello"));
    guest.overload(Operator::Text, [](Instance& self, const Arguments&) { return self.get("name"); });
    model.declareClass("Dancer").extends({guest});
    model.declareClass("Singer").method("greet", giving("la"));
    Class& star = model.declareClass("Star");
    // Parents are searched depth first: Dancer, then its parent Guest, and only then Singer. greet
    // is therefore hello from Guest and not la.
    star.extends({"Dancer", "Singer"});
    // The overload replaces the default, 9 for 1, but the attribute stays read-only despite rw.
    star.has("rank", {.overloads = true, .is = rw, .defaultValue = 9});

    const InstancePtr ann = star.newInstance();
    EXPECT_EQ(ann->call("greet"), "hello");
    EXPECT_EQ(ann->get("rank"), 9);
    EXPECT_THAT([&] { ann->set("rank", 2); }, raises("Cannot set a read-only attribute (rank)"));
    EXPECT_EQ(Value(ann).toText(), "Ann");
    EXPECT_TRUE(Value(ann).isa("Guest"));
    EXPECT_FALSE(guest.isa("Star"));
    EXPECT_EQ(ann->get("Singer").asClass(), model.findClass("Singer"));
    // Guest and Singer both define greet, yet it is listed once.
    EXPECT_THAT(star.methods(), ElementsAre(Key("greet")));
}

TEST_F(VestraTest, ConsumesRolesAndChecksThemAtConstruction) {
    model.declareRole({.name = "Loud",
                       .declarations = {{"volume", Attribute{.is = rw, .defaultValue = 11}}, {"shout", giving("hey")}},
                       .requiredMethods = {"breathe"},
                       .excludedRoles = {"Shy"}});
    model.declareRole({.name = "Shy"});
    // The role's shout arrives under the name cheer, and the exclusion keeps shout itself out. The
    // missing breathe is no error at this point, since required methods are checked when an
    // instance is built.
    guest.with({{.role = "Loud", .alias = {{"shout", "cheer"}}, .excludes = {"shout"}}});
    EXPECT_THAT([&] { guest.newInstance(); }, raises("Role Loud requires method breathe"));

    guest.method("breathe", giving({}));
    const InstancePtr ann = guest.newInstance();
    EXPECT_EQ(ann->get("volume"), 11);
    EXPECT_EQ(ann->call("cheer"), "hey");
    EXPECT_FALSE(ann->can("shout"));

    Class& child = model.declareClass("Child");
    child.extends({guest});
    // Child takes Shy itself and has Loud through Guest, so the exclusion also covers inherited
    // roles.
    child.with({{"Shy"}});
    EXPECT_THAT([&] { child.newInstance(); }, raises("Role Loud excludes role Shy"));
}

TEST_F(VestraTest, DelegatesToAnInjectedImplementation) {
    model.declareRole({.name = "Music", .declarations = {{"play", giving("tune")}}});
    model.declareClass("Band").with({{"Music"}});
    // handles maps hush to the band's stop, while handlesRole forwards play under its own name.
    // With inject, the object behind the attribute comes from the class bound to Music.
    guest.has("band",
              {.is = ro, .does = "Music", .handles = {{"hush", "stop"}}, .handlesRole = "Music", .inject = true});
    // The instance exists before the binding does. The binding is looked up on use, so this same
    // instance works once bind has run.
    const InstancePtr ann = guest.newInstance();
    EXPECT_THAT([&] { ann->call("play"); }, raises("No binding found for Music in class Guest"));

    guest.bind("Music", "Band");
    EXPECT_EQ(ann->call("play"), "tune");
    EXPECT_TRUE(guest.does("Music"));
    EXPECT_THAT([&] { ann->call("hush"); }, raises("Cannot delegate hush from band (stop)"));
    EXPECT_THAT([&] { guest.bind("Music", "Band"); }, raises("Duplicate binding of Music"));
}

TEST_F(VestraTest, WrapsAndMocksMethods) {
    guest.method("dance", giving(0));
    guest.overrideMethod("dance", noting("dance", 2));
    // Multiplies the wrapped result by the first argument: 2 * 5 gives 10. It reads that argument
    // with at(0), so a call that gets this far must pass one.
    guest.around("dance", [](Instance& self, const Method& wrapped, const Arguments& arguments) {
        return *wrapped(self, arguments).number() * *arguments.at(0).number();
    });
    const InstancePtr ann = guest.newInstance();
    EXPECT_EQ(ann->call("dance", {5}), 10);

    // A mock on the instance hides the one on the class. These calls pass no argument, so a mock
    // also bypasses the around wrapper, which would read one.
    ann->mock("dance", giving("own"));
    guest.mock("dance", giving("shared"));
    EXPECT_EQ(ann->call("dance"), "own");
    ann->unmock("dance");
    EXPECT_EQ(ann->call("dance"), "shared");
    guest.unmock("dance");

    notes.clear();
    guest.before("dance", noting("before"));
    guest.after("dance", noting("after"));
    // With before and after in place the caller gets nothing back instead of 10.
    EXPECT_TRUE(ann->call("dance", {5}).isNothing());
    EXPECT_THAT(notes, ElementsAre("before", "dance", "after"));
}

TEST_F(VestraTest, MemoizesPerArgumentAndHoldsTablesWeakly) {
    int calls = 0;
    // The argument "tray" yields a new table on each run, and other arguments are handed straight
    // back.
    guest.method("order", [&](Instance&, const Arguments& arguments) {
        ++calls;
        return arguments.at(0) == "tray" ? Table{} : arguments.at(0);
    });
    guest.memoize("order");
    const InstancePtr ann = guest.newInstance();
    // Returns how often the body ran over two equal calls. first keeps the result alive until the
    // lambda ends, which matters for tables.
    const auto callsForTwo = [&](Instance& caller, const Value& argument) {
        calls = 0;
        const Value first = caller.call("order", {argument});
        EXPECT_EQ(caller.call("order", {argument}), first);
        return calls;
    };
    EXPECT_EQ(callsForTwo(*ann, 1), 1);
    EXPECT_EQ(callsForTwo(*ann, 1), 0);
    EXPECT_EQ(callsForTwo(*guest.newInstance(), 1), 1);
    // The method's result is nothing here, and that is not remembered, so both calls run the body.
    EXPECT_EQ(callsForTwo(*ann, {}), 2);
    EXPECT_EQ(callsForTwo(*ann, "tray"), 1);
    // The table from the round before died with first, since the cache does not keep it alive. It
    // is built again, which gives 1 and not 0.
    EXPECT_EQ(callsForTwo(*ann, "tray"), 1);
}

TEST_F(VestraTest, DumpsNestedAndRepeatedValues) {
    guest.has("bag", {.is = rw});
    guest.has("spare", {.is = rw});
    const Value bag = Table{{"a\"b\n", guest.newInstance()}, {{"k", true}}};
    // List entries come first, numbered from 1, then the named fields. spare holds the same table
    // as bag, so it is printed as the path obj.bag and not written out twice.
    EXPECT_EQ(dump(guest.newInstance({{"bag", bag}, {"spare", bag}})), R"(obj = Guest {
  bag = {
    [1] = "a\"b\n",
    [2] = Guest {},
    ["k"] = true,
  },
  spare = obj.bag,
})");
}

}  // namespace
}  // namespace bvkit::vestra
