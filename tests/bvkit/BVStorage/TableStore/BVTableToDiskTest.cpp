#include <array>
#include <atomic>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../StorageRig.hpp"
#include "bvkit/BVStorage/RecordShape.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToDB.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToDisk.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToFile.hpp"
#include "bvkit/BVStorage/TableStore/LaunchRetries.hpp"
#include "bvkit/BVStorage/TableStore/RecordNames.hpp"
#include "bvkit/ExternalLibraries/Sqlite.hpp"
#include "engine/core/Background.hpp"
#include "engine/core/Error.hpp"
#include "support/FaultyCalls.hpp"
#include "support/FileSizeLimit.hpp"
#include "support/Folders.hpp"
#include "support/LockWaits.hpp"
#include "support/SyncHook.hpp"

namespace bvkit {
namespace {

namespace fs = std::filesystem;
using engine::Directory;
using engine::Json;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

constexpr auto kData = "tables.db";
constexpr auto kMetadata = "BVTableToDiskMetadata.db";
constexpr auto kReadFailedInDB = "BVTableToDisk: read for 'save' failed with saved module 'bvkit.BVTableToDB'";
constexpr auto kReadFailedInFile = "BVTableToDisk: read for 'save' failed with saved module 'bvkit.BVTableToFile'";
constexpr std::size_t kPageSize = 4096;

const Json kSave = {{"guests", 1e300}, {"rate", 0.1 + 0.2}, {"taps", 9007199254740993.0}, {"name", "it's \"x\""}};
const Json kLater = {{"guests", 5}};

/// Another program that holds a database through a transaction of its own.
struct ExclusiveHold {
    explicit ExclusiveHold(const fs::path& database) : connection(database) { connection.execute("BEGIN EXCLUSIVE"); }
    SqliteConnection connection;
};

class BVTableToDiskTest : public testing::Test {
protected:
    BVTableToDisk launch(std::string_view primary) {
        return BVTableToDisk(rig.core(), {.primary = std::string(primary)});
    }
    BVTableToDisk phone() { return launch(kTableToDBPath); }
    BVTableToDisk simulator() { return launch(kTableToFilePath); }

    fs::path path(std::string_view name) { return rig.runtime().files().path(name, Directory::Documents); }
    void put(std::string_view name, std::string_view text) { engine::replaceFile(path(name), text); }
    void sql(std::string_view database, std::string_view statement) {
        SqliteConnection(path(database)).execute(statement);
    }
    std::optional<std::string> row(const std::string& name) {
        SqliteConnection database(path(kData));
        const auto found = database.query("SELECT content FROM tabletodb WHERE file = ?", {name}).next();
        return found ? textIn(*found, "content") : std::nullopt;
    }
    void steps(int count) {
        for (int step = 0; step < count; ++step)
            rig.step();
    }
    void startAfresh() {
        fs::remove_all(path(kData).parent_path());
        fs::create_directory(path(kData).parent_path());
    }

    StorageRig rig;
};

TEST_F(BVTableToDiskTest, ProgressFollowsThePlayerBetweenProfiles) {
    EXPECT_EQ(simulator().read("save"), std::nullopt);
    simulator().write(kSave, "save");
    EXPECT_FALSE(fs::exists(path(kData)));
    EXPECT_EQ(phone().read("save"), kSave);

    phone().write(kLater, "save");
    EXPECT_EQ(row("save"), R"({"guests":5})");
    EXPECT_EQ(simulator().read("save"), kLater);

    simulator().write(Json::object(), "save");
    EXPECT_EQ(phone().read("save"), Json::object());
    EXPECT_THAT(rig.takeErrorHits(), IsEmpty());
}

TEST_F(BVTableToDiskTest, FindsALooseFileThroughTheFallback) {
    put("save", "[1]");
    EXPECT_EQ(phone().read("save"), Json::array({1}));
    EXPECT_THAT(rig.takeErrorHits(),
                testing::Each("BVTableToDisk: fallback for 'save' found with module 'bvkit.BVTableToFile'"));

    EXPECT_EQ(phone().readObject("save"), Json::object());
    EXPECT_THAT(rig.takeErrorHits(), testing::Contains("BVTableToDisk: 'save' has a value of the wrong type at '/'"));
}

TEST_F(BVTableToDiskTest, CopiesDefaultRecordsAndLeavesResourcesAlone) {
    BVTableToDisk store = phone();
    store.write(kSave, "template");
    EXPECT_EQ(store.read("save", Directory::Documents, DefaultRecord{"template"}), kSave);
    store.commit();
    EXPECT_EQ(BVTableToDB(rig.core()).read("row", Directory::Documents, DefaultRecord{"save"}), kSave);
    EXPECT_EQ(row("row"), row("template"));
    put("loose", "{ }");
    BVTableToFile(rig.core()).read("copy", Directory::Documents, DefaultRecord{"loose", Directory::Documents});
    EXPECT_EQ(engine::readFile(path("copy")), "{ }");

    EXPECT_EQ(store.read("save", Directory::Resources), std::nullopt);
    EXPECT_THAT(rig.takeErrorHits(), ElementsAre(kReadFailedInFile));
    EXPECT_THROW(store.write(kSave, "save", Directory::Resources), engine::Error);
    EXPECT_THROW(store.write(nullptr, "save"), engine::Error);
    EXPECT_THROW(launch("bvkit.Nothing"), engine::Error);
}

TEST_F(BVTableToDiskTest, DamagedStoresAreReportedKeepWhatIsReadableAndSaveAgain) {
    using Hits = std::vector<testing::Matcher<std::string>>;
    const auto createFailed = [](const std::string& className, const std::string& cause) {
        return AllOf(StartsWith(className + ": execute sql_create to '"), EndsWith("' failed: exec failed: " + cause));
    };
    const std::string malformed = "11 - The database disk image is malformed";
    const std::string notADatabase = "26 - File opened that is not a database file";
    const Hits badRow{"BVTableToDB: File 'save' is not a JSON file.", kReadFailedInDB};
    const Hits badFile{"BVTableToFile: File 'save' is not a JSON file.", kReadFailedInFile};
    struct Case {
        std::string name;
        std::string_view backend;
        std::function<void()> damage;
        bool survives;
        Hits hits;
    };
    const std::vector<Case> cases{
        {"missing metadata", kTableToDBPath, [&] { fs::remove(path(kMetadata)); }, true, {}},
        {"garbled metadata",
         kTableToDBPath,
         [&] { put(kMetadata, std::string(kPageSize, 'x')); },
         true,
         {createFailed("BVTableToDiskMetadata", notADatabase)}},
        {"unknown module",
         kTableToFilePath,
         [&] { sql(kMetadata, "UPDATE bvtabletodiskmetadata SET usedModulePath = 'gone'"); },
         true,
         {"BVTableToDiskMetadata: Invalid module for 'save': gone"}},
        {"truncated database",
         kTableToDBPath,
         [&] { fs::resize_file(path(kData), 2 * kPageSize); },
         true,
         {createFailed("TableToDB", malformed)}},
        {"truncated index",
         kTableToDBPath,
         [&] { fs::resize_file(path(kData), 3 * kPageSize - 100); },
         true,
         {"BVTableToDB: Error searching for file 'save': exec failed: " + malformed}},
        {"garbled database",
         kTableToDBPath,
         [&] { put(kData, std::string(kPageSize, 'x')); },
         false,
         {createFailed("TableToDB", notADatabase), kReadFailedInDB}},
        {"missing row", kTableToDBPath, [&] { sql(kData, "DELETE FROM tabletodb"); }, false, {kReadFailedInDB}},
        {"row not JSON", kTableToDBPath, [&] { sql(kData, "UPDATE tabletodb SET content = '{\"a\":'"); }, false,
         badRow},
        {"row of the wrong type", kTableToDBPath, [&] { sql(kData, "UPDATE tabletodb SET content = 7"); }, false,
         badRow},
        {"truncated file", kTableToFilePath, [&] { fs::resize_file(path("save"), 9); }, false, badFile},
        {"file of the wrong type", kTableToFilePath, [&] { put("save", "true"); }, false, badFile},
        {"left-over sibling", kTableToFilePath, [&] { put("save-new", std::string(kPageSize, 'x')); }, true, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        fs::remove_all(path(kData).parent_path());
        fs::create_directory(path(kData).parent_path());
        launch(test.backend).write(kSave, "save");
        test.damage();

        BVTableToDisk store = launch(test.backend);
        EXPECT_EQ(store.read("save"), test.survives ? std::optional(kSave) : std::nullopt);
        EXPECT_THAT(rig.takeErrorHits(), testing::ElementsAreArray(test.hits));
        store.write(kLater, "save");
        store.commit();
        EXPECT_EQ(launch(test.backend).read("save"), kLater);
        EXPECT_THAT(rig.takeErrorHits(), IsEmpty());
    }
}

TEST_F(BVTableToDiskTest, KeepsWhatDoesNotDecodeBeforeOverwritingIt) {
    phone().write(kSave, "save");
    sql(kData, "UPDATE tabletodb SET content = '{\"guests\":12'");
    phone().write(kLater, "save");
    phone().write(kSave, "save");
    EXPECT_EQ(row("save.bad"), "{\"guests\":12");

    put("save", "{\"guests\":34");
    simulator().write(kLater, "save");
    simulator().write(kSave, "save");
    EXPECT_EQ(engine::readFile(path("save.bad")), "{\"guests\":34");

    put(kData, "no database at all, though long enough to be taken for one");
    phone().write(kSave, "save");
    EXPECT_THAT(*engine::readFile(path("tables.db.bad")), StartsWith("no database"));
}

TEST_F(BVTableToDiskTest, KeepsTheLastFiveDamagedCopiesOfARecord) {
    const Json shape = {{"guests", 0}};
    for (const std::string_view backend : {kTableToDBPath, kTableToFilePath}) {
        SCOPED_TRACE(backend);
        const bool inFiles = backend == kTableToFilePath;
        const auto kept = [&](int generation) {
            const std::string name = keptCopyName("save", generation);
            return inFiles ? engine::readFile(path(name)) : row(name);
        };
        // Text that does not decode and records of the wrong type take turns.
        const auto damaged = [](int damage) {
            return damage % 2 ? fmt::format(R"({{"guests":{})", damage) : fmt::format(R"({{"guests":"{}"}})", damage);
        };
        launch(backend).write(kSave, "save");
        for (int damage = 1; damage <= 7; ++damage) {
            const std::string text = damaged(damage);
            if (inFiles) {
                put("save", text);
            } else {
                sql(kData, fmt::format("UPDATE tabletodb SET content = '{}' WHERE file = 'save'", text));
            }
            // A damage that is seen again is not kept again.
            for (int sighting = 0; sighting < 2; ++sighting) {
                BVTableToDisk store = launch(backend);
                reportWrongTypes(store, "save", store.readObject("save"), shape);
            }
            EXPECT_EQ(kept(1), text);
            launch(backend).write(kLater, "save");
        }
        for (int generation = 1; generation <= kKeptCopies; ++generation) {
            EXPECT_EQ(kept(generation), damaged(8 - generation)) << generation;
        }
        EXPECT_EQ(kept(kKeptCopies + 1), std::nullopt);
        EXPECT_EQ(launch(backend).read("save"), kLater);
        rig.takeErrorHits();
    }
}

TEST_F(BVTableToDiskTest, ARecordIsReportedForWhatItLost) {
    const Json shape = {{"guests", 0}, {"inner", Json::object()}, {"free", nullptr}};
    const std::pair<const char*, const char*> cases[] = {
        {R"({"guests": 5, "inner": {}, "free": null})", nullptr},
        {R"({"inner": []})", nullptr},
        {"[]", "/"},
        {R"({"guests": null})", "/guests"},
        {R"({"guests": "500 guests"})", "/guests"},
        {R"({"inner": {"a": 1}, "guests": [5]})", "/guests"},
    };
    for (const auto& [text, misfit] : cases) {
        SCOPED_TRACE(text);
        put("save", text);
        fs::remove(path("save.bad"));
        BVTableToDisk store = simulator();
        const std::optional<Json> record = store.read("save");
        ASSERT_TRUE(record);
        EXPECT_EQ(reportWrongTypes(store, "save", *record, shape), misfit == nullptr);
        if (misfit) {
            EXPECT_THAT(
                rig.takeErrorHits(),
                ElementsAre(fmt::format("BVTableToDisk: 'save' has a value of the wrong type at '{}'", misfit)));
            EXPECT_EQ(Json::parse(engine::readFile(path("save.bad")).value()), Json::parse(text));
        } else {
            EXPECT_THAT(rig.takeErrorHits(), IsEmpty());
            EXPECT_FALSE(fs::exists(path("save.bad")));
        }
    }
}

TEST_F(BVTableToDiskTest, WhatIsNoRegularFileOfBoundedSizeIsReportedAndMovedAside) {
    struct Case {
        const char* what;
        std::function<void()> damage;
        std::string hit;
        fs::file_type keptAs;
    };
    const std::string notAFile = "BVTableToFile: File 'save' is not a regular file.";
    const Case cases[] = {
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(path("save").c_str(), 0600), 0); }, notAFile, fs::file_type::fifo},
        {"an endless device", [&] { fs::create_symlink("/dev/zero", path("save")); }, notAFile, fs::file_type::symlink},
        {"a folder", [&] { fs::create_directory(path("save")); }, notAFile, fs::file_type::directory},
        {"a huge file",
         [&] {
             put("save", "{}");
             fs::resize_file(path("save"), engine::kLargestReadFile + 1);
         },
         "BVTableToFile: File 'save' is larger than 16777216 bytes.", fs::file_type::regular},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        fs::remove_all(path("save.bad"));
        simulator().write(kSave, "save");
        fs::remove(path("save"));
        test.damage();

