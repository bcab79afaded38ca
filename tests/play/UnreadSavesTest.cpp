// Saves that the game cannot read at its launch are never written over by the game that it starts instead.
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "MenuPlay.hpp"
#include "bvkit/BVEconomy/BVCredits.hpp"
#include "bvkit/BVLibrary.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToDB.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToDisk.hpp"
#include "bvkit/BVStorage/TableStore/LaunchRetries.hpp"
#include "bvkit/BVStorage/TableStore/TableBackend.hpp"
#include "bvkit/ExternalLibraries/Sqlite.hpp"
#include "engine/core/Files.hpp"
#include "game/Managers/Economy.hpp"
#include "game/StartUp/Fiestora.hpp"
#include "host/StandIns/DialogStandIn.hpp"
#include "support/DiskFaults.hpp"
#include "support/FaultyCalls.hpp"
#include "support/FileSizeLimit.hpp"
#include "support/Folders.hpp"
#include "support/JournalLines.hpp"
#include "support/LockWaits.hpp"
#include "support/Playthrough.hpp"
#include "support/Saves.hpp"
#include "support/Tapping.hpp"

namespace play {
namespace {

namespace fs = std::filesystem;
using host::Profile;
using namespace std::chrono_literals;

const std::string kLockedOut =
    "Saved game unavailable|Your saved game can't be read right now. What you play until you start the game again "
    "won't be saved.";
const std::string kSetAside =
    "Saved game damaged|Part of your saved game was damaged and couldn't be read. The game goes on from what could be "
    "read, and keeps a copy of the damaged part beside your saves.";

const support::SavedParty kLooseParty{.partyModels = 3, .guests = 5000, .diamonds = 100};

double diamonds(support::Playthrough& play) {
    return play.game().economy().credits.getCredits(game::kCreditHardCurrency);
}

int partyUnits(support::Playthrough& play) {
    return play.game().economy().party.getPurchasedUpgradesCount();
}

// The saves are still loose files from before the database, and the disk is full at the launch: neither database can
// be made, so the game starts afresh. Room comes back before the player leaves.
TEST(UnreadSaves, AFreshGameOnAFullDiskNeverBuriesASaveKeptInLooseFiles) {
    for (const bool quits : {true, false}) {
        SCOPED_TRACE(quits ? "the player quits" : "the player suspends the game, which is killed");
        std::optional<support::FileSizeLimit> full;
        support::Playthrough::Prepare loose = support::savedAsLooseFiles(kLooseParty);
        bool launched = false;
        support::Playthrough play({.profile = Profile::Phone}, [&](support::TestHost& host) {
            loose(host);
            if (!std::exchange(launched, true)) full.emplace(0);
        });
        play->wait(3s);
        ASSERT_EQ(diamonds(play), 0) << "the game is to start afresh";
        play->tap(support::kLawn);
        play->wait(1s);
        full.reset();
        play->wait(1s);
        if (quits) {
            play.restart();
        } else {
            play->runtime().suspend();
            play.crashAndRestart();
        }
        play->wait(3s);
        EXPECT_EQ(diamonds(play), 100);
        EXPECT_EQ(partyUnits(play), 3);
        play->runtime().suspend();
        play.restart();
        EXPECT_EQ(diamonds(play), 100);
    }
}

std::vector<std::string> alerts(support::Playthrough& play) {
    return support::journalLines(play->journal(), "alert", {"title", "message"});
}

/// The text of each row of the database.
std::map<std::string, std::string> rows(const std::filesystem::path& database) {
    std::map<std::string, std::string> all;
    bvkit::SqliteConnection connection(database);
    bvkit::SqliteStatement statement = connection.query("SELECT file, content FROM tabletodb");
    while (const auto row = statement.next()) {
        all[bvkit::textIn(*row, "file").value()] = bvkit::textIn(*row, "content").value_or("");
    }
    return all;
}

// Another program (a backup, say) holds the saves' database from the launch on: for a moment, or for longer than the
// launch may wait.
TEST(UnreadSaves, ALockOnTheSavesAtTheLaunchIsWaitedForAndOneThatStaysIsToldOnceAndWritesNothing) {
    const support::TemporaryDirectory saves;
    {
        support::Playthrough play({.profile = Profile::Phone, .data = saves.path()}, support::saved(kLooseParty));
        play->wait(1s);
    }
    const std::filesystem::path database = saves.path() / bvkit::BVTableToDB::kDatabaseName;
    for (const engine::Milliseconds held : {350ms, 2500ms}) {
        SCOPED_TRACE(held.count());
        const bool readable = held < bvkit::kLaunchRetryTime;
        const auto before = rows(database);
        support::LockWaits calls;
        std::optional<bvkit::SqliteConnection> holder(std::in_place, database);
        holder->execute("BEGIN EXCLUSIVE");
        calls.onWait = [&](std::chrono::milliseconds waited) {
            if (waited >= held) holder.reset();
        };
        const support::TestOptions options{.profile = Profile::Phone, .data = saves.path(), .fileCalls = &calls};
        {
            support::Playthrough play(options);
            EXPECT_EQ(diamonds(play), readable ? 100 : 0);
            EXPECT_EQ(partyUnits(play), readable ? 3 : 0);
            EXPECT_LE(calls.waited(), bvkit::kLaunchRetryTime);
            play->wait(3s);
            EXPECT_EQ(alerts(play), readable ? std::vector<std::string>{} : std::vector{kLockedOut});
            if (!readable) play->dialogs().answer(1);
            // The lock goes while the player plays on: what they play from nothing is not stored over the saves.
            holder.reset();
            play->tap(support::kLawn);
            play->wait(3s);
            play->runtime().suspend();
            play->wait(1s);
            EXPECT_EQ(alerts(play).size(), readable ? 0U : 1U);
        }
        if (!readable) {
            EXPECT_EQ(rows(database), before);
        }
        support::Playthrough play(options);
        play->wait(3s);
        EXPECT_EQ(diamonds(play), 100);
        EXPECT_EQ(partyUnits(play), 3);
        EXPECT_THAT(alerts(play), testing::IsEmpty());
    }
}

/// What a launch on those saves starts with.
struct Holdings {
    double diamonds = 0;
    int partyUnits = 0;

