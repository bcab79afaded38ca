// A time travel is stored with its step: a copy of the folder taken, or a kill made, just after it relaunches into the
// travelled game, and saves that fail from any file call on after it either keep it or tell the player before they
// can leave.
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "MenuPlay.hpp"
#include "Possessions.hpp"
#include "engine/core/Files.hpp"
#include "support/DiskFaults.hpp"
#include "support/FaultyCalls.hpp"
#include "support/JournalLines.hpp"

namespace play {
namespace {

namespace fs = std::filesystem;
using host::Profile;

/// Time Machine owned, a trillion guests and five tokens.
const support::SavedParty kReadyToTravel{.partyModels = 16, .guests = 1e12, .timeTokens = 5};

std::string_view nameOf(Profile profile) {
    return profile == Profile::Phone ? "phone" : "simulator";
}

double travels(MenuPlay& play) {
    return play.settings().readNumber(game::keys::kUniverseRecreatedCount, 0);
}

/// Confirms the travel, and steps until its step, the one that resets the party under the ending, has run. `before`
/// hears each step before it runs.
void travel(
    MenuPlay& play, const std::function<void()>& before = [] {}) {
    play->tapText("LET'S!");
    while (travels(play) == 0) {
        ASSERT_LT(play->runtime().loop().now(), 60s) << "the travel never came";
        before();
        play->step();
    }
}

/// The game on the saves in `data`, with the time-travel popup open.
void openTheTimeMachine(MenuPlay& play) {
    play->wait(1s);
    play->tapFrame("bt_timetravel_notpressed");
    play->wait(1s);
}

/// What a launch on a copy of the folder, as it stands now, holds.
Possessions launchOnACopy(Profile profile, const fs::path& data) {
    const support::TemporaryDirectory copy;
    fs::copy(data, copy.path(), fs::copy_options::recursive);
    return launchAndLook({.profile = profile, .data = copy.path()});
}

TEST(TimeTravelSaves, ACopyOrAKillJustAfterTheTravelRelaunchesIntoTheTravelledGame) {
    for (const Profile profile : {Profile::Simulator, Profile::Phone}) {
        SCOPED_TRACE(nameOf(profile));
        const support::TemporaryDirectory data;
        MenuPlay play(kReadyToTravel, {.profile = profile, .data = data.path()});
        openTheTimeMachine(play);
        const Possessions before = Possessions::in(play);
        travel(play);
        const Possessions after = Possessions::in(play);
        ASSERT_EQ(after.travels, 1);
        ASSERT_GT(after.timeTokens, before.timeTokens);
        // From the step after the travel's, whose commit has ended by then, to well after the ending.
        int stepped = 0;
        for (const int step : {1, 2, 3, 5, 10, 30, 60, 180, 300}) {
            for (; stepped < step; ++stepped)
                play->step();
            const Possessions found = launchOnACopy(profile, data.path());
            EXPECT_TRUE(isLike(found, after))
                << "a copy " << step << " steps after the travel: " << found << "\nafter the travel: " << after;
        }

        play.crashAndRestart();
        play->wait(500ms);
        EXPECT_TRUE(isLike(Possessions::in(play), after)) << Possessions::in(play);
    }
}

/// Counts the file calls on the data folder and fails each from the nth on, with `error`. The test store's file stands
/// for another program, and the resources are not the saves.
struct FailingFrom {
    fs::path folder;
    int error = EIO;
    int from = 0;
    std::atomic<int> calls = 0;

    support::FaultyCalls::Rule rule() {
        return [this](support::FileCall /*call*/, const fs::path& path) {
            if (support::isTestStoreFile(path) || !path.string().starts_with(folder.string())) return 0;
            const int call = ++calls;
            return from > 0 && call >= from ? error : 0;
        };
    }
};

/// The text of each file: launches on folders that hold the same show the same.
std::map<std::string, std::string> filesIn(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files[fs::relative(entry.path(), folder).string()] = engine::readFile(entry.path()).value_or("");
        }
    }
    return files;
}

