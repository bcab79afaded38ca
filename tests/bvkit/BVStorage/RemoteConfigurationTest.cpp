#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVStorage/BVBuildSettingsInfo.hpp"
#include "bvkit/BVStorage/BVDataAuth.hpp"
#include "bvkit/BVStorage/BVTagsManager.hpp"
#include "bvkit/BVVersion/BVVersionChecker.hpp"
#include "engine/core/Files.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/TagContainer.hpp"
#include "engine/net/Digest.hpp"
#include "support/JournalLines.hpp"
#include "support/TestHost.hpp"

namespace bvkit {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Members are built in declaration order, and this order matters: the host takes the folder's
// path, and the core takes the host's runtime.
struct TagsRig {
    /// `remote` is the container's JSON text.
    explicit TagsRig(std::string_view remote)
        : host({.resources = resources.path(), .settings = {{"standIns", {{"tagContainer", Json::parse(remote)}}}}}) {
        core.errors.connect([this](const std::string& text) { errors.push_back(text); });
        supply("First.json", R"({"number": 1, "text": "default", "flag": true, "list": [1, 2],
                                 "table": {"price": 1, "values": [1, 2], "off": false, "inner": {"a": 1}}})");
        // Merged over the first file key by key, also inside nested tables: "number" becomes 2,
        // while "inner" keeps "a" and gains "b".
        supply("Second.json", R"({"number": 2, "table": {"inner": {"b": 2}}})");
    }

    void supply(const std::string& file, std::string_view text) { engine::replaceFile(resources.path() / file, text); }
    BVTagsManager open(std::string containerId = "ID") {
        // "Missing.json" is not supplied by the rig, so opening has to go on past an unreadable
        // file to the one after it.
        return {core, {{.google = std::move(containerId)}, {"First.json", "Missing.json", "Second.json"}}};
    }

    support::TemporaryDirectory resources;
    support::TestHost host;
    BVCore core{host.runtime()};
    std::vector<std::string> errors;
};

TEST(BVTagsManager, WithoutAContainerEveryValueIsTheMergedDefault) {
    for (const bool hasPlugin : {false, true}) {
        TagsRig rig(R"({"number": 9, "flag": false})");
        // The plugin is withdrawn before the manager is opened, since the manager looks for it on
        // the device.
        if (!hasPlugin) rig.host.runtime().device().provide<engine::TagContainer>(nullptr);
        BVTagsManager tags = rig.open("");

        EXPECT_EQ(tags.getNumber("number"), 2);
        EXPECT_EQ(tags.getString("text"), "default");
        EXPECT_TRUE(tags.getBoolean("flag"));
        EXPECT_EQ(tags.getTable("table")["inner"], Json::parse(R"({"a": 1, "b": 2})"));
        // The two causes are told apart: an absent plugin gives only the log entry, and a missing
        // id gives only the error.
        EXPECT_EQ(rig.host.logged("BVNTagsManager is missing"), hasPlugin ? 0 : 1);
        EXPECT_EQ(std::ranges::count(rig.errors, "Missing GTM id for store 'google'."), hasPlugin ? 1 : 0);
    }
}

