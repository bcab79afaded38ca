// What the table store answers when the disk cannot tell: what the session read or stored is still what it was.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../StorageRig.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToDisk.hpp"
#include "engine/core/Files.hpp"
#include "support/FaultyCalls.hpp"

namespace bvkit {
namespace {

using engine::Json;
using host::Profile;
using support::FileCall;
using namespace std::chrono_literals;

/// The disk stops telling what the saves' folder holds, while `failing` is set.
struct Untelling {
    const char* what;
    Profile profile;
    std::function<bool(FileCall call, const std::string& file)> fails;
};

const Untelling kUntellings[] = {
    {"a commit cannot place its journal, and the journal cannot be looked for", Profile::Simulator,
     [](FileCall call, const std::string& file) {
         return call == FileCall::Rename || (call == FileCall::Status && file == "BVTableToDiskJournal.json");
     }},
    {"the databases cannot be read", Profile::Phone,
     [](FileCall call, const std::string&) { return call == FileCall::Read || call == FileCall::ReadAt; }},
};

// A step reads a record that the session stored (a promotion it shows), and writes it again with a purchase's grant,
// while a commit has failed and the disk cannot tell what the folder holds: the read gives what was stored, and the
// step is stored whole once the disk is back.
TEST(WhatTheStoreKnows, ARecordTheSessionStoredReadsAsStoredWhileTheDiskCannotTell) {
    for (const Untelling& untelling : kUntellings) {
        SCOPED_TRACE(untelling.what);
        std::atomic<bool> failing = false;
        support::FaultyCalls calls([&](FileCall call, const std::filesystem::path& path) {
            return failing && untelling.fails(call, path.filename().string()) ? EIO : 0;
        });
        StorageRig rig({.profile = untelling.profile, .fileCalls = &calls, .threadless = true});
        {
            BVTableToDisk store(rig.core());
            store.write({{"shown", 1}}, "promo");
            store.write({{"gem", 0}}, "credits");
            rig.step();
            rig.step();
            failing = true;
            store.write({{"count", 1}}, "progress");
            rig.step();
            rig.step();
            EXPECT_EQ(store.read("promo"), Json({{"shown", 1}}));
            EXPECT_EQ(store.read("credits"), Json({{"gem", 0}}));
            EXPECT_FALSE(store.hasUnreadRecords());
            store.write({{"shown", 2}}, "promo");
            store.write({{"gem", 10}}, "credits");
            store.write({{"granted", {"sale"}}}, "granted");
            int stored = 0;
            store.whenStored([&stored] { ++stored; });
            rig.step();
            rig.step();
            EXPECT_EQ(stored, 0);
            failing = false;
            store.commit();
            EXPECT_EQ(stored, 1);
        }
        BVTableToDisk next(rig.core());
        EXPECT_EQ(next.read("promo"), Json({{"shown", 2}}));
        EXPECT_EQ(next.read("credits"), Json({{"gem", 10}}));
        EXPECT_EQ(next.read("granted"), Json({{"granted", {"sale"}}}));
        EXPECT_EQ(next.read("progress"), Json({{"count", 1}}));
    }
}

/// A launch's read that fails for a while, and what it reports.
struct PassingTrouble {
    const char* what;
    /// Prepares the saves' folder.
    std::function<void(const std::filesystem::path& folder)> prepare;
    std::function<bool(FileCall call, const std::string& file)> fails;
    std::string report;
};

// A launch's read meets a disk that fails for a moment: it is tried again as a lock is waited for, finds the record,
// and reports what went wrong once, not at every try.
TEST(WhatTheStoreKnows, AReadThatFailsForAMomentAtTheLaunchIsTriedAgainAndReportedOnce) {
    const PassingTrouble troubles[] = {
        {"a journal that cannot be looked for",
         [](const std::filesystem::path& folder) {
             engine::replaceFile(folder / "BVTableToDiskJournal.json",
                                 R"({"module":"bvkit.BVTableToFile","records":[]})");
         },
         [](FileCall call, const std::string& file) {
             return call == FileCall::Status && file == "BVTableToDiskJournal.json";
         },
         "BVTableToDisk: 'BVTableToDiskJournal.json' cannot be looked for: Input/output error"},
        {"a record that fails to read", [](const std::filesystem::path&) {},
         [](FileCall call, const std::string& file) { return call == FileCall::Read && file == "save"; },
         "BVTableToFile: Failed to read 'save'. Code 5, Reason: Input/output error"},
    };
    for (const PassingTrouble& trouble : troubles) {
        SCOPED_TRACE(trouble.what);
        std::atomic<bool> back = true;
        support::FaultyCalls calls([&](FileCall call, const std::filesystem::path& path) {
            return !back && trouble.fails(call, path.filename().string()) ? EIO : 0;
        });
        calls.onWait = [&back](std::chrono::milliseconds waited) {
            if (waited >= 500ms) back = true;
        };
        StorageRig rig({.profile = Profile::Simulator, .fileCalls = &calls});
        BVTableToDisk(rig.core()).write({{"taps", 1}}, "save");
        back = false;
        trouble.prepare(rig.runtime().files().path("save", engine::Directory::Documents).parent_path());
        rig.takeErrorHits();
        BVTableToDisk store(rig.core());
        EXPECT_EQ(store.read("save"), Json({{"taps", 1}}));
        EXPECT_FALSE(store.hasUnreadRecords());
        EXPECT_EQ(calls.waited(), 500ms);
        const std::vector<std::string> hits = rig.takeErrorHits();
        EXPECT_EQ(std::ranges::count(hits, trouble.report), 1) << testing::PrintToString(hits);
    }
}

}  // namespace
}  // namespace bvkit
