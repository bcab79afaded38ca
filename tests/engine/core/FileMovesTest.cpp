#include <cerrno>
#include <map>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/FileMoves.hpp"
#include "engine/core/Files.hpp"
#include "support/FaultyCalls.hpp"
#include "support/Folders.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

/// The text of each kept copy of `file` that is a file.
std::map<int, std::string> keptCopies(const fs::path& file) {
    std::map<int, std::string> kept;
    for (int generation = 1; generation <= kKeptCopies; ++generation) {
        if (const auto text = readFile(keptCopyName(file.string(), generation))) kept[generation] = *text;
    }
    return kept;
}

// A damaged save is kept aside beside the copies of its earlier damage. One of them that cannot make room (a rename
// that fails, a folder with something in it where it would go) is never replaced by the newer one behind it, nor is the
// newest copy by what is moved aside.
TEST(FileMovesTest, AKeptCopyThatCannotMakeRoomIsNeverReplaced) {
    const support::TemporaryDirectory folder;
    const fs::path save = folder.path() / "save";
    struct Case {
        const char* what;
        /// The generation whose move fails.
        int stuck;
        bool byAFolder;
    };
    for (const Case& test : {Case{"a failing rename", 3, false}, Case{"a folder in the way", 4, true},
                             Case{"a failing rename of the newest", 1, false}}) {
        SCOPED_TRACE(test.what);
        fs::remove_all(folder.path());
        fs::create_directories(folder.path());
        replaceFile(save, "damaged again");
        for (int generation = 1; generation <= test.stuck; ++generation) {
            replaceFile(keptCopyName(save.string(), generation), "damage " + std::to_string(generation));
        }
        const std::string blocked = keptCopyName(save.string(), test.stuck + 1);
        if (test.byAFolder) fs::create_directories(fs::path(blocked) / "inside");
        support::FaultyCalls calls([&](support::FileCall call, const fs::path& path) {
            return !test.byAFolder && call == support::FileCall::Rename && path == blocked ? EIO : 0;
        });
        const std::map<int, std::string> before = keptCopies(save);

        EXPECT_TRUE(keepAsNewestCopy(calls, save, save));
        EXPECT_EQ(keptCopies(save), before);
        EXPECT_EQ(readFile(save), "damaged again");
    }
}

}  // namespace
}  // namespace engine