        EXPECT_EQ(simulator().read("save"), std::nullopt);
        EXPECT_THAT(rig.takeErrorHits(), ElementsAre(test.hit, kReadFailedInFile));
        EXPECT_EQ(fs::symlink_status(path("save.bad")).type(), test.keptAs);
        simulator().write(kLater, "save");
        EXPECT_EQ(simulator().read("save"), kLater);
    }
}

// Opening a pipe to write to it would wait for a reader for ever.
TEST_F(BVTableToDiskTest, WhateverStandsWhereANewFileIsWrittenMakesWay) {
    const support::TemporaryDirectory elsewhere;
    const fs::path outside = elsewhere.path() / "outside";
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(path("save-new").c_str(), 0600), 0); }},
        {"a full device", [&] { fs::create_symlink("/dev/full", path("save-new")); }},
        {"a link out of the folder to nothing", [&] { fs::create_symlink(outside, path("save-new")); }},
    };
    for (const auto& [what, block] : cases) {
        SCOPED_TRACE(what);
        fs::remove(path("save"));
        block();
        simulator().write(kSave, "save");
        EXPECT_EQ(simulator().read("save"), kSave);
        EXPECT_THAT(rig.takeErrorHits(), IsEmpty());
        EXPECT_FALSE(fs::exists(fs::symlink_status(path("save-new"))));
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path("save"))));
        EXPECT_FALSE(fs::exists(fs::symlink_status(outside)));
    }
}

// A file is written beside its place before it is moved in. Where what stands there cannot be looked at, it may be a
// link that another record's file is behind; a close that fails may have lost what was written, as a network share's
// does. Neither is taken for a record on the disk: nothing is told stored (the store is not told that a purchase is
// finished, say), and no other record is touched, until the disk answers again.
TEST(BVTableToDiskStaging, AStagedFileThatCannotBeLookedAtOrClosedIsNotTakenAsWritten) {
    struct Case {
        const char* what;
        support::FileCall call;
        /// A link to the other record stands where the file is written.
        bool linked;
    };
    for (const auto& [what, call, linked] : {Case{"its status is unknown", support::FileCall::Status, true},
                                             Case{"its close fails", support::FileCall::Close, false}}) {
        SCOPED_TRACE(what);
        const support::TemporaryDirectory data;
        std::atomic<bool> fails = false;
        support::FaultyCalls calls([&, failing = call](support::FileCall made, const fs::path& path) {
            return fails && made == failing && path.filename() == "save-new" ? EIO : 0;
        });
        StorageRig rig({.data = data.path(), .fileCalls = &calls});
        const auto launch = [&] { return BVTableToDisk(rig.core(), {.primary = std::string(kTableToFilePath)}); };
        launch().write(kSave, "save");
        launch().write(kSave, "other");
        if (linked) fs::create_symlink("other", data.path() / "save-new");
        fails = true;
        {
            BVTableToDisk store = launch();
            EXPECT_EQ(store.read("save"), kSave);
            bool stored = false;
            store.write(kLater, "save");
            store.whenStored([&] { stored = true; });
            for (int step = 0; step < 3; ++step)
                rig.step();
            EXPECT_FALSE(stored);
            EXPECT_EQ(engine::readFile(data.path() / "other"), engine::toJsonText(kSave));
            fails = false;
            store.commit();
            EXPECT_TRUE(stored);
        }
        BVTableToDisk store = launch();
        EXPECT_EQ(store.read("save"), kLater);
        EXPECT_EQ(store.read("other"), kSave);
    }
}

