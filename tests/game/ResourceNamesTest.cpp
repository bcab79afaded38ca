// Style records and texts are constants that no code lists, so these tests read the names from the sources.
#include <regex>
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Files.hpp"
#include "engine/core/Json.hpp"
#include "support/Folders.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;
using Names = std::set<std::string>;

// An empty ending matches every regular file, since each string ends with it. The ending is
// compared with the whole path and not with the extension.
std::vector<fs::path> filesIn(const fs::path& folder, std::string_view ending = "") {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().string().ends_with(ending)) files.push_back(entry);
    }
    return files;
}

/// The string literals of that shape.
Names literals(const std::vector<fs::path>& sources, const std::string& shape) {
    // Splitting at each quote mark also yields the code between the literals, and every piece is
    // tried. So add("bt_play", x) gives three pieces, of which the shape takes bt_play.
    // regex_match needs the whole piece to fit, and the size limit keeps long stretches of code
    // from the matcher.
    const std::regex wanted(shape);
    Names found;
    for (const fs::path& source : sources) {
        std::istringstream text(engine::readFile(source).value());
        for (std::string piece; std::getline(text, piece, '"');) {
            if (piece.size() < 80 && std::regex_match(piece, wanted)) found.insert(piece);
        }
    }
    return found;
}

engine::Json readResource(const fs::path& file) {
    return engine::parseJson(engine::readFile(support::resourceDirectory() / file).value()).value();
}

TEST(ResourceNamesTest, EveryFrameOfTheGamesStylesheetsAndTablesIsBaked) {
    Names baked;
    // These paths already begin with the resource directory. readResource joins them to it again,
    // which changes nothing as long as they are absolute.
    for (const fs::path& sheet : filesIn(support::resourceDirectory() / "assets", "-sheet.json")) {
        const engine::Json descriptor = readResource(sheet);
        for (const engine::Json& frame : descriptor["frames"]) {
            baked.insert(frame["name"].get<std::string>());
        }
    }
    const fs::path sources = support::sourceDirectory() / "game";
    // In a stylesheet any lower-case literal counts as a frame name, so one with another meaning
    // would fail here. Elsewhere the prefix or the _header ending must mark it.
    Names named = literals(filesIn(sources, "Stylesheet.hpp"), "[a-z][a-z0-9_]*");
    named.merge(literals(filesIn(sources), "(bt|icon|header)_\\w+|\\w+_header"));
    // A moved folder or a changed shape would leave the loop below with nothing to check, and the
    // test would pass.
    EXPECT_GT(named.size(), 150);
    for (const std::string& name : named) {
        EXPECT_TRUE(baked.contains(name)) << name;
    }
}

TEST(ResourceNamesTest, EveryTextOfTheLibraryHasItsEnglish) {
    const engine::Json english = readResource("bvkit/localization/en/Strings.json");
    // Apart from the listener's keys, a key needs a space and a capital after its first word,
    // which keeps out file names such as BVSettingsFile.json.
    const Names keys = literals(filesIn(support::sourceDirectory() / "bvkit"),
                                "BV[A-Za-z]+( [A-Z][A-Za-z0-9]*)( [A-Za-z0-9]+)*|BVBackKeyListener[A-Z]\\w+");
    EXPECT_GT(keys.size(), 30);
    for (const std::string& key : keys) {
        EXPECT_TRUE(english.contains(key)) << key;
    }
}

}  // namespace
}  // namespace game
