// After a power cut at any moment of an operation, the next launch has the operation whole or not at all, and has it
// for certain once it was reported stored: a suspend's save, a time travel, a purchase that the store has been told is
// finished. The simulator's saves are files; the phone's are rows of two databases, whose commits SQLite writes and
// syncs, and which a cut never leaves malformed.
#include <set>
#include <tuple>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "MenuPlay.hpp"
#include "Possessions.hpp"
#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVLibrary.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToDisk.hpp"
#include "host/StandIns/DialogStandIn.hpp"
#include "host/StandIns/StoreStandIn.hpp"
#include "support/PowerCuts.hpp"
#include "support/SqliteFileCalls.hpp"
#include "support/Tapping.hpp"

namespace play {
namespace {

namespace fs = std::filesystem;
using namespace game;
using support::DiskModel;

/// Of the test store, which is another machine: what it knows outlives the cut as it stands.
constexpr std::string_view kStoreFile = "TestStore.json";

struct Operation {
    support::SavedParty party;
    /// The touches up to the operation.
    std::function<void(MenuPlay&)> prepare;
    std::function<void(MenuPlay&)> act;
    engine::Milliseconds length;
    /// Whether the game has reported the operation stored, once its step's commit has ended.
    std::function<bool(MenuPlay&, const Possessions& before)> reported;
};

using Cut = support::ProfileOnDisk;

support::TestOptions on(host::Profile profile, const fs::path& data, engine::FileCalls* calls = nullptr) {
    return {.profile = profile, .data = data, .fileCalls = calls, .threadless = calls != nullptr};
}

/// What the store gives of every record once it has completed what it finds unfinished: launches that find the same
/// start from the same saves. Files left beside their places are never read.
std::map<std::string, std::string> recovered(host::Profile profile, const fs::path& data) {
    {
        support::TestHost host(on(profile, data));
        bvkit::BVCore core(host.runtime());
        bvkit::BVTableToDisk(core).read("BVSettingsFile.json");
    }
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        if (!name.ends_with("-new")) files[name] = engine::readFile(entry.path()).value_or("");
    }
    return files;
}

class PowerCutMidOperation : public testing::TestWithParam<Cut> {
protected:
    void cutAtEachMoment(const Operation& operation) {
        const auto [profile, model] = GetParam();
        const support::TemporaryDirectory data;
        {
            support::TestHost host(on(profile, data.path()));
            support::saved(operation.party)(host);
        }
        support::PowerCuts cuts(data.path(), {std::string(kStoreFile)});
        Possessions before;
        Possessions after;
        std::optional<std::size_t> reportedAt;
        {
            MenuPlay play(std::nullopt, on(profile, data.path(), &cuts));
            operation.prepare(play);
            play.game().library().tableToDisk().commit();
            before = Possessions::in(play);
            operation.act(play);
            for (int steps = support::TestHost::stepsIn(operation.length); steps > 0; --steps) {
                play->step();
                play.game().library().tableToDisk().commit();
                if (!reportedAt && operation.reported(play, before)) reportedAt = cuts.calls();
            }
            after = Possessions::in(play);
        }
        ASSERT_TRUE(reportedAt) << "the operation was never reported stored";
        ASSERT_FALSE(isLike(after, before)) << "the operation changes nothing: " << after;
        const std::vector<support::CrashState> states = cuts.states(model);
        std::set<std::map<std::string, std::string>> launched;
        // Where the states were recorded: a database's journal names the journal of the commit over both of them by its
        // whole path.
        const fs::path& cut = data.path();
        for (const support::CrashState& state : states) {
            const std::string moment =
                fmt::format("cut after {} of {} calls, the last \"{}\"; reported stored after {}\n", state.calls,
                            cuts.calls(), state.lastCall, *reportedAt);
            state.applyTo(cut);
            // The game would rebuild a malformed database, with what it still gives.
            EXPECT_THAT(support::malformedDatabases(cut), testing::IsEmpty()) << moment;
            if (!launched.insert(recovered(profile, cut)).second) continue;
            const Possessions found = launchAndLook(on(profile, cut));
            const bool stored = state.calls >= *reportedAt;
            EXPECT_TRUE(isLike(found, after) || (!stored && isLike(found, before)))
                << moment << " found " << found << "\nbefore " << before << "\n after " << after;
        }
        RecordProperty("launches", fmt::format("{} of {} states", launched.size(), states.size()));
    }
};

TEST_P(PowerCutMidOperation, ASuspendKeepsWhatThePlayerHadThen) {
    cutAtEachMoment({.party = {.partyModels = 2, .guests = 1000},
                     .prepare = [](MenuPlay& play) { play->wait(1s); },
                     .act =
                         [](MenuPlay& play) {
                             for (int tap = 0; tap < 40; ++tap) {
                                 play->tap(support::kLawn);
                                 play->wait(100ms);
                             }
                             play->runtime().suspend();
                         },
                     .length = 100ms,
                     .reported = [](MenuPlay& /*play*/, const Possessions& /*before*/) { return true; }});
}

TEST_P(PowerCutMidOperation, ATimeTravelIsKeptWholeAndOnceFinishedForGood) {
    cutAtEachMoment(
        {.party = {.partyModels = 16, .guests = 1e12, .timeTokens = 5},
         .prepare =
             [](MenuPlay& play) {
                 play->tapFrame("bt_timetravel_notpressed");
                 play->wait(1s);
             },
         .act = [](MenuPlay& play) { play->tapText("LET'S!"); },
         .length = 8s,
         .reported = [](MenuPlay& play,
                        const Possessions& before) { return Possessions::in(play).travels > before.travels; }});
}

TEST_P(PowerCutMidOperation, APurchaseFinishedAtTheStoreIsGrantedOnce) {
    cutAtEachMoment({.party = {.guests = 1000},
                     .prepare =
                         [](MenuPlay& play) {
                             play.open(Menu::Store);
                             play.scrollTo("10 Diamonds");
                             play.tapInRow("10 Diamonds", "bt_buywmoney_notpressed");
                             play.waitForText("no money is charged");
                         },
                     .act = [](MenuPlay& play) { play->dialogs().answer(1); },
                     .length = 1s,
                     .reported =
                         [](MenuPlay& play, const Possessions& /*before*/) {
                             return testStore(play).sales() > 0 && testStore(play).unfinished().empty();
                         }});
}

INSTANTIATE_TEST_SUITE_P(Models, PowerCutMidOperation,
                         testing::Combine(testing::Values(host::Profile::Simulator, host::Profile::Phone),
                                          testing::ValuesIn(support::kDiskModels)),
                         [](const testing::TestParamInfo<Cut>& cut) { return support::nameOf(cut.param); });

}  // namespace
}  // namespace play