TEST(BVTagsManager, RemoteValuesWinUnlessTheyAreEmptyOrUnreadable) {
    TagsRig rig(R"({"number": 0, "text": "", "table": "{broken", "remoteOnly": "yes"})");
    BVTagsManager tags = rig.open();

    // Zero counts as a remote value and beats the default of 2.
    EXPECT_EQ(tags.getNumber("number"), 0);
    EXPECT_EQ(tags.getString("text"), "default");
    EXPECT_EQ(tags.getString("remoteOnly"), "yes");
    // The default is true, but a container that is present and lacks the flag answers false; the
    // default holds only without a container.
    EXPECT_FALSE(tags.getBoolean("flag"));
    EXPECT_EQ(tags.getTable("table")["price"], 1);
    EXPECT_THAT(rig.errors, IsEmpty());
    EXPECT_THAT([&] { tags.getTable("text"); },
                testing::ThrowsMessage<engine::Error>("Default value with wrong type. Expected 'table', got 'string'"));
    // A key with no value anywhere throws, and the message names the default file that could not
    // be read, as the likely cause.
    EXPECT_THAT([&] { tags.getNumber("absent"); },
                testing::ThrowsMessage<engine::Error>(
                    "Default value with wrong type. Expected 'number', got 'nil' for 'absent'; no record could be read "
                    "from 'Missing.json'"));

    tags.container().pushNumber("level", 3);
    EXPECT_THAT(support::journalLines(rig.host.journal(), "tagPush", {"key", "value"}), ElementsAre("level|3"));
}

TEST(BVTagsManager, ARemoteTableFallsBackFieldByFieldAndSaysSoAtEachRead) {
    TagsRig rig(R"({"table": {"price": 5, "values": "many", "off": 3, "extra": "x"}, "list": [7, "8", 9]})");
    BVTagsManager tags = rig.open();
    const TagTable table = tags.getTable("table");

    // The remote "values" is a string where the default is a table, so the default is returned and
    // one error is recorded.
    EXPECT_EQ(table["values"], Json::parse("[1, 2]"));
    EXPECT_EQ(table["extra"], "x");
    // The pairs follow the default's keys, so "extra" is left out though it can be read by name.
    // "off" becomes 3 despite its boolean default; only a mismatch with a table default is
    // reported here.
    EXPECT_EQ(table.pairs(), Json::parse(R"({"price": 5, "values": [1, 2], "off": 3, "inner": {"a": 1, "b": 2}})"));
    const std::string wrong = "BVTagsManager: Wrong table in GTM table for ";
    EXPECT_THAT(rig.errors, ElementsAre(wrong + "'values'. Expected 'table' got 'string'",
                                        wrong + "'inner'. Expected 'table' got 'nil'",
                                        wrong + "'values'. Expected 'table' got 'string'"));

    // Entry by entry against the default [1, 2]: 7 is taken, "8" is no number and gives way to 2,
    // and 9 has no default and is left out.
    EXPECT_EQ(tags.getTable("list").pairs(), Json::parse("[7, 2]"));
    // Positions count from one, so 3 is the last remote entry, reachable although the pairs omit
    // it.
    EXPECT_EQ(tags.getTable("list").at(3), 9);
    EXPECT_EQ(&tags.getTable("table")["price"], &table["price"]) << "a table that is held is not decoded again";
}

TEST(BVVersionChecker, BlocksOnlyABuildWhoseCodeIsBelowTheMinimum) {
    struct Case {
        const char* remote;
        const char* build;
        bool passes;
    };
    // A numeric string is compared as a number, so "7" is below 8 and blocked. An unreadable code
    // or an absent minimum lets the build pass.
    const Case cases[] = {
        {R"({"MinimumVersionCode": 7})", R"({"versionCode": 7})", true},
        {R"({"MinimumVersionCode": 8})", R"({"versionCode": 7})", false},
        {R"({"MinimumVersionCode": 8})", R"({"versionCode": "7"})", false},
        {R"({"MinimumVersionCode": 8})", R"({"versionCode": "seven"})", true},
        {R"({"MinimumVersionCode": 8})", "not JSON", true},
        {"{}", R"({"versionCode": 0})", true},
    };
    for (const auto& [remote, build, passes] : cases) {
        TagsRig rig(remote);
        rig.supply("BVBuildSettings.json", build);
        BVTagsManager tags = rig.open();
        EXPECT_EQ(BVVersionChecker(tags, BVBuildSettingsInfo::read(rig.core)).validateAppVersion(), passes)
            << remote << build;
    }
}

TEST(BVDataAuth, ASignedRecordSurvivesItsJourneyButNoChange) {
    const BVDataAuth auth("KEY");
    const Json record = auth.secureData({{"gift", 5.0}, {"from", "Ann"}}, {.types = {"time"}});
    // The hash covers the key followed by the contents' JSON text, with names sorted and 5.0
    // written as 5.
    EXPECT_EQ(record["__hash"], engine::sha1Hex(R"(KEY{"data":{"from":"Ann","gift":5},"options":["time"]})"));

    // Passing through text may turn 5.0 into an integer; the hash must still match.
    const Json received = *engine::parseJson(engine::toJsonText(record));
    EXPECT_TRUE(auth.authenticateData(received).authentic);
    EXPECT_FALSE(BVDataAuth("OTHER").authenticateData(received).authentic);
    for (const char* place : {"/contents/data/gift", "/contents/options/0", "/__hash"}) {
        Json forged = received;
        forged[Json::json_pointer(place)] = 500;
        const AuthenticatedData result = auth.authenticateData(forged);
        EXPECT_FALSE(result.authentic) << place;
        // The data is handed back even when the check fails, so a caller has to look at the flag
        // before using it.
        EXPECT_EQ(result.data["from"], "Ann");
    }
}

TEST(BVDataAuth, NothingIsAuthenticWithoutAKeyOrContents) {
    const Json keyless = {{"contents", Json::object()}, {"__hash", engine::sha1Hex("{}")}};
    EXPECT_FALSE(BVDataAuth("").authenticateData(keyless).authentic);
    EXPECT_THROW(BVDataAuth("").secureData(1), engine::Error);
    // Each text parses as JSON, so what is tested is the shape: a malformed record gets a negative
    // answer, not an exception.
    for (const char* malformed : {"null", "[]", "{}", R"({"contents": 1, "__hash": ""})"}) {
        EXPECT_FALSE(BVDataAuth("KEY").authenticateData(Json::parse(malformed)).authentic) << malformed;
    }
}

}  // namespace
}  // namespace bvkit