// The copies of a record's damage, and of a journal that cannot be read, are kept for whoever looks into it. While
// one of them cannot be looked at, or cannot make room, none is written over: the newer damage is not kept.
TEST(BVTableToDiskKeptCopies, AKeptCopyIsNeverWrittenOverWhileTheOlderOnesCannotMakeRoom) {
    struct Case {
        const char* what;
        std::string file;
        support::FileCall call;
        std::function<void(const fs::path& file)> damage;
    };
    const Case cases[] = {
        {"a damaged record whose second copy cannot be looked at", "save", support::FileCall::Status,
         [](const fs::path& file) { engine::replaceFile(file, R"({"guests":)"); }},
        {"an unreadable journal whose first copy cannot move on", "BVTableToDiskJournal.json",
         support::FileCall::Rename, [](const fs::path& file) { fs::create_symlink("/proc/self/mem", file); }},
    };
    for (const auto& [what, name, call, damage] : cases) {
        SCOPED_TRACE(what);
        const support::TemporaryDirectory data;
        const fs::path file = data.path() / name;
        const std::string second = keptCopyName(file.string(), 2);
        std::atomic<bool> fails = true;
        support::FaultyCalls calls([&, failing = call](support::FileCall made, const fs::path& path) {
            return fails && made == failing && path == second ? EIO : 0;
        });
        StorageRig rig({.data = data.path(), .fileCalls = &calls});
        const auto launch = [&] { return BVTableToDisk(rig.core(), {.primary = std::string(kTableToFilePath)}); };
        launch().write(kSave, "save");
        if (fs::exists(file)) fs::remove(file);
        damage(file);
        engine::replaceFile(keptCopyName(file.string(), 1), "the first damage");
        if (call == support::FileCall::Status) engine::replaceFile(second, "the second damage");
        launch().read("save");
        EXPECT_EQ(engine::readFile(keptCopyName(file.string(), 1)), "the first damage");
        EXPECT_FALSE(fs::is_symlink(keptCopyName(file.string(), 1)));
        if (call == support::FileCall::Status) {
            EXPECT_EQ(engine::readFile(second), "the second damage");
        }
        EXPECT_THAT(rig.takeErrorHits(), Contains(HasSubstr("Input/output error")));
    }
}

TEST_F(BVTableToDiskTest, ADatabaseThatIsNoFileIsMovedAsideAndTheSaveGoesOn) {
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(path(kData).c_str(), 0600), 0); }},
        {"an endless device", [&] { fs::create_symlink("/dev/zero", path(kData)); }},
    };
    for (const auto& [what, block] : cases) {
        SCOPED_TRACE(what);
        fs::remove(path(kData));
        fs::remove(path("tables.db.bad"));
        block();
        phone().write(kSave, "save");
        EXPECT_EQ(phone().read("save"), kSave);
        EXPECT_THAT(rig.takeErrorHits(),
                    ElementsAre(fmt::format("TableToDB: '{}' is not a regular file; it was moved aside",
                                            path(kData).string())));
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path(kData))));
        EXPECT_TRUE(fs::exists(fs::symlink_status(path("tables.db.bad"))));
    }
}

TEST_F(BVTableToDiskTest, ASaveThatCannotBeReadIsReportedWithItsCauseAndNotOverwritten) {
    const std::pair<const char*, std::string> cases[] = {
        {"/proc/self/mem", "Code 5, Reason: Input/output error"},
        {"save", "Code 40, Reason: Too many levels of symbolic links"},
    };
    for (const auto& [target, cause] : cases) {
        SCOPED_TRACE(target);
        fs::remove(path("save"));
        simulator().write(kSave, "save");
        fs::remove(path("save"));
        fs::create_symlink(target, path("save"));

        {
            BVTableToDisk store = simulator();
            EXPECT_EQ(store.read("save"), std::nullopt);
            EXPECT_THAT(rig.takeErrorHits(),
                        ElementsAre("BVTableToFile: Failed to read 'save'. " + cause, kReadFailedInFile));
            store.write(kLater, "save");
        }
        EXPECT_EQ(fs::read_symlink(path("save")), target);
        rig.takeErrorHits();
    }
}

TEST_F(BVTableToDiskTest, SalvagesTheRowsBehindADamagedPage) {
    const Json padded = {{"padding", std::string(kPageSize * 3 / 4, '.')}};
    for (const char* name : {"first", "second", "third"}) {
        phone().write(padded, name);
    }
    std::string bytes = *engine::readFile(path(kData));
    const std::size_t page = bytes.find("first{") / kPageSize;
    ASSERT_GT(page, 2);
    put(kData, bytes.replace(page * kPageSize, kPageSize, kPageSize, '\0'));

    BVTableToDisk store = phone();
    EXPECT_EQ(store.read("first"), std::nullopt);
    EXPECT_EQ(store.read("second"), padded);
    EXPECT_EQ(store.read("third"), padded);
}

TEST_F(BVTableToDiskTest, FindsTheDatabaseFromTheSimulatorWithoutMetadata) {
    phone().write(kSave, "save");
    fs::remove(path(kMetadata));
    EXPECT_EQ(simulator().read("save"), kSave);
}

TEST_F(BVTableToDiskTest, ASaveThatWasLockedAtLaunchIsNotOverwritten) {
    phone().write(kSave, "save");
    BVTableToDisk store = phone();
    {
        const ExclusiveHold holder(path(kData));
        EXPECT_EQ(store.read("save"), std::nullopt);
        EXPECT_THAT(rig.takeErrorHits(), ElementsAre(EndsWith("5 - The database file is locked"), kReadFailedInDB));
        EXPECT_EQ(store.read("fresh"), std::nullopt);
        store.write(kLater, "save");
    }
    store.write(kLater, "save");
    rig.step();
    store.write(kLater, "fresh");
    store.commit();
    EXPECT_EQ(phone().read("fresh"), kLater);

    EXPECT_EQ(store.read("save"), kSave);
    store.write(kLater, "save");
    store.commit();
    EXPECT_EQ(phone().read("save"), kLater);
}

// The launch's reads decide whether the game starts from the saves: another program that holds them for a moment is
// waited for, out of one budget for all the records; after the launch a lock costs a frame no more than before.
TEST(BVTableToDiskLaunch, WaitsForALockOnTheSavesUpToTwoSecondsInAllAndBrieflyLater) {
    const support::TemporaryDirectory data;
    support::LockWaits calls;
    StorageRig rig({.data = data.path(), .fileCalls = &calls});
    const auto launch = [&] { return BVTableToDisk(rig.core(), {.primary = std::string(kTableToDBPath)}); };
    const fs::path database = rig.runtime().files().path(kData, Directory::Documents);
    launch().write(kSave, "save");
    launch().write(kLater, "other");

    std::optional<ExclusiveHold> holder(std::in_place, database);
    calls.onWait = [&](std::chrono::milliseconds waited) {
        if (waited >= 350ms) holder.reset();
    };
    EXPECT_EQ(launch().read("save"), kSave);
    EXPECT_EQ(calls.waited(), 350ms);

    holder.emplace(database);
    calls.onWait = {};
    BVTableToDisk store = launch();
    EXPECT_EQ(store.read("save"), std::nullopt);
    EXPECT_EQ(store.read("other"), std::nullopt);
    EXPECT_THAT(rig.takeErrorHits(), Contains(EndsWith("5 - The database file is locked")));
    EXPECT_TRUE(store.hasUnreadRecords());
    EXPECT_EQ(calls.waited(), 350ms + kLaunchRetryTime);
    rig.step();
    EXPECT_EQ(store.read("third"), std::nullopt);
    EXPECT_EQ(calls.waited(), 350ms + kLaunchRetryTime);

    holder.reset();
    EXPECT_EQ(store.read("save"), kSave);
    EXPECT_EQ(store.read("other"), kLater);
    EXPECT_TRUE(store.hasUnreadRecords()) << "'third' is unread still";
    EXPECT_EQ(store.read("third"), std::nullopt);
    EXPECT_FALSE(store.hasUnreadRecords());
}

// What waits for the disk (a purchase to be finished at the store, say) must not go ahead on a write that was refused.
TEST_F(BVTableToDiskTest, AWriteRefusedForAnUnreadSaveKeepsThoseWaitingForItWaiting) {
    phone().write(kSave, "save");
    BVTableToDisk store = phone();
    int called = 0;
    {
        const ExclusiveHold holder(path(kData));
        EXPECT_EQ(store.read("save"), std::nullopt);
        store.write(kLater, "save");
        store.whenStored([&] { ++called; });
        steps(3);
        EXPECT_EQ(called, 0);
    }
    // The save is there now, and still unread: it is not overwritten, and nobody is told that it was.
    store.write(kLater, "save");
    rig.step();
    store.write(kLater, "other");
    steps(3);
    store.commit();
    EXPECT_EQ(called, 0);
    EXPECT_EQ(phone().read("save"), kSave);
    EXPECT_EQ(phone().read("other"), kLater);

    // Read afresh, it is the caller's to write again; what waited for the refused write waits on.
    EXPECT_EQ(store.read("save"), kSave);
    store.write(kLater, "save");
    store.commit();
    EXPECT_EQ(phone().read("save"), kLater);
    EXPECT_EQ(called, 0);
    rig.takeErrorHits();
}

