#include <functional>
#include <set>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/core/Error.hpp"
#include "engine/core/Files.hpp"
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
