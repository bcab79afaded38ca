#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "drive/ClockRecord.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/Files.hpp"
#include "host/HeadlessHost.hpp"
#include "support/Folders.hpp"
#include "support/Process.hpp"

namespace drive {
namespace {

namespace fs = std::filesystem;
using engine::Seconds;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;

TEST(ClockRecordTest, ARunStartsWhereTheLatestRunInItsFolderLeftTheClock) {
    const support::TemporaryDirectory folder;
    constexpr Seconds kEarliest{1000};
    EXPECT_EQ(ClockRecord(folder.path()).start(kEarliest), kEarliest);
    {
        ClockRecord clock(folder.path());
        clock.keep(Seconds(1500.25));
        // Sent back by `away`: what a run has reached stays the floor.
        clock.keep(Seconds(1200));
    }
    EXPECT_EQ(ClockRecord(folder.path()).start(kEarliest), Seconds(1500.25));
    EXPECT_EQ(ClockRecord(folder.path()).start(Seconds(2000)), Seconds(2000));
}

TEST(ClockRecordTest, ARecordThatCannotBeReadIsNamedUntilAClockIsKeptAgain) {
    const support::TemporaryDirectory folder;
    const fs::path file = folder.path() / ClockRecord::kFilename;
    for (const char* damaged :
         {"", "{\"wallClock\": ", "{\"wallClock\": \"noon\"}", "{\"wallClock\": -5}", "[1e300]"}) {
        engine::replaceFile(file, damaged);
        ClockRecord clock(folder.path());
        try {
            clock.start(Seconds(1000));
            ADD_FAILURE() << damaged << " was read";
        } catch (const engine::Error& error) {
            EXPECT_THAT(error.what(), HasSubstr(file.string() + ": it holds no time")) << damaged;
        }
        clock.keep(Seconds(1100));
        EXPECT_EQ(clock.start(Seconds(1000)), Seconds(1100));
        EXPECT_EQ(ClockRecord(folder.path()).start(Seconds(1000)), Seconds(1100));
    }
    fs::remove(file);
    fs::create_directory(file);
    EXPECT_THROW(ClockRecord(folder.path()).start(Seconds(1000)), engine::Error);
    EXPECT_THROW(ClockRecord(folder.path()).keep(Seconds(1000)), engine::Error);
}

/// The texts of the scene that the last command of `commands` describes, from a run of the driver's program.
std::vector<std::string> shownAfter(const fs::path& data, const std::string& commands,
                                    std::vector<std::string> options = {}) {
    std::vector<std::string> command{support::programDirectory() / "fiestora-drive", "--data", data};
    command.insert(command.end(), options.begin(), options.end());
    support::Process run(command, {.input = commands});
    std::vector<std::string> texts;
    while (const auto line = run.readLine()) {
        const auto answer = engine::parseJson(*line);
        EXPECT_TRUE(answer && answer->value("ok", false)) << *line;
        if (!answer || !answer->contains("nodes")) continue;
        texts.clear();
        for (const engine::Json& node : (*answer)["nodes"]) {
            if (node.contains("text")) texts.push_back(node["text"]);
        }
    }
    EXPECT_EQ(run.wait(), 0) << run.errors();
    return texts;
}

// The game takes a clock that reads earlier than its saves for a cheat, and says so in a popup over the play.
TEST(ClockRecordTest, ASecondRunOfTheDriverInAFolderFindsTheClockAfterTheFirstRunsSaves) {
    const support::TemporaryDirectory scratch;
    const fs::path data = scratch.path() / "party";
    // The guide's pages, then ten taps on the lawn, which bring ten guests.
    std::string first = "wait 7000\n";
    for (int page = 0; page < 6; ++page)
        first += "tap 160 240\nwait 1100\n";
    for (int tap = 0; tap < 10; ++tap)
        first += "tap 160 370\nwait 300\n";
    EXPECT_THAT(shownAfter(data, first + "wait 2000\nscene\n"), Contains("10"));

    // Past the game screen's check of the clock, by a second.
    const std::string later = "wait 9000\nscene\n";
    const auto second = shownAfter(data, later);
    EXPECT_THAT(second, Contains("10"));
    EXPECT_THAT(second, Not(Contains(HasSubstr("time settings"))));

    const std::string before = std::to_string(host::HeadlessHost::kDefaultNow.count());
    EXPECT_THAT(shownAfter(data, later, {"--now", before}), Contains(HasSubstr("time settings")));
}

}  // namespace
}  // namespace drive
