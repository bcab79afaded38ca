/*
 * Runs the whole bake, from planning to written files, on a tiny assets folder and checks pixels,
 * file names and the number of jobs redone. Each test owns a Project with its own temporary
 * folder, whose ledger carries over from one bake to the next; that is what lets a second bake
 * skip work. Tests change sources or outputs between bakes and compare the results. The last test
 * reads the game's own baked font instead.
 */
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "bake/Files.hpp"
#include "bake/Image.hpp"
#include "bake/Job.hpp"
#include "bake/Plan.hpp"
#include "support/Folders.hpp"

namespace bake {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};

std::string svg(int width, int height, const std::string& body) {
    return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}">{}</svg>)", width, height,
                       body);
}

std::string filled(int width, int height, const std::string& color) {
    return svg(width, height, fmt::format(R"(<rect width="100%" height="100%" fill="{}"/>)", color));
}

// The document is 1 by 1 but the square 6 by 6: the square is meant to be drawn through a
// reference to its id, at the size of the picture that uses it.
std::string sharedSquare(const std::string& color) {
    return svg(1, 1, fmt::format(R"(<rect id="square" width="6" height="6" fill="{}"/>)", color));
}

/// A small assets folder: one sheet whose frame "b" uses a shared part, two loose pictures and a data file.
class Project {
public:
    Project() {
        write("_parts.svg", sharedSquare("blue"));
        write("Ui/Ui-sheet/a.svg", filled(10, 4, "red"));
        // The reference is relative to the folder of this SVG, so two steps up lead to the assets
        // folder.
        write("Ui/Ui-sheet/b.svg", svg(6, 6, R"(<use href="../../_parts.svg#square"/>)"));
        write("Ui/mask.base.svg", filled(8, 8, "white"));
        write("root/Logo.svg", svg(4, 2, R"(<rect width="2" height="2" fill="red" opacity=".5"/>)"));
        write("root/Songs/Song0.json", "{}");
        write("recipes/notes.txt", "not copied");
    }

    Path source(const Path& name) const { return folder_.path() / "assets" / name; }
    Path output(const Path& name) const { return folder_.path() / "resources" / name; }

    void write(const Path& name, const std::string& content) const {
        fs::create_directories(source(name).parent_path());
        writeFile(source(name), content);
    }

    // Answers the count from runJobs, which the tests read as the number of jobs that had to run.
    // The ledger lies outside the resources folder, so it does not turn up in outputs().
    std::size_t bake(unsigned threads = 2) const {
        const Path& root = folder_.path();
        return runJobs(planJobs({root / "assets", root / "resources", root / "gallery"}),
                       {.ledger = root / "ledger.txt", .threads = threads});
    }

    std::map<std::string, std::string> outputs() const {
        std::map<std::string, std::string> files;
        for (const Path& file : filesBelow(output(""))) {
            // Keys are relative to the output folder, which makes the maps of two projects in
            // different temporary folders comparable.
            files[file.lexically_relative(output(""))] = readFile(file);
        }
        return files;
    }

    /// The pixel at an offset from a frame's top-left corner, on the page of that scale.
    Pixel pixelOf(int frame, Position offset, int scale = 1) const {
        const auto place = nlohmann::json::parse(readFile(output("assets/Ui/Ui-sheet.json"))).at("frames").at(frame);
        const Image page = Image::load(output(scale == 1 ? "assets/Ui/Ui-sheet.png" : "assets/Ui/Ui-sheet-ipadhd.png"));
        // The descriptor's places are in units of scale 1 and are multiplied here, while the
        // offset is already in pixels of the chosen page. A frame at x 2 starts at pixel 8 for
        // scale 4.
        return page.at(place.at("x").get<int>() * scale + offset.x, place.at("y").get<int>() * scale + offset.y);
    }

private:
    support::TemporaryDirectory folder_;
};

TEST(Bake, MakesTheSameFilesFromTheSameSources) {
    const Project first;
    const Project second;
    // One thread against four: the order in which jobs finish must not show in the files.
    first.bake(1);
    second.bake(4);

    EXPECT_EQ(first.outputs(), second.outputs());
    using testing::Key;
    EXPECT_THAT(first.outputs(),
                testing::UnorderedElementsAre(Key("assets/Ui/Ui-sheet.json"), Key("assets/Ui/Ui-sheet.png"),
                                              Key("assets/Ui/Ui-sheet-ipad.png"), Key("assets/Ui/Ui-sheet-ipadhd.png"),
                                              Key("assets/Ui/mask.png"), Key("Logo.png"), Key("Logo-ipad.png"),
                                              Key("Logo-ipadhd.png"), Key("Songs/Song0.json")));
    EXPECT_TRUE(fs::exists(first.output("../gallery/Ui-sheet.png")));
}

TEST(Bake, FramesLieWhereTheDescriptorSaysWithTheirOwnEdgeAroundThem) {
    const Project project;
    project.bake();

    // Frame "a" is 10 by 4 and its edge is repeated 2 units outwards. At scale 1 the corners
    // tested are (-2, -2) and (11, 5), at scale 4 (-8, -8) and (47, 23). Frame "b" is 6 by 6, so
    // its far corner at scale 1 is (7, 7).
    for (const int scale : {1, 4}) {
        EXPECT_EQ(project.pixelOf(0, {-2 * scale, -2 * scale}, scale), kRed);
        EXPECT_EQ(project.pixelOf(0, {12 * scale - 1, 6 * scale - 1}, scale), kRed);
        EXPECT_EQ(project.pixelOf(1, {-2 * scale, -2 * scale}, scale), kBlue);
        EXPECT_EQ(project.pixelOf(1, {8 * scale - 1, 8 * scale - 1}, scale), kBlue);
    }
}

TEST(Bake, AlphaIsStraightAndLeavesNoDarkFringe) {
    const Project project;
    project.bake();

    const Image logo = Image::load(project.output("Logo.png"));
    // Half opacity gives alpha 128 with red still at 255; premultiplied colour would have red at
    // about 128.
    EXPECT_EQ(logo.at(1, 0), (Pixel{255, 0, 0, 128}));
    // This pixel is fully transparent yet keeps its neighbour's red, so that filtering across the
    // edge does not mix in black.
    EXPECT_EQ(logo.at(2, 0), (Pixel{255, 0, 0, 0}));
}

TEST(Bake, RedoesOnlyWhatChangedAndRemovesWhatIsGone) {
    const Project project;
    // The four jobs are the sheet, the mask, the logo and the song. The shared part and the notes
    // make no job of their own.
    EXPECT_EQ(project.bake(), 4U);
    EXPECT_EQ(project.bake(), 0U);

    project.write("_parts.svg", sharedSquare("red"));
    // The sheet is the one picture that refers to the shared part, so it alone is redone although
    // none of its own files changed.
    EXPECT_EQ(project.bake(), 1U);
    EXPECT_EQ(project.pixelOf(1, {}), kRed);

    project.write("root/Songs/Song0.json", "[]");
    fs::remove(project.output("assets/Ui/mask.png"));
    // One job for a changed source and one for a missing output whose source stayed the same.
    EXPECT_EQ(project.bake(), 2U);
    EXPECT_EQ(readFile(project.output("Songs/Song0.json")), "[]");

    fs::remove(project.source("root/Logo.svg"));
    // Removing a source runs no job, but the files made from it have to go all the same.
    EXPECT_EQ(project.bake(), 0U);
    EXPECT_FALSE(fs::exists(project.output("Logo-ipad.png")));
}

TEST(Bake, ABadSourceStopsEveryBakeWithItsNameUntilItIsGone) {
    struct Case {
        std::string file;
        std::string content;
        std::string message;
    };
    const std::vector<Case> cases{
        {"Ui/Ui-sheet/torn.svg", "<svg><rect", "torn.svg: "},
        {"Ui/Ui-sheet/more/a.svg", filled(2, 2, "red"), "more/a.svg: duplicate frame \"a\""},
        {"Ui/Ui-sheet/sizeless.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"/>)", "sizeless.svg: needs a width"},
        {"Ui/Ui-sheet/huge.svg", filled(1024, 8, "red"), "Ui-sheet: does not fit"},
        {"Ui/Ui-sheet/photo.png", "", "photo.png: a sheet holds only SVG"},
        {"Ui/typo.svg", svg(2, 2, R"(<use href="../_parts.svg#sqare"/>)"), "typo.svg: refers to the unknown #sqare"},
        {"Ui/lost.svg", svg(2, 2, R"(<use href="_parts.svg#square"/>)"), "lost.svg: refers to the missing"},
        {"Ui/mask.svg", filled(2, 2, "red"), "mask.svg: another source also makes"},
        {"recipes/font/font.json", "{", "font.json: "},
    };
    const Project project;
    project.bake();
    // The outputs of a good bake, to which the project must return after each faulty source is
    // taken away.
    const auto sound = project.outputs();
    for (const auto& [file, content, message] : cases) {
        SCOPED_TRACE(file);
        project.write(file, content);
        const auto bake = [&] { project.bake(); };
        EXPECT_THAT(bake, testing::ThrowsMessage<std::runtime_error>(HasSubstr(message)));
        // The second try must fail just like the first: a failed source may not be noted as done,
        // or the next bake would pass over it.
        EXPECT_THAT(bake, testing::ThrowsMessage<std::runtime_error>(HasSubstr(message)));
        fs::remove(project.source(file));
        project.bake();
        EXPECT_EQ(project.outputs(), sound);
    }
}

TEST(BakedFont, HoldsAsciiTheGameSymbolsAndKerning) {
    const std::string font = readFile(support::resourceDirectory() / "teko-big.fnt");
    for (const char32_t code : std::u32string(U" 09AZaz~’©Æ")) {
        // The space after the number keeps a longer id from matching: "id=48 " is not found in
        // "id=480 ".
        EXPECT_THAT(font, HasSubstr(fmt::format("char id={} ", static_cast<unsigned>(code))));
    }
    // 65 and 86 are A and V. The minus sign requires that the pair is drawn closer together.
    EXPECT_THAT(font, HasSubstr("kerning first=65 second=86 amount=-"));
}

}  // namespace
}  // namespace bake
