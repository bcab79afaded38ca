#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "../StorageRig.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToDisk.hpp"
#include "support/FaultyCalls.hpp"

namespace bvkit {
namespace {

using engine::Json;
using host::Profile;
using namespace std::chrono_literals;

// The data folder is shut to the game while it plays, as it is to a user without root once it is made read-only, and
// opened again later; then shut once more.
TEST(FailingSaves, SavesThatKeepFailingAreToldOnceForEachSpellAndStoredOnceTheyCanBe) {
    for (const Profile profile : {Profile::Phone, Profile::Simulator}) {
        SCOPED_TRACE(profile == Profile::Phone ? "phone" : "simulator");
        support::ReadOnly readOnly;
        support::FaultyCalls calls(readOnly.rule());
        StorageRig rig({.profile = profile, .fileCalls = &calls, .threadless = true});
        int told = 0;
        std::optional<BVTableToDisk> store(std::in_place, rig.core());
        const engine::Subscription telling = store->whenSavesKeepFailing([&told] { ++told; });
        int count = 0;
        // A save in every step, as a player who keeps buying makes.
        const auto play = [&](engine::Milliseconds time) {
            for (int step = 0; step < host::HeadlessHost::stepsIn(time); ++step) {
                store->write({{"count", ++count}}, "progress");
                rig.step();
            }
        };
        play(1s);
        readOnly.shut = true;
        play(BVTableToDisk::kFailingSpell - 100ms);
        EXPECT_EQ(told, 0);
        const int refusedBefore = readOnly.refused;
        play(200ms);
        EXPECT_EQ(told, 1);
        play(10s);
        EXPECT_EQ(told, 1);
        EXPECT_GT(readOnly.refused, refusedBefore) << "saving goes on being tried";

        readOnly.shut = false;
        play(1s);
        // The last step's commit is done by the end of the next.
        rig.step();
        EXPECT_EQ(BVTableToDisk(rig.core()).read("progress"), Json({{"count", count}}));
        readOnly.shut = true;
        play(BVTableToDisk::kFailingSpell + 100ms);
        EXPECT_EQ(told, 2) << "a new spell is told again";
        readOnly.shut = false;
        play(100ms);
        store.reset();
        EXPECT_EQ(BVTableToDisk(rig.core()).read("progress"), Json({{"count", count}}));
    }
}

/// A disk that fails some calls of the saves while `failing` is set.
struct StoppedSaves {
    const char* what;
    host::Profile profile;
    /// Whether the player goes on saving in every step, or saves once and then nothing for a while.
    bool savesInEveryStep;
    std::function<bool(support::FileCall call, const std::string& file)> fails;
};

// However the saves stop (a commit that fails, one put off behind a journal that cannot be completed, or none begun
// after one failure), the player is told once the oldest write not yet stored has waited for the spell.
TEST(FailingSaves, SavesThatStopAreToldOnceTheOldestUnstoredWriteHasWaitedTheSpell) {
    using support::FileCall;
    const StoppedSaves cases[] = {
        {"the renames of the record into its place", host::Profile::Simulator, true,
         [](FileCall call, const std::string& file) { return call == FileCall::Rename && file == "progress"; }},
        {"the opens of the folder, for one save", host::Profile::Simulator, false,
         [](FileCall call, const std::string&) { return call == FileCall::OpenToWrite; }},
        {"the opens of the folder, for one save", host::Profile::Phone, false,
         [](FileCall call, const std::string&) { return call == FileCall::OpenToWrite; }},
    };
    for (const StoppedSaves& stopped : cases) {
        SCOPED_TRACE(fmt::format("{} fail on the {}", stopped.what,
                                 stopped.profile == host::Profile::Phone ? "phone" : "simulator"));
        std::atomic<bool> failing = false;
        support::FaultyCalls calls([&](support::FileCall call, const std::filesystem::path& path) {
            return failing && stopped.fails(call, path.filename().string()) ? EACCES : 0;
        });
        StorageRig rig({.profile = stopped.profile, .fileCalls = &calls, .threadless = true});
        int told = 0;
        std::optional<BVTableToDisk> store(std::in_place, rig.core());
        const engine::Subscription telling = store->whenSavesKeepFailing([&told] { ++told; });
        int count = 0;
        const auto play = [&](engine::Milliseconds time) {
            for (int step = 0; step < host::HeadlessHost::stepsIn(time); ++step) {
                if (stopped.savesInEveryStep || step == 0) store->write({{"count", ++count}}, "progress");
                rig.step();
            }
        };
        play(1s);
        failing = true;
        play(BVTableToDisk::kFailingSpell - 100ms);
        EXPECT_EQ(told, 0);
        play(200ms);
        EXPECT_EQ(told, 1);
        play(10s);
        EXPECT_EQ(told, 1);
        failing = false;
        play(1s);
        store.reset();
        EXPECT_EQ(BVTableToDisk(rig.core()).read("progress"), Json({{"count", count}}));
    }
}

}  // namespace
}  // namespace bvkit