TEST_F(BVTableToDiskTest, AWriteRefusedWhileNoDatabaseCouldBeMadeIsStoredOnceOneCan) {
    BVTableToDisk store = phone();
    int called = 0;
    {
        const support::FileSizeLimit limit(0);
        EXPECT_EQ(store.read("save"), std::nullopt);
        store.write(kSave, "save");
        store.whenStored([&] { ++called; });
        steps(3);
        EXPECT_EQ(called, 0);
    }
    rig.takeErrorHits();
    // The disk has room again: at the exit the record is found absent, and stored.
    store.commit();
    rig.step();
    EXPECT_EQ(called, 1);
    EXPECT_EQ(phone().read("save"), kSave);
}

TEST_F(BVTableToDiskTest, AJournalThatCannotBeReadIsKeptAsideAndTheStoreGoesOn) {
    const auto linkJournal = [&] {
        fs::remove(path("BVTableToDiskJournal.json"));
        fs::create_symlink("/proc/self/mem", path("BVTableToDiskJournal.json"));
    };
    for (const std::string_view backend : {kTableToDBPath, kTableToFilePath}) {
        SCOPED_TRACE(backend);
        startAfresh();
        launch(backend).write(kSave, "save");
        // At a launch.
        linkJournal();
        {
            BVTableToDisk store = launch(backend);
            EXPECT_EQ(store.read("save"), kSave);
            EXPECT_THAT(rig.takeErrorHits(),
                        Contains(StartsWith("BVTableToFile: Failed to read 'BVTableToDiskJournal.json'. Code 5")));
            EXPECT_EQ(fs::read_symlink(path("BVTableToDiskJournal.json.bad")), "/proc/self/mem");
            store.write(kLater, "save");
        }
        EXPECT_EQ(launch(backend).read("save"), kLater);

        // In the middle of a session, at its first commit.
        linkJournal();
        BVTableToDisk store = launch(backend);
        int called = 0;
        store.write(kSave, "save");
        store.whenStored([&] { ++called; });
        steps(3);
        EXPECT_EQ(called, 1);
        EXPECT_EQ(launch(backend).read("save"), kSave);
        EXPECT_THAT(rig.takeErrorHits(), Contains(HasSubstr("'BVTableToDiskJournal.json' cannot be read")));
    }
}

// The phone's profile stored the record in the database; the simulator's writes it again as a file.
TEST_F(BVTableToDiskTest, AFileIsNotReportedStoredBeforeTheMetadataNamesIt) {
    phone().write(kSave, "save");
    BVTableToDisk store = simulator();
    int called = 0;
    {
        const ExclusiveHold holder(path(kMetadata));
        store.write(kLater, "save");
        store.whenStored([&] { ++called; });
        steps(3);
        EXPECT_EQ(called, 0);
        EXPECT_TRUE(fs::exists(path("BVTableToDiskJournal.json")));
    }
    // Killed now, the next launch completes the journal.
    EXPECT_EQ(simulator().read("save"), kLater);
    EXPECT_EQ(phone().read("save"), kLater);
    rig.takeErrorHits();

    // Or the next write, or the exit, stores it all.
    phone().write(kSave, "save");
    {
        const ExclusiveHold holder(path(kMetadata));
        store.write(kLater, "save");
        rig.step();
    }
    EXPECT_EQ(called, 0);
    store.commit();
    rig.step();
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(fs::exists(path("BVTableToDiskJournal.json")));
    EXPECT_EQ(phone().read("save"), kLater);
}

// The metadata is damaged, or turns out not to be the store's own, after the launch has read the saves: the step that
// meets it has the metadata rebuilt and is stored with it, on either profile, without waiting for another write.
TEST_F(BVTableToDiskTest, MetadataFoundDamagedByAStepIsRebuiltAndTheStepStored) {
    const std::pair<const char*, std::function<void()>> damages[] = {
        {"garbled", [&] { put(kMetadata, std::string(kPageSize, 'x')); }},
        {"a table not the store's own", [&] { sql(kMetadata, "CREATE TABLE other (x)"); }},
    };
    for (const std::string_view primary : {kTableToFilePath, kTableToDBPath}) {
        for (const auto& [what, damage] : damages) {
            SCOPED_TRACE(fmt::format("{}, {}", primary, what));
            startAfresh();
            launch(primary).write(kSave, "save");
            BVTableToDisk store = launch(primary);
            EXPECT_EQ(store.read("save"), kSave);
            damage();
            int called = 0;
            store.write(kLater, "save");
            store.write(kSave, "other");
            store.whenStored([&] { ++called; });
            steps(4);
            EXPECT_EQ(called, 1);
            EXPECT_FALSE(fs::exists(path("BVTableToDiskJournal.json")));
            EXPECT_TRUE(fs::exists(path(std::string(kMetadata) + ".bad")));
            EXPECT_THAT(rig.takeErrorHits(), Contains(StartsWith("BVTableToDiskMetadata: ")));
            BVTableToDisk next = launch(primary);
            EXPECT_EQ(next.read("save"), kLater);
            EXPECT_EQ(next.read("other"), kSave);
            EXPECT_THAT(rig.takeErrorHits(), IsEmpty());
        }
    }
}

// A killed game left a journal, and a folder stands where one of the files it names goes, and where its copies go.
TEST_F(BVTableToDiskTest, AJournalStaysUntilEveryFileThatItNamesIsInPlace) {
    constexpr auto kJournal = "BVTableToDiskJournal.json";
    for (const char* name : {"first", "second"}) {
        simulator().write(kSave, name);
        put(fmt::format("{}-new", name), engine::toJsonText(kLater));
    }
    put(kJournal, R"({"module":"bvkit.BVTableToFile","records":["first","second"]})");
    std::vector<fs::path> folders{path("second")};
    for (int generation = 1; generation <= kKeptCopies; ++generation) {
        folders.push_back(path(keptCopyName("second", generation)));
    }
    fs::remove(path("second"));
    for (const fs::path& folder : folders) {
        fs::create_directories(folder / "inside");
    }
    {
        BVTableToDisk store = simulator();
        // Read around its journal, the record would be a step in half; it is unread, as under a lock.
        EXPECT_EQ(store.read("first"), std::nullopt);
        EXPECT_TRUE(store.hasUnreadRecords());
        int called = 0;
        store.write(kLater, "third");
        store.whenStored([&] { ++called; });
        steps(3);
        store.commit();
        rig.step();
        EXPECT_EQ(called, 0);
        EXPECT_TRUE(fs::exists(path(kJournal)));
    }
    EXPECT_THAT(rig.takeErrorHits(),
                Contains("BVTableToFile: Failed to rename 'second-new'. Code 21, Reason: Is a directory"));
    for (const fs::path& folder : folders) {
        fs::remove_all(folder);
    }
    BVTableToDisk store = simulator();
    EXPECT_EQ(store.read("second"), kLater);
    EXPECT_EQ(store.read("first"), kLater);
    EXPECT_FALSE(fs::exists(path(kJournal)));
    EXPECT_THAT(rig.takeErrorHits(), IsEmpty());
}

// A default copied into a record's place is staged as any record is: a disk that is full for the copy leaves nothing
// there, and the next read copies it again, rather than finding half of it and keeping that as a damaged record.
TEST(BVTableToFileTest, ADefaultIsCopiedWholeOrNotAtAll) {
    bool full = true;
    support::FaultyCalls calls(
        [&](support::FileCall call, const fs::path&) { return full && call == support::FileCall::Write ? ENOSPC : 0; });
    StorageRig rig({.fileCalls = &calls});
    const engine::Files& files = rig.runtime().files();
    engine::replaceFile(files.path("template", Directory::Documents), engine::toJsonText(kSave));
    const DefaultRecord fallback{"template", Directory::Documents};
    EXPECT_EQ(BVTableToFile(rig.core()).read("copy", Directory::Documents, fallback), kSave);
    EXPECT_FALSE(files.exists("copy", Directory::Documents));
    full = false;
    rig.takeErrorHits();
    EXPECT_EQ(BVTableToFile(rig.core()).read("copy", Directory::Documents, fallback), kSave);
    EXPECT_EQ(files.read("copy", Directory::Documents), engine::toJsonText(kSave));
    EXPECT_FALSE(files.exists("copy.bad", Directory::Documents));
    EXPECT_THAT(rig.takeErrorHits(), IsEmpty());
}

