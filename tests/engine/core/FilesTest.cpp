#include <cctype>
#include <cerrno>
#include <functional>
#include <set>

#include <fcntl.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/core/Error.hpp"
#include "engine/core/Files.hpp"
#include "support/FaultyCalls.hpp"
#include "support/Folders.hpp"
#include "support/PowerCuts.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

class FilesTest : public testing::Test {
protected:
    support::TemporaryDirectory first, second, documents;
    Files files{{first.path(), second.path()}, documents.path()};
};

TEST_F(FilesTest, ResourcesAreSearchedInTurnAndCannotBeChanged) {
    replaceFile(first.path() / "both", "first");
    replaceFile(second.path() / "both", "second");
    replaceFile(second.path() / "one", "second");
    EXPECT_EQ(files.read("both", Directory::Resources), "first");
    EXPECT_EQ(files.read("one", Directory::Resources), "second");
    EXPECT_EQ(files.read("none", Directory::Resources), std::nullopt);
    EXPECT_THROW(files.write("one", Directory::Resources, "x"), Error);
    EXPECT_THROW(files.remove("one", Directory::Resources), Error);
}

TEST_F(FilesTest, EachDirectoryKeepsItsOwnBytes) {
    const std::string binary("a\0\xff\r\n", 5);
    for (const Directory directory : {Directory::Documents, Directory::Temporary, Directory::Caches}) {
        EXPECT_FALSE(files.remove("file", directory));
        files.write("file", directory, "replaced by something shorter");
        files.write("file", directory, binary);
        files.append("file", directory, "b");
        EXPECT_EQ(files.read("file", directory), binary + "b");
    }
    EXPECT_TRUE(files.remove("file", Directory::Caches));
    EXPECT_FALSE(files.exists("file", Directory::Caches));
}

TEST_F(FilesTest, NoNameLeadsOutOfItsDirectory) {
    replaceFile(first.path() / "secret", "kept");
    const std::string sibling = "../" + first.path().filename().string() + "/secret";
    for (const std::string& name : {sibling, "a/../" + sibling, (first.path() / "secret").string()}) {
        EXPECT_EQ(files.read(name, Directory::Documents), std::nullopt) << name;
        EXPECT_THROW(files.write(name, Directory::Documents, "x"), Error) << name;
        EXPECT_THROW(files.remove(name, Directory::Documents), Error) << name;
    }
    EXPECT_EQ(readFile(first.path() / "secret"), "kept");
}

