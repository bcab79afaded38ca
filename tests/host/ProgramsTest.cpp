/*
 * Starts the game and its driver as child processes and checks how they end: by exit code, by
 * error output and by what is left in the data folder. The fixture puts one save into a fresh
 * folder, and expectRefusal demands that a refused start leaves it as it was. The lock on the
 * folder is also taken within the test itself, through DataDirectory, to stand for a running game
 * or a file system without locks. The last tests cover starts that succeed.
 */
#include <algorithm>
#include <cerrno>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Error.hpp"
#include "engine/core/Files.hpp"
#include "host/DataDirectory.hpp"
#include "support/Process.hpp"

namespace host {
namespace {

namespace fs = std::filesystem;
using support::Process;
using testing::HasSubstr;
using testing::StartsWith;

class ProgramsTest : public testing::Test {
protected:
    ProgramsTest() {
        fs::create_directory(data);
        engine::replaceFile(save, kSaved);
    }

    /// Starts the command without a display and expects it to refuse.
    void expectRefusal(const std::vector<std::string>& command, int code, const std::string& reason) {
        SCOPED_TRACE(testing::PrintToString(command));
        // SDL_VIDEODRIVER goes too, because a driver named there could do without a display.
        Process program(command, {.environment = {{"DISPLAY", {}}, {"WAYLAND_DISPLAY", {}}, {"SDL_VIDEODRIVER", {}}}});
        EXPECT_EQ(program.wait(), code);
        EXPECT_THAT(program.errors(), HasSubstr(reason));
        // One line break means that the reason stands alone, with no log or usage text around it.
        EXPECT_EQ(std::ranges::count(program.errors(), '\n'), 1) << program.errors();
        // A refused start must neither rewrite the save nor leave another file beside it.
        EXPECT_EQ(engine::readFile(save), kSaved);
        EXPECT_EQ(std::distance(fs::directory_iterator(data), {}), 1);
    }