// Each directory's records go to a journal, or a transaction, of their own: a step over two would be stored in half
// when the second fails, so it is refused. A later step may go to another.
TEST_F(BVTableToDiskTest, AStepStoresItsRecordsInOneDirectory) {
    for (const std::string_view primary : {kTableToDBPath, kTableToFilePath}) {
        SCOPED_TRACE(primary);
        BVTableToDisk store = launch(primary);
        store.write(kSave, "save");
        EXPECT_THROW(store.write(kSave, "save", Directory::Caches), engine::Error);
        // Nor does a record whose name leads out of the directory take the step with it.
        EXPECT_THROW(store.write(kSave, "../save"), engine::Error);
        rig.step();
        store.write(kLater, "save", Directory::Caches);
        store.commit();
        EXPECT_EQ(store.read("save"), kSave);
        EXPECT_EQ(store.read("save", Directory::Caches), kLater);
    }
}

// A record named after what a player typed, cut to a count of bytes inside a character, is no text: a journal would
// name it spelt otherwise, and a commit cut after its journal would lose it. It is refused at its write, on either
// profile, and the step's other records are stored as ever.
TEST_F(BVTableToDiskTest, ARecordWhoseNameIsNoTextIsRefusedAtItsWrite) {
    for (const std::string_view primary : {kTableToDBPath, kTableToFilePath}) {
        for (const std::string_view name : {"caf\xC3", "\xFF", "over\xC0\xAF", "half\xED\xA0\x80"}) {
            SCOPED_TRACE(fmt::format("{} {}", primary, name));
            startAfresh();
            {
                BVTableToDisk store = launch(primary);
                store.write(kSave, "save");
                // Every character is text, a replacement character written out too.
                store.write(kLater, "caf\xC3\xA9 \xEF\xBF\xBD");
                EXPECT_THROW(store.write(kLater, name), engine::Error);
                store.commit();
                steps(2);
            }
            BVTableToDisk store = launch(primary);
            EXPECT_EQ(store.read("save"), kSave);
            EXPECT_EQ(store.read("caf\xC3\xA9 \xEF\xBF\xBD"), kLater);
            EXPECT_THAT(rig.takeErrorHits(), IsEmpty());
        }
    }
}

// A record named after what a player typed may be a name of the store's own files, or one that no file can have. It is
// refused at its write on either profile, as one that leads out of the directory is, and the step's other records,
// a long name that a file can have among them, are stored as ever; nothing of the store's own is touched.
TEST_F(BVTableToDiskTest, ARecordNamedAsNoFileOrAsTheStoresOwnIsRefusedAtItsWrite) {
    const std::string longest(kLongestFileName - 4, 'n');
    const std::string names[] = {"BVTableToDiskJournal.json",
                                 "BVTableToDiskMetadata.db",
                                 "./BVTableToDiskMetadata.db-journal",
                                 "tables.db",
                                 "tables.db-wal",
                                 "save-new",
                                 "save.bad",
                                 "save.bad.5",
                                 std::string(300, 'n'),
                                 longest + "n",
                                 "folder/" + std::string(kLongestFileName + 1, 'n') + "/save",
                                 ".",
                                 "folder/",
                                 "folder/.."};
    for (const std::string_view primary : {kTableToDBPath, kTableToFilePath}) {
        for (const std::string& name : names) {
            SCOPED_TRACE(fmt::format("{} {}", primary, name.substr(0, 40)));
            startAfresh();
            launch(primary).write(kSave, "save");
            {
                BVTableToDisk store = launch(primary);
                EXPECT_EQ(store.read("save"), kSave);
                store.write(kLater, "save");
                store.write(kLater, longest);
                EXPECT_THROW(store.write(kLater, name), engine::Error);
                store.commit();
                steps(2);
            }
            BVTableToDisk store = launch(primary);
            EXPECT_EQ(store.read("save"), kLater);
            EXPECT_EQ(store.read(longest), kLater);
            EXPECT_THAT(rig.takeErrorHits(), IsEmpty());
        }
    }
}

// A journal that is no object names nothing: the launch removes it, and reports it once if it does not decode.
TEST_F(BVTableToDiskTest, AJournalThatIsNoObjectIsRemoved) {
    constexpr auto kJournal = "BVTableToDiskJournal.json";
    simulator().write(kSave, "save");
    for (const char* text : {"[]", R"(["save"])", R"("save")", "garbage"}) {
        SCOPED_TRACE(text);
        put(kJournal, text);
        put("save-new", engine::toJsonText(kLater));
        EXPECT_EQ(simulator().read("save"), kSave);
        EXPECT_FALSE(fs::exists(path(kJournal)));
        rig.takeErrorHits();
        EXPECT_EQ(simulator().read("save"), kSave);
        EXPECT_THAT(rig.takeErrorHits(), IsEmpty());
    }
}

// A journal that leads out of its folder is damage, kept aside for whoever looks into it. While the disk refuses to
// move it, the directory is not read around it and no commit puts its own journal in its place; the failure is told,
// and once the move succeeds, what the session wrote is stored. One that names no records is removed, and when that
// fails it is told, and the records are read and stored around it.
TEST(BVTableToDiskJournals, AJournalThatCannotBeMovedAsideOrRemovedIsToldAndNotLost) {
    constexpr auto kJournal = "BVTableToDiskJournal.json";
    struct Case {
        std::string journal;
        /// The call that fails on the journal, and where it goes.
        support::FileCall call;
        std::string failsAt;
        std::string told;
        /// Whether the commits wait until the journal is out of the way.
        bool waits;
    };
    const Case cases[] = {
        {R"({"module": "bvkit.BVTableToFile", "records": ["save", "../outside"]})", support::FileCall::Rename,
         "BVTableToDiskJournal.json.bad", "names '../outside', which is not in its folder; it could not be moved aside",
         true},
        {"[]", support::FileCall::Remove, kJournal, "names no records and could not be removed", false},
    };
    for (const std::string_view backend : {kTableToDBPath, kTableToFilePath}) {
        for (const auto& [journal, call, failsAt, told, waits] : cases) {
            SCOPED_TRACE(fmt::format("{} {}", backend, journal));
            const support::TemporaryDirectory data;
            std::atomic<bool> failing = true;
            support::FaultyCalls calls([&](support::FileCall made, const fs::path& path) {
                return failing && made == call && path.filename() == failsAt ? EIO : 0;
            });
            StorageRig rig({.data = data.path(), .fileCalls = &calls});
            const auto launch = [&] { return BVTableToDisk(rig.core(), {.primary = std::string(backend)}); };
            launch().write(kSave, "save");
            const fs::path file = data.path() / kJournal;
            engine::replaceFile(file, journal);
            {
                BVTableToDisk store = launch();
                // Until it is out of the way, the records that it names are not read around it.
                EXPECT_EQ(store.read("save"), waits ? std::nullopt : std::optional(kSave));
                store.write(kLater, "later");
                rig.step();
                rig.step();
                EXPECT_THAT(rig.takeErrorHits(), Contains(HasSubstr(told)));
                if (waits) {
                    EXPECT_EQ(engine::readFile(file), journal);
                }
                failing = false;
                store.commit();
            }
            BVTableToDisk store = launch();
            EXPECT_EQ(store.read("save"), kSave);
            EXPECT_EQ(store.read("later"), kLater);
            EXPECT_FALSE(fs::exists(file));
            EXPECT_EQ(engine::readFile(data.path() / "BVTableToDiskJournal.json.bad"),
                      waits ? std::optional(journal) : std::nullopt);
        }
    }
}

// Every record of a step has its place cleared before the journal that names them is put in place: one whose place
// holds a folder that cannot be moved aside, since every name of a kept copy is taken, stops the step before its
// journal, so that none of it is stored and the folder's records stay readable.
TEST_F(BVTableToDiskTest, AStepWithARecordThatCannotBePlacedLeavesNoJournal) {
    simulator().write(kSave, "first");
    fs::create_directories(path("second") / "inside");
    for (int generation = 1; generation <= kKeptCopies; ++generation) {
        fs::create_directories(path(keptCopyName("second", generation)) / "inside");
    }
    {
        BVTableToDisk store = simulator();
        EXPECT_EQ(store.read("first"), kSave);
        store.write(kLater, "first");
        store.write(kLater, "second");
        store.commit();
        EXPECT_FALSE(fs::exists(path("BVTableToDiskJournal.json")));
    }
    BVTableToDisk store = simulator();
    EXPECT_EQ(store.read("first"), kSave);
    EXPECT_FALSE(store.hasUnreadRecords());
}

/// A backend of the game's own, that keeps its records in memory.
struct MemoryBackend final : TableBackend {
    std::optional<Json> fetch(std::string_view fileName, Directory /*directory*/) override {
        const auto found = records.find(std::string(fileName));
        return found == records.end() ? std::nullopt : std::optional(found->second);
    }
    bool write(const Json& record, std::string_view fileName, Directory /*directory*/) override {
        records.insert_or_assign(std::string(fileName), record);
        return true;
    }
    std::map<std::string, Json> records;
};

