#include <functional>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/core/Error.hpp"
#include "engine/core/Files.hpp"
#include "support/Folders.hpp"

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