    static constexpr const char* kSaved = "{ \"guests\": 7 }";
    const std::string game = support::programDirectory() / "fiestora";
    const std::string driver = support::programDirectory() / "fiestora-drive";
    // Members are built in this order and each path uses the one before it, so scratch, data and
    // save must not change places. All are ready when the constructor's body writes the save.
    const support::TemporaryDirectory scratch;
    const fs::path data = scratch.path() / "data";
    const fs::path save = data / "BVSettingsFile.json";
};

// Exit code 2 stands for a wrong command line and 1 for surroundings that don't serve. There is no
// display here either, so the options have to be checked before the window is opened.
TEST_F(ProgramsTest, AWrongOptionEndsWithOneLine) {
    expectRefusal({game, "--data", data, "--loud"}, 2, "--loud");
    expectRefusal({game, "--data", data, "--seed", "1"}, 2, "--seed");
    expectRefusal({game, "--data", data, "--profile", "toaster"}, 2, "toaster");
    expectRefusal({game, "--data", ""}, 2, "--data");
    // In turn: no height, a zero, a negative number, a third number, and a width beyond 32 bits.
    for (const char* size : {"640", "0x960", "640x-1", "640x960x2", "99999999999x960"}) {
        expectRefusal({game, "--data", data, "--size", size}, 2, "WIDTHxHEIGHT");
    }
    expectRefusal({driver}, 2, "--data is required");
    // Common number parsers accept "nan", so it has to be turned away as a time on its own
    // account.
    expectRefusal({driver, "--data", data, "--now", "nan"}, 2, "--now");
}

TEST_F(ProgramsTest, UnusableSurroundingsEndWithOneLine) {
    expectRefusal({game, "--data", data}, 1, "no display");
    // A file stands where a folder is needed. /proc in the next case is a folder, but takes no new
    // files even from root.
    expectRefusal({game, "--data", save / "below-a-file"}, 1, "cannot write to the data directory");
    expectRefusal({game, "--data", "/proc"}, 1, "cannot write to the data directory");
    expectRefusal({driver, "--data", data, "--resources", scratch.path() / "none"}, 1, "resources are missing");

    const fs::path config = scratch.path() / "config.json";
    expectRefusal({game, "--data", data, "--config", config}, 1,
                  "cannot read the settings file " + config.string() + ": No such file or directory");
    expectRefusal({game, "--data", data, "--config", scratch.path()}, 1, ": not a regular file");
    engine::replaceFile(config, "{\"debug\": ");
    expectRefusal({game, "--data", data, "--config", config}, 1, "does not hold a JSON object");

    // The copy has no resources near it, so this fails if the program finds them by a fixed path
    // instead of from its own place.
    const fs::path strayed = scratch.path() / "bin" / "fiestora";
    fs::create_directory(strayed.parent_path());
    fs::copy_file(game, strayed);
    expectRefusal({strayed, "--data", data}, 1, "resources are missing");
}

TEST_F(ProgramsTest, ASecondGameIsRefusedOnlyWhileTheFirstRuns) {
    {
        // Holds the folder until the block ends. expectRefusal still counts a single entry
        // meanwhile, so the lock must not put a file of its own into the folder.
        const DataDirectory first(data);
        expectRefusal({game, "--data", data}, 1, "another game is using");
        expectRefusal({driver, "--data", data}, 1, "another game is using");
    }
    EXPECT_EQ(Process({driver, "--data", data}).wait(), 0);
}

// A folder on a file system that cannot lock (ENOLCK, say) is told as that, and no game plays in it unlocked, where a
// second one could write the same saves at the same time.
TEST_F(ProgramsTest, AFolderThatCannotBeLockedIsRefusedWithItsCause) {
    // Replaces just the lock call. errno has to be set as the real call would, since the message
    // expected below ends with its text.
    struct NoLocks final : engine::FileCalls {
        int lock(int /*descriptor*/, int /*operation*/) override {
            errno = ENOLCK;
            return -1;
        }
    } calls;
    try {
        const DataDirectory held(data, calls);
        ADD_FAILURE() << "the folder was taken unlocked";
    } catch (const engine::Error& error) {
        EXPECT_THAT(error.what(),
                    HasSubstr("cannot lock the data directory " + data.string() + ": No locks available"));
    }
    // Nothing of the refused one holds the folder.
    const DataDirectory held(data);
}

// The driver otherwise insists on --data, but must answer these two without it.
TEST_F(ProgramsTest, HelpAndVersionNeedNothingElse) {
    for (const std::string& program : {game, driver}) {
        Process version({program, "--version"});
        EXPECT_THAT(version.readLine().value(), StartsWith("Fiestora 1."));
        EXPECT_EQ(version.wait(), 0);
        EXPECT_EQ(Process({program, "--help"}).wait(), 0);
    }
}

TEST_F(ProgramsTest, TheDriverAnswersTheSameInEveryRun) {
    const auto transcript = [&](const char* folder) {
        // Each run gets its own folder, so the second can't load what the first saved. As the
        // transcripts must be equal, the folder's path may not appear in them either.
        Process run({driver, "--data", scratch.path() / folder, "--seed", "7", "--size", "720x1600"},
                    {.input = "wait 3000\ntap 160 240\nwait 500\nscene\njournal\nquit\nwait 1\n"});
        std::vector<std::string> lines;
        while (const auto line = run.readLine()) {
            EXPECT_THAT(*line, StartsWith("{\"ok\":true"));
            lines.push_back(*line);
        }
        EXPECT_EQ(run.wait(), 0) << run.errors();
        return lines;
    };
    const auto first = transcript("first");
    // There are seven commands but six answers, because nothing after quit is carried out.
    EXPECT_EQ(first.size(), 6);
    EXPECT_EQ(transcript("second"), first);
}

}  // namespace
}  // namespace host