// A record stored through a backend of the game's own is named in the metadata, or it may be read as an older one that
// another backend holds: when the metadata cannot be made to name it, that is told by the record's name.
TEST_F(BVTableToDiskTest, ARecordThatTheMetadataCannotNameIsTold) {
    rig.core().loader.define<TableBackend>("test.Memory", [] { return std::make_shared<MemoryBackend>(); });
    BVTableToDisk store(rig.core(), {.primary = "test.Memory"});
    {
        const ExclusiveHold holder(path(kMetadata));
        store.write(kLater, "save");
    }
    EXPECT_EQ(store.read("save"), kLater);
    EXPECT_THAT(rig.takeErrorHits(),
                Contains("BVTableToDisk: 'save' is stored with 'test.Memory', which the metadata could not be made to "
                         "name: an older record may be read in its place"));
}

// The simulator's step writes its records' files, and the metadata only where it does not name their backend yet: a
// step of records that it names already costs no write, nor sync, of the metadata's database.
TEST(FileCommitTest, MetadataThatNamesTheRecordsAlreadyIsNotWrittenAgain) {
    int metadataSyncs = 0;
    support::FaultyCalls calls([&](support::FileCall call, const fs::path& path) {
        if (call == support::FileCall::SyncData && path.filename().string().starts_with(kMetadata)) ++metadataSyncs;
        return 0;
    });
    StorageRig rig({.fileCalls = &calls, .threadless = true});
    BVTableToDisk store(rig.core(), {.primary = std::string(kTableToFilePath)});
    store.write(kSave, "save");
    store.commit();
    ASSERT_GT(metadataSyncs, 0);
    metadataSyncs = 0;
    store.write(kLater, "save");
    store.commit();
    EXPECT_EQ(metadataSyncs, 0);
    EXPECT_EQ(BVTableToDisk(rig.core(), {.primary = std::string(kTableToFilePath)}).read("save"), kLater);
}

TEST_F(BVTableToDiskTest, LockedMetadataHidesNoRecord) {
    phone().write(kSave, "save");
    const ExclusiveHold holder(path(kMetadata));
    BVTableToDisk store = phone();
    EXPECT_EQ(store.read("save"), kSave);
    store.write(kLater, "save");
    EXPECT_EQ(store.read("save"), kLater);
    EXPECT_THAT(rig.takeErrorHits(), testing::Each(StartsWith("BVTableToDiskMetadata: execute sql_create")));
}

TEST_F(BVTableToDiskTest, AFullDiskLeavesTheNewestRecordOfEitherBackend) {
    const Json huge = {{"padding", std::string(16 * kPageSize, '.')}};
    phone().write(kLater, "save");
    simulator().write(kSave, "save");
    {
        const support::FileSizeLimit limit(8 * kPageSize);
        phone().write(huge, "save");
        EXPECT_THAT(rig.takeErrorHits(),
                    ElementsAre(StartsWith("BVTableToDB: Failed to write to 'save': exec failed")));
        simulator().write(huge, "save");
    }
    // Its tries fail alike, and are reported once.
    EXPECT_THAT(
        rig.takeErrorHits(),
        Contains("BVTableToFile: Failed to write to file 'save-new'. Code 27, Reason: File too large").Times(1));
    EXPECT_FALSE(fs::exists(path("save-new")));
    EXPECT_EQ(phone().read("save"), kSave);
}

TEST_F(BVTableToDiskTest, TheWritesOfAStepAreStoredTogetherOrWrittenAgainWhole) {
    const Json huge = {{"padding", std::string(16 * kPageSize, '.')}};
    BVTableToDisk store = phone();
    store.write(kSave, "small");
    store.write(huge, "huge");
    EXPECT_EQ(store.read("huge"), huge);
    EXPECT_FALSE(fs::exists(path(kData)));
    {
        const support::FileSizeLimit limit(8 * kPageSize);
        rig.runtime().suspend();
    }
    EXPECT_THAT(rig.takeErrorHits(), Contains(StartsWith("BVTableToDB: Failed to write to ")));
    EXPECT_EQ(row("small"), std::nullopt);
    EXPECT_EQ(store.read("small"), kSave);

    // Not in every step, but with the next write.
    rig.runtime().resume();
    rig.step();
    EXPECT_EQ(row("small"), std::nullopt);
    store.write(kLater, "other");
    rig.runtime().suspend();
    EXPECT_EQ(row("small"), engine::toJsonText(kSave));
    EXPECT_EQ(row("huge"), engine::toJsonText(huge));
    EXPECT_EQ(phone().read("other"), kLater);
    EXPECT_THAT(rig.takeErrorHits(), IsEmpty());
}

TEST_F(BVTableToDiskTest, WhatWaitsForTheDiskIsCalledOnceTheRecordsAreThere) {
    // Either backend's commit runs off the frame and finishes at the next step's end.
    constexpr int stepsToStore = 2;
    for (const std::string_view primary : {kTableToDBPath, kTableToFilePath}) {
        SCOPED_TRACE(primary);
        BVTableToDisk store = launch(primary);
        const std::string name = fmt::format("save-{}", primary);
        std::vector<std::optional<Json>> seen;
        const auto look = [&] { seen.push_back(launch(primary).read(name)); };
        store.whenStored(look);
        EXPECT_THAT(seen, IsEmpty());
        rig.step();
        EXPECT_THAT(seen, ElementsAre(std::nullopt));

        store.write(kSave, name);
        store.whenStored(look);
        for (int step = 1; step < stepsToStore; ++step)
            rig.step();
        EXPECT_EQ(seen.size(), 1U);
        rig.step();
        EXPECT_THAT(seen, ElementsAre(std::nullopt, kSave));

        // A full disk holds those waiting back until the records are written after all.
        const Json huge = {{"padding", std::string(16 * kPageSize, '.')}};
        store.write(huge, name);
        store.whenStored(look);
        {
            const support::FileSizeLimit limit(8 * kPageSize);
            for (int step = 0; step < 3; ++step)
                rig.step();
        }
        EXPECT_EQ(seen.size(), 2U);
        EXPECT_THAT(rig.takeErrorHits(), Contains(StartsWith("BVTableTo")));
        store.write(kLater, "other");
        for (int step = 0; step < stepsToStore; ++step)
            rig.step();
        EXPECT_THAT(seen, ElementsAre(std::nullopt, kSave, huge));
        rig.takeErrorHits();
    }
}

TEST_F(BVTableToDiskTest, WhatWaitsBehindACommitThatNobodyAwaitsIsCalledAtTheStepAfterItsWrite) {
    BVTableToDisk store = launch(kTableToDBPath);
    bool called = false;
    store.write(kSave, "first");
    rig.step();
    store.write(kLater, "second");
    store.whenStored([&] { called = true; });
    rig.step();
    EXPECT_FALSE(called);
    rig.step();
    EXPECT_TRUE(called);
    EXPECT_EQ(launch(kTableToDBPath).read("second"), kLater);
}

TEST_F(BVTableToDiskTest, AKilledWriterLeavesAWholeRecordNoOlderThanItsLastWrite) {
    const auto numbered = [](int number) { return Json{{"n", number}, {"padding", std::string(number * 700, '.')}}; };
    for (int writes = 1; writes <= 12; ++writes) {
        std::array<int, 2> progress{};
        ASSERT_EQ(pipe(progress.data()), 0);
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        for (int number = 1; writer == 0; ++number) {
            (number % 3 == 0 ? simulator() : phone()).write(numbered(number), "save");
            if (::write(progress[1], "!", 1) != 1) _exit(1);
        }
        char done = 0;
        for (int heard = 0; heard < writes; ++heard) {
            EXPECT_EQ(::read(progress[0], &done, 1), 1);
        }
        // Lets the writer get a little further into its next write each round.
        for (int work = 0; work < writes * 40; ++work) {
            EXPECT_TRUE(fs::exists(path(kMetadata)));
        }
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);
        close(progress[0]);
        close(progress[1]);

        const Json record = phone().readObject("save");
        EXPECT_GE(record.value("n", 0), writes);
        EXPECT_EQ(record, numbered(record.value("n", 0)));
    }
    EXPECT_THAT(rig.takeErrorHits(), IsEmpty());
}

