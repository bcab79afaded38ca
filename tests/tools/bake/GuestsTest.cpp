#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "bake/Guests.hpp"
#include "support/Folders.hpp"

namespace bake {
namespace {

class GuestsTest : public testing::Test {
protected:
    void SetUp() override {
        // The body fills the whole 32 by 38 picture, while the coat covers columns 0 to 19 in two
        // stripes. Columns from 20 on therefore still show the body.
        writePart("body", R"(<rect width="32" height="38" fill="#000001"/>)");
        writePart("coat", R"(<rect width="10" height="38" fill="#000011"/>
                             <rect x="10" width="10" height="38" fill="#000022"/>)");
        writePart("torn", "<rect");
    }

    void writePart(const std::string& name, const std::string& shapes) const {
        writeFile(folder_.path() / (name + ".svg"),
                  R"(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" width="32" height="38">)" + shapes +
                      "</svg>");
    }

    std::vector<Frame> dress(const std::string& parts) const {
        const Path table = folder_.path() / "looks.json";
        writeFile(table, R"({
            "standIns": {"skin": ["#000001", "#000002", "#000003"], "main": ["#000011", "#000012", "#000013"],
                         "trim": ["#000021", "#000022", "#000023"]},
            "colors": {"tan": ["#c80000", "#640000", "#ff0000"], "green": ["#00c800", "#006400", "#00ff00"]},
            "looks": {"guest01": {"skin": "tan", "parts": [)" +
                             parts + "]}}}");
        return guestFrames(table);
    }

private:
    support::TemporaryDirectory folder_;
};

TEST_F(GuestsTest, StacksPartsInOrderAndDyesEachStandIn) {
    const auto frames = dress(R"("body", "coat green skin")");

    ASSERT_EQ(frames.size(), 1U);
    EXPECT_EQ(frames[0].name, "guest01");
    const Image image = frames[0].drawing.render(1);
    // Column 7 is the coat's first stripe, the first shade of "main", which "green" turns into
    // #00c800.
    EXPECT_EQ(image.at(7, 20), (Pixel{0, 200, 0, 255}));
    // Column 17 holds the second shade of "trim". The word "skin" dyes it with the look's own
    // skin, tan, whose second shade is #640000.
    EXPECT_EQ(image.at(17, 20), (Pixel{100, 0, 0, 255}));
    EXPECT_EQ(image.at(27, 20), (Pixel{200, 0, 0, 255}));
}

TEST_F(GuestsTest, AFaultyLookNamesTheFileToMend) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {R"("cloak green")", R"(looks.json: names the unknown part "cloak")"},
        {R"("coat green mauve")", R"(looks.json: names the unknown colour "mauve")"},
        {R"("coat green")", R"(looks.json: "coat green" needs a trim colour)"},
        {R"("torn")", "torn.svg: "},
        {"7", "looks.json: "},
    };
    // The broken part is on disk for all cases but does harm just where a look uses it, and then
    // the message names the SVG instead of the table.
    for (const auto& [parts, message] : cases) {
        try {
            dress(parts);
            ADD_FAILURE() << parts << " was accepted";
        } catch (const SourceError& error) {
            EXPECT_PRED_FORMAT2(testing::IsSubstring, message, error.what());
        }
    }
}

}  // namespace
}  // namespace bake
