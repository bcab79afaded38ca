// A disk may lose one sector of what it was told since a file's last sync, when the power goes during that sync, while
// all the rest lands: a journal's header that counts its pages lands, and a sector of one of those pages reads back as
// the disk held it before, zeros in a new part of the file. The pages that a database's journal keeps are checked
// only at every 200th byte, and the free space of a page is zeros: a page with such a hole can pass, and be played
// back over the database at the next launch. The table store's databases sync their journal's pages before the header
// that counts them, so no cut leaves one malformed, nor a step lost or split.
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../StorageRig.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToDisk.hpp"
#include "support/Folders.hpp"
#include "support/PowerCuts.hpp"
#include "support/SqliteFileCalls.hpp"

namespace bvkit {
namespace {

// The player's first purchase: the credits are there already, the party and the shop's grants are stored for the first
// time, and the metadata names them anew. The second grants one more pack.
const std::vector<std::string> kRecords{"BVCreditsFile.json", "BVProductsFile.json", "BVShopGranted.json"};
/// The step of each record that a launch may find: before the purchase, after it, after the second.
const std::vector<std::vector<int>> kWhole{{0, -1, -1}, {1, 1, 1}, {2, 2, 2}};

support::TestOptions on(host::Profile profile, const std::filesystem::path& data, engine::FileCalls* calls = nullptr) {
    return {.profile = profile, .data = data, .fileCalls = calls, .threadless = calls != nullptr};
}

class LostSectorPowerCut : public testing::TestWithParam<host::Profile> {};

TEST_P(LostSectorPowerCut, LeavesNoDatabaseMalformedAndEveryStepReportedStoredWhole) {
    const host::Profile profile = GetParam();
    const support::TemporaryDirectory data;
    {
        StorageRig rig(on(profile, data.path()));
        BVTableToDisk store(rig.core());
        store.write({{"step", 0}}, kRecords.front());
    }
    support::PowerCuts cuts(data.path());
    std::vector<std::size_t> reportedAt;
    {
        StorageRig rig(on(profile, data.path(), &cuts));
        BVTableToDisk store(rig.core());
        for (int step = 1; step < static_cast<int>(kWhole.size()); ++step) {
            for (const std::string& name : kRecords) {
                store.write({{"step", step}}, name);
            }
            store.whenStored([&] { reportedAt.push_back(cuts.calls()); });
            rig.step();
            rig.step();
        }
        ASSERT_EQ(reportedAt.size(), kWhole.size() - 1);
    }
    const std::vector<support::CrashState> states = cuts.states(support::DiskModel::LostSectors);
    RecordProperty("states", static_cast<int>(states.size()));
    for (const support::CrashState& state : states) {
        const auto reported = std::ranges::count_if(reportedAt, [&](std::size_t at) { return at <= state.calls; });
        SCOPED_TRACE(fmt::format("cut after {} calls, the last \"{}\", with step {} reported stored", state.calls,
                                 state.lastCall, reported));
        state.applyTo(data.path());
        EXPECT_THAT(support::malformedDatabases(data.path()), testing::IsEmpty());
        const std::vector<int> found = stepsFound(profile, data.path(), kRecords);
        EXPECT_THAT(kWhole, testing::Contains(found)) << "a step split: " << fmt::format("{}", fmt::join(found, ", "));
        EXPECT_GE(found.front(), reported);
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, LostSectorPowerCut, testing::Values(host::Profile::Simulator, host::Profile::Phone),
                         [](const auto& profile) {
                             return profile.param == host::Profile::Phone ? "Phone" : "Simulator";
                         });

}  // namespace
}  // namespace bvkit