TEST_F(FilesTest, AFailedWriteLeavesTheOldContentsAndAProtectedFileIsTheOwnersAlone) {
    const fs::path save = documents.path() / "save";
    replaceFile(save, "old", FileAccess::OwnerOnly);
    EXPECT_EQ(fs::status(save).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    fs::create_directory(documents.path() / "save.new");
    EXPECT_THROW(replaceFile(save, "new"), Error);
    EXPECT_EQ(readFile(save), "old");
}

// A close that fails may have lost what was written, however whole it reads back now: the write fails with it.
TEST_F(FilesTest, AFailedCloseIsAFailedWrite) {
    for (const support::FileCall failing :
         {support::FileCall::Write, support::FileCall::SyncData, support::FileCall::Close}) {
        SCOPED_TRACE(support::nameOf(failing));
        support::FaultyCalls calls([&](support::FileCall call, const fs::path&) { return call == failing ? EIO : 0; });
        const Files faulty({first.path()}, documents.path(), calls);
        files.write("save", Directory::Documents, "old");
        EXPECT_THROW(faulty.write("save", Directory::Documents, "new"), Error);
        EXPECT_EQ(files.read("save", Directory::Documents), "old");
        EXPECT_FALSE(files.exists("save.new", Directory::Documents));
        // What is appended is not synced.
        if (failing != support::FileCall::SyncData) {
            EXPECT_THROW(faulty.append("save", Directory::Documents, "more"), Error);
        }
    }
}

// As in a data folder made read-only: its files are read as before, and nothing in it is written, made or removed.
TEST_F(FilesTest, AReadOnlyFolderIsReadAndNeverChanged) {
    support::ReadOnly readOnly;
    support::FaultyCalls calls(readOnly.rule());
    const Files shut({first.path()}, documents.path(), calls);
    files.write("save", Directory::Documents, "old");
    readOnly.shut = true;
    EXPECT_EQ(shut.read("save", Directory::Documents), "old");
    EXPECT_THROW(shut.write("save", Directory::Documents, "new"), Error);
    EXPECT_THROW(shut.append("save", Directory::Documents, "more"), Error);
    EXPECT_THROW(shut.remove("save", Directory::Documents), Error);
    EXPECT_EQ(files.read("save", Directory::Documents), "old");
    EXPECT_GE(readOnly.refused, 3);

    readOnly.shut = false;
    shut.write("save", Directory::Documents, "new");
    EXPECT_EQ(files.read("save", Directory::Documents), "new");
}

/// What a power cut after the last call may leave of "save" under `model`; "none" when it is gone.
std::set<std::string> savesAfterACut(const support::PowerCuts& cuts, support::DiskModel model) {
    std::set<std::string> saves;
    for (const support::CrashState& state : cuts.states(model)) {
        const auto save = state.files.find("save");
        if (state.calls == cuts.calls()) saves.insert(save == state.files.end() ? "none" : save->second);
    }
    return saves;
}

// The replacement's data is synced before it moves in; its name is durable once the folder is synced.
TEST_F(FilesTest, AReplacedFileOutlivesAPowerCutOnceItsFolderIsSynced) {
    using enum support::DiskModel;
    files.write("save", Directory::Documents, "old");
    support::PowerCuts cuts(documents.path());
    const Files recorded({first.path()}, documents.path(), cuts);
    recorded.write("save", Directory::Documents, "new");
    for (const auto model : {StrictPosix, Ext4Ordered}) {
        EXPECT_EQ(savesAfterACut(cuts, model), std::set<std::string>({"old", "new"})) << support::nameOf(model);
    }
    recorded.syncNames(Directory::Documents);
    for (const auto model : {StrictPosix, Ext4Ordered}) {
        EXPECT_EQ(savesAfterACut(cuts, model), std::set<std::string>({"new"})) << support::nameOf(model);
    }
    EXPECT_EQ(files.read("save", Directory::Documents), "new");
}

TEST_F(FilesTest, APowerCutKeepsUnsyncedDataOnlyWhereARenameOverAFileCarriesIt) {
    using enum support::DiskModel;
    files.write("save", Directory::Documents, "old");
    support::PowerCuts cuts(documents.path());
    const int draft = cuts.open(documents.path() / "draft", O_WRONLY | O_CREAT | O_TRUNC, 0666);
    ASSERT_EQ(cuts.write(draft, "new", 3), 3);
    cuts.close(draft);
    ASSERT_EQ(cuts.rename(documents.path() / "draft", documents.path() / "save"), 0);
    ASSERT_EQ(cuts.syncFolder(documents.path()), 0);
    EXPECT_EQ(savesAfterACut(cuts, StrictPosix), std::set<std::string>({""}));
    EXPECT_EQ(savesAfterACut(cuts, Ext4Ordered), std::set<std::string>({"new"}));
    ASSERT_EQ(cuts.remove(documents.path() / "save"), 0);
    EXPECT_EQ(savesAfterACut(cuts, StrictPosix), std::set<std::string>({"", "none"}));
}

// Files made and not yet named durable may each be there or not, in every combination; past what can be tried, the
// test fails, naming the moment and the changes that it leaves untried.
TEST_F(FilesTest, APowerCutTriesEveryCombinationOfUnsyncedNamesOrSaysItCannot) {
    support::PowerCuts cuts(documents.path());
    const auto make = [&](std::size_t count) {
        for (std::size_t index = cuts.calls(); index < count; ++index) {
            cuts.close(cuts.open(documents.path() / fmt::format("file{}", index), O_WRONLY | O_CREAT, 0666));
        }
    };
    make(support::PowerCuts::kMostCombined);
    std::set<std::size_t> counts;
    std::size_t last = 0;
    for (const support::CrashState& state : cuts.states(support::DiskModel::StrictPosix)) {
        last += state.calls == cuts.calls() ? 1 : 0;
    }
    EXPECT_EQ(last, std::size_t{1} << support::PowerCuts::kMostCombined);
    make(support::PowerCuts::kMostCombined + 1);
    try {
        cuts.states(support::DiskModel::StrictPosix);
        ADD_FAILURE() << "no word of the combinations left untried";
    } catch (const Error& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr(fmt::format(
                                      "leaves {} name changes unsynced, and only {} can be tried in every combination",
                                      support::PowerCuts::kMostCombined + 1, support::PowerCuts::kMostCombined)));
        EXPECT_THAT(error.what(), testing::HasSubstr("(made) -> file12"));
    }
}

