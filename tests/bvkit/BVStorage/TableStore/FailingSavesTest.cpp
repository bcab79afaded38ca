#include <optional>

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

}  // namespace
}  // namespace bvkit