struct Leaving {
    Possessions after;
    bool told = false;
    /// Of the file calls made from the confirmation on: the last before the travel's step, the last of the step after
    /// it, by whose end the travel's commit has ended, and the last of the leaving.
    int beforeTheTravel = 0;
    int travelCommitted = 0;
    int calls = 0;
};

/// Travels, and leaves shortly after, with every file call from the nth after the confirmation on failing; none fails
/// for 0.
Leaving travelAndLeave(Profile profile, const fs::path& data, int error, int failFrom) {
    {
        support::TestHost host({.profile = profile, .data = data});
        support::saved(kReadyToTravel)(host);
    }
    FailingFrom failing{.folder = data, .error = error};
    support::FaultyCalls calls(failing.rule());
    MenuPlay play(std::nullopt, {.profile = profile, .data = data, .fileCalls = &calls, .threadless = true});
    openTheTimeMachine(play);
    failing.calls = 0;
    failing.from = failFrom;
    Leaving leaving;
    travel(play, [&] { leaving.beforeTheTravel = failing.calls; });
    play->step();
    leaving.travelCommitted = failing.calls;
    play->wait(250ms);
    leaving.after = Possessions::in(play);
    leaving.told = !support::journalLines(play->journal(), "alert", {"title"}).empty();
    play->runtime().exit();
    leaving.calls = failing.calls;
    return leaving;
}

using Sweep = std::tuple<Profile, int>;

class TimeTravelFailingSaves : public testing::TestWithParam<Sweep> {};

TEST_P(TimeTravelFailingSaves, FromAnyCallOnKeepTheTravelOrTellThePlayerBeforeTheyLeave) {
    const auto [profile, error] = GetParam();
    Leaving clean;
    {
        const support::TemporaryDirectory data;
        clean = travelAndLeave(profile, data.path(), error, 0);
        ASSERT_EQ(launchAndLook({.profile = profile, .data = data.path()}).travels, 1)
            << "the travel is stored when nothing fails";
    }
    // From the travel's own step on: a failure that begins earlier fails that step all the same. Unless soaking, every
    // third call of the travel's commit and every ninth of the rest.
    const int total = clean.calls;
    const int stride = std::getenv("FIESTORA_SOAK") != nullptr ? 1 : 3;
    std::map<std::map<std::string, std::string>, Possessions> launched;
    std::vector<std::string> untold;
    int tried = 0;
    for (int from = clean.beforeTheTravel + 1; from <= total;
         from += from <= clean.travelCommitted ? stride : 3 * stride, ++tried) {
        const support::TemporaryDirectory data;
        const Leaving leaving = travelAndLeave(profile, data.path(), error, from);
        const auto [known, unseen] = launched.try_emplace(filesIn(data.path()));
        if (unseen) known->second = launchAndLook({.profile = profile, .data = data.path()});
        const Possessions& found = known->second;
        if (isLike(found, leaving.after)) continue;
        const std::string moment =
            fmt::format("failing from call {} of {}: found {}", from, total, (std::ostringstream() << found).str());
        EXPECT_EQ(found.travels, 0) << moment << ", half of the travel";
        EXPECT_EQ(found.partyUnits, kReadyToTravel.partyModels) << moment << ", half of the travel";
        EXPECT_EQ(found.timeTokens, kReadyToTravel.timeTokens) << moment << ", half of the travel";
        if (!leaving.told) untold.push_back(moment);
    }
    EXPECT_TRUE(untold.empty()) << "the game before the travel, and the player not told, in " << untold.size() << " of "
                                << tried << " sweeps; the first " << untold.front();
}

INSTANTIATE_TEST_SUITE_P(ProfilesAndErrors, TimeTravelFailingSaves,
                         testing::Combine(testing::Values(Profile::Simulator, Profile::Phone),
                                          testing::Values(EIO, ENOSPC)),
                         [](const testing::TestParamInfo<Sweep>& sweep) {
                             return fmt::format("{}_{}",
                                                std::get<0>(sweep.param) == Profile::Phone ? "Phone" : "Simulator",
                                                std::get<1>(sweep.param) == EIO ? "EIO" : "ENOSPC");
                         });

}  // namespace
}  // namespace play