// Three pages written over three synced ones, then synced: a cut during the sync may leave a prefix of the new pages,
// the last of them torn, or all but one of them, or one alone; under the strict model, only the old pages.
TEST_F(FilesTest, ATornWriteLeavesPartOfTheUnsyncedPages) {
    using enum support::DiskModel;
    constexpr std::size_t page = support::PowerCuts::kPageSize;
    // A capital is a page of which only the first half was written over the old one.
    const auto pages = [](std::string_view letters) {
        std::string data;
        for (const char letter : letters) {
            const char written = static_cast<char>(std::tolower(letter));
            data += written == letter ? std::string(page, letter)
                                      : std::string(page / 2, written) + std::string(page / 2, 'o');
        }
        return data;
    };
    files.write("save", Directory::Documents, pages("ooo"));
    support::PowerCuts cuts(documents.path());
    const int save = cuts.open(documents.path() / "save", O_WRONLY, 0);
    ASSERT_EQ(cuts.writeAt(save, pages("bc").data(), 2 * page, page), 2 * page);
    ASSERT_EQ(cuts.writeAt(save, pages("a").data(), page, 0), page);
    ASSERT_EQ(cuts.syncData(save), 0);
    cuts.close(save);
    const auto leftAfter = [&](support::DiskModel model, std::size_t calls) {
        std::set<std::string> saves;
        for (const support::CrashState& state : cuts.states(model)) {
            if (state.calls == calls) saves.insert(state.files.at("save"));
        }
        return saves;
    };
    EXPECT_EQ(leftAfter(StrictPosix, cuts.calls() - 1), std::set<std::string>{pages("ooo")});
    const std::set<std::string> torn = leftAfter(TornWrites, cuts.calls() - 1);
    for (const std::string_view left : {"ooo", "Aoo", "aoo", "aBo", "abo", "abC", "obc", "aoc", "obo", "ooc"}) {
        EXPECT_TRUE(torn.contains(pages(left))) << left;
    }
    // All of it, as once the sync is done: a state is counted at the latest moment that leaves it.
    EXPECT_EQ(leftAfter(TornWrites, cuts.calls()), std::set<std::string>{pages("abc")});
}

// A synced sector written over, and two written past the synced end: a cut during the sync may leave all of them but
// one, which reads as it was synced, or as zeros past the end.
TEST_F(FilesTest, ALostSectorLeavesAllTheUnsyncedDataButOneSectorAsItWasSynced) {
    constexpr std::size_t sector = support::PowerCuts::kSectorSize;
    const auto sectors = [](std::string_view letters) {
        std::string data;
        for (const char letter : letters) {
            data += std::string(sector, letter == '0' ? '\0' : letter);
        }
        return data;
    };
    files.write("save", Directory::Documents, sectors("oo"));
    support::PowerCuts cuts(documents.path());
    const int save = cuts.open(documents.path() / "save", O_WRONLY, 0);
    ASSERT_EQ(cuts.writeAt(save, sectors("abc").data(), 3 * sector, sector), 3 * sector);
    ASSERT_EQ(cuts.syncData(save), 0);
    cuts.close(save);
    std::set<std::string> saves;
    for (const support::CrashState& state : cuts.states(support::DiskModel::LostSectors)) {
        if (state.calls == cuts.calls() - 1) saves.insert(state.files.at("save"));
    }
    EXPECT_EQ(saves, (std::set<std::string>{sectors("oo"), sectors("oobc"), sectors("oa0c"), sectors("oab0")}));
}

TEST_F(FilesTest, OnlyARegularFileOfBoundedSizeIsReadAndNothingWaits) {
    using Problem = FileContents::Problem;
    const fs::path file = documents.path() / "file";
    struct Case {
        const char* what;
        std::function<void()> make;
        Problem problem;
        /// The file by default.
        fs::path read;
    };
    const Case cases[] = {
        {"a file", [&] { replaceFile(file, "1234"); }, Problem::None},
        {"nothing", [] {}, Problem::Missing},
        {"below a file", [&] { replaceFile(file, ""); }, Problem::Missing, file / "inside"},
        {"a pipe without a writer", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, Problem::NotAFile},
        {"a link to an endless device", [&] { fs::create_symlink("/dev/zero", file); }, Problem::NotAFile},
        {"a folder", [&] { fs::create_directory(file); }, Problem::NotAFile},
        {"too long", [&] { replaceFile(file, "12345"); }, Problem::TooLarge},
        {"a link to itself", [&] { fs::create_symlink(file, file); }, Problem::Unreadable},
        {"a file that fails to read", [&] { fs::create_symlink("/proc/self/mem", file); }, Problem::Unreadable},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        fs::remove_all(file);
        test.make();
        const fs::path read = test.read.empty() ? file : test.read;
        const FileContents contents = readRegularFile(read, 4);
        EXPECT_EQ(contents.problem, test.problem);
        EXPECT_EQ(contents.text.has_value(), test.problem == Problem::None);
        EXPECT_EQ(contents.cause != 0, test.problem == Problem::Unreadable);
        EXPECT_EQ(readFile(read).has_value(), test.problem == Problem::None || test.problem == Problem::TooLarge);
    }
}

}  // namespace
}  // namespace engine