// Opening a database reads its journal first, and a pipe there would keep it waiting for a writer for ever.
TEST_F(BVTableToDiskTest, WhatIsNoFileWhereAJournalBelongsIsClearedAwayAtLaunchAndLater) {
    const std::pair<const char*, std::function<void(const fs::path&)>> blocks[] = {
        {"a pipe", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
        {"a folder", [](const fs::path& at) { fs::create_directories(at / "inside"); }},
        {"a link to a device", [](const fs::path& at) { fs::create_symlink("/dev/null", at); }},
    };
    const std::pair<const char*, std::string_view> journals[] = {
        {"tables.db-journal", kTableToDBPath},
        {"BVTableToDiskMetadata.db-journal", kTableToDBPath},
        {"BVTableToDiskMetadata.db-journal", kTableToFilePath},
    };
    for (const auto& [journal, backend] : journals) {
        for (const auto& [what, block] : blocks) {
            SCOPED_TRACE(fmt::format("{} at {} for {}", what, journal, backend));
            startAfresh();
            launch(backend).write(kSave, "save");
            // What stays of a journal between commits goes first.
            fs::remove(path(journal));
            block(path(journal));
            BVTableToDisk store = launch(backend);
            EXPECT_EQ(store.read("save"), kSave);
            fs::remove(path(journal));
            block(path(journal));
            store.write(kLater, "save");
            store.commit();
            EXPECT_EQ(launch(backend).read("save"), kLater);
            EXPECT_FALSE(isIrregular(engine::systemFileCalls(), path(journal)));
            const std::vector<std::string> hits = rig.takeErrorHits();
            EXPECT_THAT(hits, testing::Each(EndsWith("is not a regular file; it was cleared away")));
            EXPECT_GE(hits.size(), 2U);
        }
    }
}

TEST_F(BVTableToDiskTest, AFolderWhereAFileIsAboutToBeWrittenMakesWay) {
    struct Case {
        const char* place;
        std::string_view backend;
        bool damaged = false;
    };
    const Case cases[] = {
        {"BVTableToDiskJournal.json-new", kTableToFilePath},
        {"BVTableToDiskJournal.json", kTableToFilePath},
        {"save.json-new", kTableToFilePath},
        {"save.json", kTableToFilePath},
        // Where the database is rebuilt.
        {"tables.db-new", kTableToDBPath, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.place);
        startAfresh();
        launch(test.backend).write(kSave, "save.json");
        const auto block = [&] {
            fs::remove(path(test.place));
            fs::create_directories(path(test.place) / "inside");
        };
        // The damaged database is rebuilt as soon as it is read.
        if (test.damaged) {
            put(kData, std::string(kPageSize, 'x'));
            block();
        }
        BVTableToDisk store = launch(test.backend);
        store.read("save.json");
        // Otherwise in the middle of a session.
        if (!test.damaged) block();
        store.write(kLater, "save.json");
        store.commit();
        EXPECT_EQ(launch(test.backend).read("save.json"), kLater);
        EXPECT_TRUE(fs::exists(path(test.place).string() + ".bad/inside"));
        rig.takeErrorHits();
    }
}

/// Passes every call on, but once `refused` is set, a folder sync fails from the moment that a rebuilt file takes its
/// place, as on a disk that has begun to fail just then. SQLite's own folder syncs, which make the rebuilt file's
/// journal durable, go through as well until then.
struct FolderSyncRefused final : engine::FileCalls {
    int rename(const fs::path& from, const fs::path& to) override {
        if (refused && from.string().ends_with(kNewSuffix)) failing = true;
        return FileCalls::rename(from, to);
    }
    int syncFolder(const fs::path& folder) override {
        if (!failing) return FileCalls::syncFolder(folder);
        errno = EIO;
        return -1;
    }
    bool refused = false;
    bool failing = false;
};

// A database found damaged is rebuilt, by a commit or a read, and the commit tried again in it; once the rebuilt
// file's name cannot be made durable, a power cut would give the name back to the damaged file, and with it what was
// stored since: the phone's records, or the simulator's metadata that names where its records are.
TEST_F(BVTableToDiskTest, NothingIsReportedStoredInARebuiltDatabaseWhoseNameIsNotDurable) {
    const struct {
        std::string_view primary;
        const char* damaged;
        const char* className;
    } cases[] = {{kTableToDBPath, kData, "TableToDB"}, {kTableToFilePath, kMetadata, "BVTableToDiskMetadata"}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.primary);
        FolderSyncRefused calls;
        StorageRig synced({.fileCalls = &calls});
        BVTableToDisk store(synced.core(), {.primary = std::string(test.primary)});
        store.write(kSave, "save");
        store.commit();
        ASSERT_EQ(store.read("save"), kSave);
        const fs::path damaged = synced.runtime().files().path(test.damaged, Directory::Documents);
        fs::resize_file(damaged, 2 * kPageSize);
        calls.refused = true;
        EXPECT_EQ(store.read("other"), std::nullopt);
        bool stored = false;
        store.write(kLater, "save");
        store.whenStored([&] { stored = true; });
        store.commit();
        for (int step = 0; step < 5; ++step)
            synced.step();
        EXPECT_FALSE(stored);
        EXPECT_THAT(synced.takeErrorHits(),
                    Contains(AllOf(StartsWith(fmt::format("{}: the name of the rebuilt '", test.className)),
                                   EndsWith("' cannot be made durable: Input/output error; nothing is stored in it "
                                            "until it is"))));
        calls.refused = false;
        calls.failing = false;
        store.commit();
        EXPECT_TRUE(stored);
        EXPECT_EQ(BVTableToDisk(synced.core(), {.primary = std::string(test.primary)}).read("save"), kLater);
    }
}

// A damaged database is rebuilt over a copy of it, the last of what the damage left. On a disk that fails to sync the
// copy, or to close it, the copy may not be there after a power cut, so the damaged file stays in its place; once the
// copy reaches the disk, the database is rebuilt and the session's writes are stored in it.
TEST(BVTableToDiskRepair, ADamagedDatabaseIsReplacedOnlyOnceItsCopyIsOnTheDisk) {
    const std::pair<std::string_view, const char*> databases[] = {{kTableToDBPath, kData},
                                                                  {kTableToFilePath, kMetadata}};
    for (const auto& [backend, database] : databases) {
        for (const support::FileCall failing : {support::FileCall::SyncData, support::FileCall::Close}) {
            SCOPED_TRACE(fmt::format("{}, failing {}", database, support::nameOf(failing)));
            const support::TemporaryDirectory data;
            const fs::path file = data.path() / database;
            const std::string copy = keptCopyName(file.string(), 1);
            std::atomic<bool> fails = true;
            support::FaultyCalls calls([&](support::FileCall call, const fs::path& path) {
                return fails && call == failing && path == copy ? EIO : 0;
            });
            StorageRig rig({.data = data.path(), .fileCalls = &calls});
            const auto launch = [&] { return BVTableToDisk(rig.core(), {.primary = std::string(backend)}); };
            launch().write(kSave, "save");
            fs::resize_file(file, 2 * kPageSize);
            const std::optional<std::string> damaged = engine::readFile(file);
            {
                BVTableToDisk store = launch();
                store.read("save");
                store.write(kLater, "later");
                rig.step();
                rig.step();
                EXPECT_EQ(engine::readFile(file), damaged);
                fails = false;
                store.commit();
            }
            EXPECT_EQ(engine::readFile(copy), damaged);
            BVTableToDisk store = launch();
            EXPECT_EQ(store.read("save"), kSave);
            EXPECT_EQ(store.read("later"), kLater);
        }
    }
}

TEST_F(BVTableToDiskTest, TablesThatAreNotTheStoresOwnAreRebuiltWithTheirRows) {
    const std::string own = "CREATE TABLE tabletodb (id INTEGER PRIMARY KEY, file CHAR UNIQUE NOT NULL, content CHAR)";
    const std::string insert =
        fmt::format("INSERT INTO tabletodb (file, content) VALUES ('save', '{}')", engine::toJsonText(kLater));
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"names that need not be unique",
         {"CREATE TABLE tabletodb (id INTEGER PRIMARY KEY, file CHAR NOT NULL, content CHAR)", insert}},
        {"a column of its own",
         {"CREATE TABLE tabletodb (id INTEGER PRIMARY KEY, file CHAR UNIQUE NOT NULL, content CHAR, x NOT NULL)",
          fmt::format("INSERT INTO tabletodb (file, content, x) VALUES ('save', '{}', 1)",
                      engine::toJsonText(kLater))}},
        {"a view",
         {"CREATE TABLE kept (file, content)", "CREATE VIEW tabletodb AS SELECT * FROM kept",
          fmt::format("INSERT INTO kept VALUES ('save', '{}')", engine::toJsonText(kLater))}},
        {"a trigger",
         {own, insert, "CREATE TRIGGER refuse BEFORE UPDATE ON tabletodb BEGIN SELECT RAISE(ABORT, 'no'); END"}},
    };
    for (const auto& [what, statements] : cases) {
        SCOPED_TRACE(what);
        startAfresh();
        for (const std::string& statement : statements) {
            SCOPED_TRACE(statement);
            ASSERT_NO_THROW(sql(kData, statement));
        }
        BVTableToDisk store = phone();
        EXPECT_EQ(store.read("save"), kLater);
        EXPECT_THAT(rig.takeErrorHits(), ElementsAre(HasSubstr("' holds tables that are not the store's own (")));
        EXPECT_TRUE(fs::exists(path("tables.db.bad")));
        // Saved, and not tried again in every step.
        for (int step = 1; step <= 60; ++step) {
            store.write({{"step", step}}, "save");
            rig.step();
        }
        store.commit();
        EXPECT_THAT(rig.takeErrorHits(), IsEmpty());
        EXPECT_EQ(phone().read("save"), Json({{"step", 60}}));
    }
}