    bool operator==(const Holdings&) const = default;
    friend void PrintTo(const Holdings& held, std::ostream* out) {
        *out << held.diamonds << " diamonds and " << held.partyUnits << " party units";
    }
};

Holdings holdings(support::Playthrough& play) {
    return {diamonds(play), partyUnits(play)};
}

const support::SavedParty kBuyer{.partyModels = 1, .diamonds = 100};

/// A call after which the game dies: every call that would change a file after it fails.
using Death = std::function<bool(support::FileCall call, const fs::path& path)>;

/// Once the simulator's journal of a step is in place.
const Death kOnceTheJournalIsInPlace = [](support::FileCall call, const fs::path& path) {
    return call == support::FileCall::Rename && path.filename() == "BVTableToDiskJournal.json";
};

/// Buys a party unit for diamonds, on the simulator, whose saves are files, unless said; dies after the call that
/// `death` names.
void buyAUnit(const fs::path& data, const Death& death = {}, Profile profile = Profile::Simulator) {
    bool dead = false;
    bool armed = false;
    support::FaultyCalls calls([&](support::FileCall call, const fs::path& path) {
        if (dead) return EIO;
        dead = armed && death(call, path);
        return 0;
    });
    const support::TestOptions options{.profile = profile, .data = data, .fileCalls = &calls, .threadless = true};
    {
        MenuPlay play(kBuyer, options);
        play.open(Menu::Party);
        play.game().library().tableToDisk().commit();
        armed = static_cast<bool>(death);
        play.tapInRow("Disco Ball", kDiamondsButton);
        play->wait(1s);
    }
    EXPECT_EQ(dead, static_cast<bool>(death));
}

/// Launches on a disk that fails until `back`, waited for as a lock: the launch shows `shown`, or a new game and says
/// that the saves cannot be read. The disk comes back while the player plays on what the game started with, and
/// leaves.
void playOnAFailingDisk(const support::TestOptions& options, std::atomic<bool>& back, const Holdings& shown) {
    support::Playthrough play(options);
    const bool readable = shown != Holdings{};
    EXPECT_EQ(holdings(play), shown);
    EXPECT_LE(dynamic_cast<support::FaultyCalls&>(*options.fileCalls).waited(), bvkit::kLaunchRetryTime);
    play->wait(3s);
    EXPECT_EQ(alerts(play), readable ? std::vector<std::string>{} : std::vector{kLockedOut});
    if (!readable) play->dialogs().answer(1);
    back = true;
    play->tap(support::kLawn);
    play->wait(3s);
    play->runtime().suspend();
    play->wait(1s);
    EXPECT_EQ(alerts(play).size(), readable ? 0U : 1U);
}

// A step that buys a party unit for diamonds is killed with its journal in place. At the next launch the disk fails
// the journal's folder syncs, or its renames, or looking for the journal, or reading it and moving it aside, for a
// while: the launch waits for it as for a lock; one that stays is told as a lock is, and nothing that is played
// meanwhile is stored over the step. The launch that completes the journal has all of the step.
struct Failing {
    const char* what;
    std::function<bool(support::FileCall call, const std::string& file)> fails;
};

const Failing kFailings[] = {
    {"the folder syncs",
     [](support::FileCall call, const std::string&) { return call == support::FileCall::SyncFolder; }},
    {"the renames", [](support::FileCall call, const std::string&) { return call == support::FileCall::Rename; }},
    {"the journal's status checks and opens",
     [](support::FileCall call, const std::string& file) {
         return (call == support::FileCall::Status || call == support::FileCall::Open ||
                 call == support::FileCall::OpenToWrite) &&
                file == "BVTableToDiskJournal.json";
     }},
    {"the journal's reads and moves",
     [](support::FileCall call, const std::string& file) {
         return (call == support::FileCall::Read && file == "BVTableToDiskJournal.json") ||
                (call == support::FileCall::Rename && file == "BVTableToDiskJournal.json.bad");
     }},
};

TEST(UnreadSaves, AJournalThatCannotBeCompletedAtTheLaunchIsWaitedForAndItsStepIsNeverSplit) {
    const support::TemporaryDirectory folder;
    buyAUnit(folder.path() / "bought");
    const Holdings bought = [&] {
        support::Playthrough play({.profile = Profile::Simulator, .data = folder.path() / "bought"});
        return holdings(play);
    }();
    ASSERT_EQ(bought.partyUnits, 2);
    ASSERT_LT(bought.diamonds, 100);
    const fs::path killed = folder.path() / "killed";
    buyAUnit(killed, kOnceTheJournalIsInPlace);
    ASSERT_TRUE(fs::exists(killed / "BVTableToDiskJournal.json"));
    int run = 0;
    for (const Profile profile : {Profile::Simulator, Profile::Phone}) {
        for (const Failing& failing : kFailings) {
            for (const engine::Milliseconds held : {500ms, 3000ms}) {
                SCOPED_TRACE(fmt::format("{} fail for {} ms on the {}", failing.what, held.count(),
                                         profile == Profile::Phone ? "phone" : "simulator"));
                const fs::path saves = folder.path() / std::to_string(++run);
                fs::copy(killed, saves);
                const bool readable = held < bvkit::kLaunchRetryTime;
                std::atomic<bool> back = false;
                support::FaultyCalls disk([&](support::FileCall call, const fs::path& path) {
                    return failing.fails(call, path.filename().string()) && !back ? EIO : 0;
                });
                disk.onWait = [&](std::chrono::milliseconds waited) {
                    if (waited >= held) back = true;
                };
                playOnAFailingDisk({.profile = profile, .data = saves, .fileCalls = &disk}, back,
                                   readable ? bought : Holdings{});
                support::Playthrough play({.profile = profile, .data = saves});
                play->wait(1s);
                EXPECT_EQ(holdings(play), bought);
                EXPECT_THAT(alerts(play), testing::IsEmpty());
            }
        }
    }
}

/// A copy of `sound` for the profile, where a killed step left its journal, which names the credits, and beside them
/// a file that does not decode; with what a launch held before.
struct GarbledStep {
    fs::path saves;
    Holdings before;
};

GarbledStep garbledStep(Profile profile, const fs::path& sound) {
    const std::string credits(bvkit::BVCredits::kFileName);
    GarbledStep step{.saves = sound.parent_path() / (profile == Profile::Phone ? "phone" : "simulator")};
    fs::copy(sound, step.saves);
    {
        support::Playthrough play({.profile = profile, .data = step.saves});
        step.before = holdings(play);
    }
    engine::replaceFile(step.saves / "BVTableToDiskJournal.json",
                        engine::Json{{"module", "bvkit.BVTableToFile"}, {"records", {credits}}}.dump());
    engine::replaceFile(step.saves / (credits + "-new"), std::string(40, '\x7f'));
    return step;
}

/// Runs `check` on either profile, each in saves of its own that a unit was bought in, then a killed step left its
/// journal and a staged file that does not decode.
void onEachGarbledStep(const std::function<void(Profile, const GarbledStep&)>& check) {
    const support::TemporaryDirectory folder;
    const fs::path sound = folder.path() / "sound";
    buyAUnit(sound);
    for (const Profile profile : {Profile::Simulator, Profile::Phone}) {
        SCOPED_TRACE(profile == Profile::Phone ? "phone" : "simulator");
        check(profile, garbledStep(profile, sound));
    }
}

// A killed step left its journal and, beside the credits, a file that does not decode; every name that a kept copy of
// the credits could take is a folder with something in it, so the file cannot be moved aside. It holds nothing of the
// record: the launch starts from the saves as they were, says so once, and what is played from there is saved.
TEST(UnreadSaves, AStagedFileThatCanNeitherBeReadNorMovedAsideStopsNoSave) {
    const std::string credits(bvkit::BVCredits::kFileName);
    onEachGarbledStep([&](Profile profile, const GarbledStep& step) {
        const auto& [saves, bought] = step;
        const support::TestOptions options{.profile = profile, .data = saves};
        for (int generation = 1; generation <= bvkit::kKeptCopies; ++generation) {
            fs::create_directories(saves / bvkit::keptCopyName(credits, generation) / "inside");
        }
        {
            MenuPlay play(std::nullopt, options);
            EXPECT_EQ(holdings(play), bought);
            EXPECT_THAT(alerts(play), testing::IsEmpty());
            EXPECT_THAT(support::errorHits(play->journal()),
                        testing::Contains(fmt::format("BVTableToDisk: '{}-new' is not the record that "
                                                      "'BVTableToDiskJournal.json' names; it could not be moved aside "
                                                      "and was removed",
                                                      credits)));
            play.open(Menu::Party);
            play.tapInRow("Disco Ball", kDiamondsButton);
            play->wait(1s);
        }
        support::Playthrough play(options);
        EXPECT_EQ(holdings(play).partyUnits, bought.partyUnits + 1);
        EXPECT_FALSE(fs::exists(saves / "BVTableToDiskJournal.json"));
    });
}

// The same file beside the credits, on a disk that fails both its move aside and its removal: until it is out of the
// way no save of the credits could go on, so the player is told once, as for a lock, and the records stay as they were.
TEST(UnreadSaves, AStagedFileThatCanNeitherBeMovedAsideNorRemovedIsToldOnce) {
    const std::string credits(bvkit::BVCredits::kFileName);
    onEachGarbledStep([&](Profile profile, const GarbledStep& step) {
        const auto& [saves, bought] = step;
        support::FaultyCalls stuck([&](support::FileCall call, const fs::path& path) {
            const bool moved = call == support::FileCall::Rename && path.filename() == credits + ".bad";
            const bool removed = call == support::FileCall::Remove && path.filename() == credits + "-new";
            return moved || removed ? EIO : 0;
        });
        {
            support::Playthrough play({.profile = profile, .data = saves, .fileCalls = &stuck});
            EXPECT_EQ(holdings(play), Holdings{});
            play->wait(3s);
            EXPECT_EQ(alerts(play), std::vector{kLockedOut});
            play->dialogs().answer(1);
            play->tap(support::kLawn);
            play->wait(3s);
            EXPECT_EQ(alerts(play).size(), 1U);
        }
        support::Playthrough play({.profile = profile, .data = saves});
        EXPECT_EQ(holdings(play), bought);
        EXPECT_FALSE(fs::exists(saves / "BVTableToDiskJournal.json"));
    });
}

/// How a launch's call on the saves fails: once, or from then on until the launch is over.
struct LaunchFault {
    int error;
    bool lasting;
};

/// Saves of `kLooseParty` as the profile keeps them, and the number of file calls that a launch makes on them.
struct SoundSaves {
    support::TemporaryDirectory folder;
    int launchCalls = 0;
};

/// Fails the calls of a launch on the files of `saves`, numbered from 1, by `fails`; not the test store's own file,
/// which stands for another program.
support::FaultyCalls failingLaunch(const fs::path& saves, bool& launching, int& calls,
                                   std::function<int(int call)> fails) {
    return support::FaultyCalls(
        [&saves, &launching, &calls, fails = std::move(fails)](support::FileCall, const fs::path& path) {
            if (!launching || (path != saves && path.parent_path() != saves) || support::isTestStoreFile(path))
                return 0;
            return fails(++calls);
        });
}

void saveTheParty(Profile profile, SoundSaves& sound) {
    {
        support::Playthrough play({.profile = profile, .data = sound.folder.path()}, support::saved(kLooseParty));
        play->wait(1s);
    }
    const support::TemporaryDirectory copy;
    fs::copy(sound.folder.path(), copy.path(), fs::copy_options::recursive);
    bool launching = true;
    support::FaultyCalls counting = failingLaunch(copy.path(), launching, sound.launchCalls, [](int) { return 0; });
    support::Playthrough play({.profile = profile, .data = copy.path(), .fileCalls = &counting});
}

// Each call of the launch on the saves fails in turn (every one in a soak, a share of them otherwise), with an I/O
// error or a full disk, once or until the launch is over, SQLite's calls too: the game starts from the saves, or tells
// the player once that it cannot read them and never writes what they play then over them, or that it set aside what
// it took for damage and goes on from what it read. It never starts a new game untold.
TEST(UnreadSavesSoak, ACallOfTheLaunchThatFailsShowsTheSavesOrIsToldOnce) {
    const int stride = std::getenv("FIESTORA_SOAK") != nullptr ? 1 : 13;
    const Holdings saved{.diamonds = kLooseParty.diamonds, .partyUnits = kLooseParty.partyModels};
    for (const Profile profile : {Profile::Simulator, Profile::Phone}) {
        SoundSaves sound;
        saveTheParty(profile, sound);
        ASSERT_GT(sound.launchCalls, 10);
        int told = 0;
        for (const LaunchFault fault :
             {LaunchFault{EIO, false}, LaunchFault{ENOSPC, true}, LaunchFault{EIO, true}, LaunchFault{ENOSPC, false}}) {
            for (int failing = 1; failing <= sound.launchCalls; failing += stride) {
                SCOPED_TRACE(fmt::format("call {} of {} fails with {}{} on the {}", failing, sound.launchCalls,
                                         fault.error == EIO ? "EIO" : "ENOSPC", fault.lasting ? " from then on" : "",
                                         profile == Profile::Phone ? "phone" : "simulator"));
                const support::TemporaryDirectory saves;
                fs::copy(sound.folder.path(), saves.path(), fs::copy_options::recursive);
                bool launching = true;
                int calls = 0;
                support::FaultyCalls disk = failingLaunch(saves.path(), launching, calls, [&](int call) {
                    return call == failing || (fault.lasting && call > failing) ? fault.error : 0;
                });
                const support::TestOptions options{.profile = profile, .data = saves.path(), .fileCalls = &disk};
                {
                    support::Playthrough play(options);
                    launching = false;
                    play->wait(200ms);
                    const std::vector<std::string> shown = alerts(play);
                    if (shown.empty()) {
                        EXPECT_EQ(holdings(play), saved) << "a new game untold";
                        continue;
                    }
                    ++told;
                    EXPECT_THAT(shown,
                                testing::AnyOf(testing::ElementsAre(kLockedOut), testing::ElementsAre(kSetAside)));
                    play->dialogs().answer(1);
                    play->tap(support::kLawn);
                    play->wait(1s);
                    EXPECT_EQ(alerts(play).size(), 1U);
                }
                support::Playthrough play({.profile = profile, .data = saves.path()});
                EXPECT_EQ(holdings(play), saved) << "what was played untold was stored over the saves";
            }
        }
        EXPECT_GT(told, 0) << "a call that stays failing is told";
    }
}

/// The phone's database of records, and SQLite's journal of a commit into it. (The simulator stores its steps as
/// files.)
const std::string kDatabase(bvkit::BVTableToDB::kDatabaseName);
const std::string kDatabaseJournal = kDatabase + "-journal";

// A purchase's commit into the phone's database was cut off, which leaves SQLite's journal of it. At the next launch,
// every look for that journal fails (EIO) for a while, or for longer than the launch waits. The launch shows what a
// sound disk shows, or says that the saves cannot be read and stores nothing; what is played meanwhile never keeps a
// part of the purchase.
TEST(UnreadSaves, ALaunchThatCannotLookForTheDatabasesJournalShowsTheWholeSaveOrIsTold) {
    const support::TemporaryDirectory folder;
    const fs::path cut = folder.path() / "cut";
    // The database holds the purchase, and its journal what was there before.
    buyAUnit(
        cut,
        [](support::FileCall call, const fs::path& path) {
            return call == support::FileCall::SyncData && path.filename() == kDatabase;
        },
        Profile::Phone);
    ASSERT_TRUE(fs::file_size(cut / kDatabaseJournal) > 0);
    const Holdings sound = [&] {
        const fs::path copy = folder.path() / "sound";
        fs::copy(cut, copy);
        support::Playthrough play({.profile = Profile::Phone, .data = copy});
        return holdings(play);
    }();
    int run = 0;
    for (const engine::Milliseconds held : {500ms, 3000ms}) {
        SCOPED_TRACE(fmt::format("the journal's status fails for {} ms", held.count()));
        const fs::path saves = folder.path() / std::to_string(++run);
        fs::copy(cut, saves);
        const bool readable = held < bvkit::kLaunchRetryTime;
        std::atomic<bool> back = false;
        std::atomic<int> failed = 0;
        support::FaultyCalls disk([&](support::FileCall call, const fs::path& path) {
            if (back || call != support::FileCall::Status || path.filename() != kDatabaseJournal) return 0;
            ++failed;
            return EIO;
        });
        disk.onWait = [&](std::chrono::milliseconds waited) {
            if (waited >= held) back = true;
        };
        playOnAFailingDisk({.profile = Profile::Phone, .data = saves, .fileCalls = &disk}, back,
                           readable ? sound : Holdings{});
        EXPECT_GT(failed, 0);
        support::Playthrough play({.profile = Profile::Phone, .data = saves});
        play->wait(1s);
        EXPECT_EQ(holdings(play), sound);
        EXPECT_THAT(alerts(play), testing::IsEmpty());
    }
}

}  // namespace
}  // namespace play