TEST_F(BVTableToDiskTest, SwappedDatabasesAreToldApartAndPutBack) {
    phone().write(kSave, "save");
    const fs::path aside = path("aside");
    fs::rename(path(kData), aside);
    fs::rename(path(kMetadata), path(kData));
    fs::rename(aside, path(kMetadata));

    BVTableToDisk store = phone();
    EXPECT_EQ(store.read("save"), kSave);
    EXPECT_THAT(rig.takeErrorHits(), ElementsAre(EndsWith("hold each other's tables; they were swapped back")));
    store.write(kLater, "save");
    store.commit();
    EXPECT_EQ(simulator().read("save"), kLater);
    EXPECT_THAT(rig.takeErrorHits(), IsEmpty());
}

TEST_F(BVTableToDiskTest, ARowLargerThanAFileMayBeIsReportedAndKeptAside) {
    const std::string huge = fmt::format(R"({{"padding":"{}"}})", std::string(engine::kLargestReadFile, '.'));
    const auto overgrow = [&] {
        SqliteConnection(path(kData)).execute("UPDATE tabletodb SET content = ? WHERE file = 'save'", {huge});
    };
    const auto oversizedRows = [&] {
        SqliteConnection database(path(kData));
        const auto found =
            database.query("SELECT count(*) AS n FROM tabletodb WHERE length(content) > ?", {16777216.0}).next();
        return numberIn(found.value(), "n");
    };
    phone().write(kSave, "save");
    overgrow();
    BVTableToDisk store = phone();
    EXPECT_EQ(store.read("save"), std::nullopt);
    EXPECT_THAT(rig.takeErrorHits(),
                ElementsAre("TableToDB: Row 'save' is larger than 16777216 bytes.", kReadFailedInDB));
    store.write(kLater, "save");
    store.commit();
    EXPECT_EQ(phone().read("save"), kLater);
    EXPECT_EQ(oversizedRows(), 1);

    // A write that comes without a read keeps it aside as well.
    overgrow();
    phone().write(kSave, "save");
    EXPECT_EQ(oversizedRows(), 2);
    EXPECT_EQ(row("save"), engine::toJsonText(kSave));
    EXPECT_THAT(rig.takeErrorHits(), IsEmpty());
}

TEST_F(BVTableToDiskTest, WithoutAThreadForTheCommitTheStepsEndCommits) {
    rig.runtime().background().refuseThreads(true);
    BVTableToDisk store = phone();
    store.write(kSave, "save");
    rig.step();
    store.write(kLater, "other");
    rig.step();
    EXPECT_EQ(row("save"), engine::toJsonText(kSave));
    rig.step();
    EXPECT_EQ(row("other"), engine::toJsonText(kLater));
}

TEST_F(BVTableToDiskTest, AWriteMadeWhileACommitFailsGoesWithTheNextCommit) {
    const Json huge = {{"padding", std::string(16 * kPageSize, '.')}};
    BVTableToDisk store = phone();
    store.write(kSave, "first");
    store.commit();
    {
        const support::FileSizeLimit limit(8 * kPageSize);
        store.write(huge, "huge");
        rig.step();
        rig.runtime().background().awaitIdle();
    }
    store.write(kLater, "later");
    rig.step();
    EXPECT_THAT(rig.takeErrorHits(), ElementsAre(StartsWith("BVTableToDB: Failed to write to ")));
    rig.runtime().background().awaitIdle();
    EXPECT_EQ(row("later"), engine::toJsonText(kLater));
    EXPECT_EQ(row("huge"), engine::toJsonText(huge));
}

/// The system's file calls, with a hook before each sync of a file's data: where either backend's commit syncs.
class FileSyncHook final : public engine::FileCalls {
public:
    int syncData(int descriptor) override {
        if (beforeSync) beforeSync();
        return engine::FileCalls::syncData(descriptor);
    }
    void waitForLock(std::chrono::milliseconds /*time*/) override {}

    std::function<void()> beforeSync;
};

/// Either backend's commit runs off the frame, and what it does not store is read beside it.
class CommitBesideReadsTest : public testing::TestWithParam<std::string_view> {
protected:
    BVTableToDisk launch(std::string_view primary) {
        return BVTableToDisk(rig.core(), {.primary = std::string(primary)});
    }
    std::string_view other() const { return GetParam() == kTableToDBPath ? kTableToFilePath : kTableToDBPath; }

    FileSyncHook calls;
    // A resource of the test's own: the baked folder is shared by tests that run at the same time.
    support::TemporaryDirectory resources;
    StorageRig rig{{.resources = resources.path(), .fileCalls = &calls}};
};

TEST_P(CommitBesideReadsTest, AReadThatTheRunningCommitDoesNotHoldDoesNotWaitForIt) {
    launch(GetParam()).write(kSave, "other");
    launch(GetParam()).write(kSave, "rewritten");
    // Stored by an earlier session and not read in this one before the commit.
    launch(GetParam()).write(kLater, "untouched");
    launch(other()).write(kSave, "simulated");
    engine::replaceFile(resources.path() / "resource", "[2]");
    BVTableToDisk store = launch(GetParam());
    EXPECT_EQ(store.read("other"), kSave);
    EXPECT_EQ(store.read("absent"), std::nullopt);
    // Read, then stored anew by a commit of this session: beside the next commit it is what that one stored.
    EXPECT_EQ(store.read("rewritten"), kSave);
    store.write(kLater, "rewritten");
    store.commit();
    std::mutex mutex;
    std::condition_variable changed;
    bool syncing = false;
    bool released = false;
    bool waitedInVain = false;
    // Holds the commit at its first sync until the read is over, or, if the read waits for the commit, a while.
    const auto hold = [&] {
        std::unique_lock lock(mutex);
        syncing = true;
        changed.notify_all();
        if (!released) waitedInVain = !changed.wait_for(lock, std::chrono::seconds(5), [&] { return released; });
    };
    {
        calls.beforeSync = hold;
        store.write(kLater, "save");
        rig.step();
        {
            std::unique_lock lock(mutex);
            ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(5), [&] { return syncing; }));
        }
        EXPECT_EQ(store.read("save"), kLater);
        EXPECT_EQ(store.read("other"), kSave);
        EXPECT_EQ(store.read("absent"), std::nullopt);
        EXPECT_EQ(store.read("untouched"), kLater);
        EXPECT_EQ(store.read("simulated"), kSave);
        EXPECT_EQ(store.read("never"), std::nullopt);
        EXPECT_EQ(store.read("rewritten"), kLater);
        EXPECT_EQ(store.read("resource", Directory::Resources), Json::array({2}));
        {
            const std::scoped_lock lock(mutex);
            released = true;
        }
        changed.notify_all();
        store.commit();
        calls.beforeSync = nullptr;
    }
    EXPECT_FALSE(waitedInVain);
    EXPECT_EQ(launch(GetParam()).read("save"), kLater);
    EXPECT_EQ(launch(GetParam()).read("untouched"), kLater);
    EXPECT_THAT(rig.takeErrorHits(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Backends, CommitBesideReadsTest, testing::Values(kTableToDBPath, kTableToFilePath),
                         [](const auto& primary) { return primary.param == kTableToDBPath ? "Phone" : "Simulator"; });

// The phone's commits sync through the session's file calls, so that a hook there is before each of them, and none
// once it is taken away, on whichever thread the commit runs.
TEST(SyncHookTest, HooksEverySyncOfThePhonesCommitUntilItIsTakenAway) {
    support::SyncHook syncs;
    StorageRig rig({.profile = host::Profile::Phone, .fileCalls = &syncs});
    std::atomic<int> hooked = 0;
    syncs.hook([&hooked] { ++hooked; });
    {
        BVTableToDisk store(rig.core());
        store.write(kSave, "save");
        store.commit();
    }
    EXPECT_GT(hooked, 0);
    syncs.hook(nullptr);
    const int before = hooked;
    BVTableToDisk store(rig.core());
    store.write(kLater, "save");
    store.commit();
    EXPECT_EQ(store.read("save"), kLater);
    EXPECT_EQ(hooked, before);
}

}  // namespace
}  // namespace bvkit
