/*
 * Checks the helpers of BVCore against worked values, mostly at the edges of their input: curve
 * ends, points on a border, empty lists, missing files. The arithmetic, table and text helpers are
 * plain calls whose results are compared directly. The tests that need files, a log, a stage or
 * passing time build a TestHost first and, where a helper asks for one, a BVCore on its runtime.
 * They then move time with host.wait and read the effects back through the host. Each test makes
 * its own objects, so none depends on another having run.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "bvkit/BVCore/BVEasing.hpp"
#include "bvkit/BVCore/BVImageUtil.hpp"
#include "bvkit/BVCore/BVLazyTable.hpp"
#include "bvkit/BVCore/BVMath.hpp"
#include "bvkit/BVCore/BVNativeInfo.hpp"
#include "bvkit/BVCore/BVNormalizer.hpp"
#include "bvkit/BVCore/BVString.hpp"
#include "bvkit/BVCore/BVTable.hpp"
#include "bvkit/BVCore/BVUtil.hpp"
#include "engine/device/Device.hpp"
#include "support/TestHost.hpp"

namespace bvkit {
namespace {

using testing::ElementsAre;

TEST(EasingCombinatorsTest, FollowTheirCourses) {
    using namespace BVEasing;
    // The five shares are the progress at 0, 250, 500, 750 and 1000 of a run of 1000. With a start
    // of 3 and a change of 10, a share of 0.25 must come out as 5.5. In the concat row the first
    // curve is done at 250, and at 500 the second has covered 250 of its 750, hence 1/3. In the
    // flat chop row the cut piece starts and ends at 0.5, so there is no height to rescale by and
    // the result stays level.
    const std::tuple<const char*, Easing, std::array<double, 5>> cases[] = {
        {"continuous", continuousLoop, {0, 0.5, 1, 0.5, 0}},
        {"loop", loopEasing(easing::inQuad), {0, 0.25, 1, 0.25, 0}},
        {"zigzag", zigZagEasings(easing::linear, easing::inQuad), {0, 0.5, 1, 0.25, 0}},
        {"concat", concatEasingsFrac(easing::linear, easing::linear, 0.25), {0, 1, 1 / 3.0, 2 / 3.0, 1}},
        {"phase", phaseEasing(easing::linear, -250ms), {0.75, 0, 0.25, 0.5, 0.75}},
        {"phaseFrac", phaseFracEasing(easing::linear, 0.25), {0.25, 0.5, 0.75, 0, 0.25}},
        {"mirror", mirrorEasing(easing::inQuad), {1, 0.9375, 0.75, 0.4375, 0}},
        {"bezier", bezier1D({0, 0, 1}), {0, 0.0625, 0.25, 0.5625, 1}},
        {"chop", chopEasing(easing::inQuad, 0.5, 1), {0, 0.1875, 1.25 / 3, 0.6875, 1}},
        {"flat chop", chopEasing(continuousLoop, 0.25, 0.75), {0.5, 0.5, 0.5, 0.5, 0.5}}};
    for (const auto& [name, curve, shares] : cases) {
        for (int quarter = 0; quarter <= 4; ++quarter) {
            EXPECT_NEAR(curve(250 * quarter, 1000, 3, 10), 3 + 10 * shares[quarter], 1e-9) << name << quarter;
        }
    }
}

TEST(MathTest, MeasuresThePlane) {
    const Point a{0, 0}, b{10, 0}, c{0, 10};
    // Corners and edges belong to the triangle: (5, 5) lies exactly on the slanted side, and 0.01
    // further is outside.
    EXPECT_TRUE(pPointInTriangle(a, a, b, c));
    EXPECT_TRUE(pPointInTriangle({5, 5}, a, b, c));
    EXPECT_FALSE(pPointInTriangle({5, 5.01}, a, b, c));
    // Three points on one line enclose nothing, so even a point between them is not inside.
    EXPECT_FALSE(pPointInTriangle({5, 0}, a, b, {20, 0}));
    // The border counts differently here: a point at exactly the radius is outside the circle, yet
    // rectangles that share just an edge do intersect.
    EXPECT_FALSE(pPointInCircle(b, a, 10));
    EXPECT_TRUE(rectIntersectsRect({0, 0, 1, 1}, {1, 0, 2, 1}));
    // From inside, the distance runs to the nearest edge instead of being zero: y = 2 is 2 away
    // from both 0 and 4.
    EXPECT_DOUBLE_EQ(distanceToRect({5, 2}, {0, 0, 10, 4}), 2);
    EXPECT_DOUBLE_EQ(distanceToRect({-3, 2}, {0, 0, 10, 4}), 3);
    EXPECT_EQ(closestPointOnLineSegment({30, 4}, a, b), b);
    // A segment of no length must still give its one point, although projecting onto it would
    // divide by zero.
    EXPECT_EQ(closestPointOnLineSegment(a, b, b), b);
}

TEST(MathTest, DrawsByWeightAndOnATurnedEllipse) {
    engine::Random random(7);
    std::map<char, int> drawn;
    for (int i = 0; i < 4000; ++i) {
        ++drawn[drawNumberFromDistribution<char>(random, {{'z', 0}, {'a', 1}, {'b', 3}}).value()];
        const Point point = drawPointOnElipsis(random, 4, 2, 0, 7, 0.6);
        // Undoing the flipped y axis and the turn of 0.6 brings the point back to an upright
        // ellipse. Dividing by the half axes 4 and 2 must then give a point on the unit circle.
        const Point upright = rotateVector({point.x, -point.y}, -0.6);
        ASSERT_NEAR((Point{upright.x / 4, upright.y / 2}.length()), 1, 1e-9);
    }
    EXPECT_EQ(drawn['z'], 0);
    // A weight of 3 out of 4 makes 3000 of 4000 draws likely. The standard deviation is about 27,
    // so 120 leaves ample room for chance.
    EXPECT_NEAR(drawn['b'], 3000, 120);
    EXPECT_FALSE(drawNumberFromDistribution<char>(random, {{'z', 0}}));
}

TEST(MathTest, HandlesBitsAndLadders) {
    EXPECT_EQ(bitMask({true, false, true}), 5);
    // Bits are counted from 1, so bit 2 is worth 2 and setBit turns 5 into 7. xandBit sets the bit
    // when both sides agree: bit 1 of 4 is clear and the argument is false, which gives 5.
    EXPECT_THAT((std::array{setBit(5, 2, true), xorBit(7, 1, true), andBit(6, 2, false), xandBit(4, 1, false)}),
                ElementsAre(7, 6, 4, 5));
    // The fraction below bit 1 stays, and does not count as a bit.
    for (const auto& [changed, expected] :
         {std::pair{setBit(5.5, 1, false), 4.5}, std::pair{orBit(4.75, 2, true), 6.75},
          std::pair{xorBit(7.5, 3, true), 3.5}, std::pair{setBit(0.25, 4, true), 8.25}}) {
        EXPECT_EQ(changed, expected);
    }
    EXPECT_THAT((std::array{getBit(5.5, 1), getBit(0.5, 1), getBit(6.75, 2)}), ElementsAre(true, false, true));
    EXPECT_THAT(bitRange(5, 2, 3), ElementsAre(std::pair(2, false), std::pair(3, true)));
    EXPECT_THROW(bitRange(5, 3, 2), engine::Error);
    // The result is strictly greater than the argument, and nothing is offered after 113, so
    // callers must handle an empty result.
    EXPECT_THAT((std::array{nextPrime(13), nextPrime(112), nextPrime(113)}), ElementsAre(17, 113, std::nullopt));

    using namespace BVNormalizer;
    // Values beyond the ladder end at its top step of 1000, so normalizeCeil can return less than
    // it was given.
    EXPECT_THAT((std::array{normalizeCeil(21), normalizeCeil(5000), normalizeCeil(55, 10), normalizeFloor(0.5),
                            normalizeFloor(24), normalizeFloor(5000)}),
                ElementsAre(25, 1000, 60, 0, 20, 1000));
    EXPECT_EQ(BVScoreNormalizer::normalizePlayCount(19), "19");
    EXPECT_EQ(BVScoreNormalizer::normalizePlayCount(37), "35+");
}

TEST(TableTest, CompletesMergesAndCompares) {
    const Json defaults = R"({"a":true,"b":{"c":1},"e":{"f":1},"g":7})"_json;
    Json options = R"({"a":false,"b":{"d":2},"e":[],"g":{"x":1}})"_json;
    // Present keys win, even a false or a value of another type, while nested tables are completed
    // key by key. The empty list under "e" counts as an empty table and is filled. merge, below,
    // lets its second argument win instead.
    EXPECT_EQ(BVTable::insertDefaultKeys(options, defaults),
              R"({"a":false,"b":{"c":1,"d":2},"e":{"f":1},"g":{"x":1}})"_json);
    EXPECT_EQ(BVTable::merge(options, defaults), R"({"a":true,"b":{"c":1,"d":2},"e":{"f":1},"g":7})"_json);
    // compare looks at the keys of its second argument alone, so the extra keys of defaults do no
    // harm.
    EXPECT_TRUE(BVTable::compare(defaults, R"({"g":7})"_json));
    EXPECT_FALSE(BVTable::equals(R"({"a":false})"_json, Json::object()));
    EXPECT_TRUE(BVTable::equals(R"({"a":[]})"_json, R"({"a":{}})"_json));
}

TEST(TableTest, JoinsSearchesAndSortsLists) {
    Json list{5, 2};
    BVTable::unionArray(list, {2, 9, 9, 1});
    EXPECT_EQ(list, (Json{5, 2, 9, 1}));
    EXPECT_EQ(BVTable::search(list, 9), 3);
    // Positions count from 1. The pivot 5 has two smaller values, 2 and 1, so it lands in place 3.
    // The list is rearranged on the way, which is why 1 stands first when quicksort then sorts
    // from position 2 to the end.
    EXPECT_EQ(BVTable::partition(list, 1, 4, 1), 3);
    BVTable::quicksort(list, 2, {}, std::greater<Json>{});
    EXPECT_EQ(list, (Json{1, 9, 5, 2}));
    // Empty pieces at either end are dropped, but one between two separators is kept.
    EXPECT_THAT(BVString::split(",a,,b,", ","), ElementsAre("a", "", "b"));
    EXPECT_THAT(BVString::split("", ","), ElementsAre());
}

TEST(TableTest, EvaluatesADeferredEntryOnce) {
    using Table = BVLazyTable<int, std::string>;
    Table table;
    int evaluations = 0;
    // The thunk yields another thunk, which has to be followed until a plain value appears. That
    // value is kept, so the two walks below cost one evaluation.
    table.set(1, Table::thunk([&] {
                  ++evaluations;
                  return Table::thunk([] { return "deep"; });
              }));
    table.set(3, "plain");
    // The length is the highest key, 3, although key 2 is missing. indexedPairs stops at that gap,
    // and setting an entry to nothing removes it.
    EXPECT_EQ(table.len(), 3);
    EXPECT_THAT(table.pairs(), ElementsAre(testing::Pair(3, "plain"), testing::Pair(1, "deep")));
    EXPECT_THAT(table.indexedPairs(), ElementsAre("deep"));
    EXPECT_EQ(evaluations, 1);
    table.set(3, {});
    EXPECT_EQ(table.len(), 1);
}

TEST(UtilTest, ReadsTimeStampsAsUtc) {
    // The offset is subtracted: 02:30:05 at +02:30 is 00:00:05 UTC on the second day, 86400 + 5.
    // The fraction and the text in front are ignored.
    EXPECT_EQ(makeTimeStamp("at 1970-01-02T02:30:05.7+02:30"), 86405);
    EXPECT_EQ(makeTimeStamp("1970-01-01T00:00:00-0100"), 3600);
    EXPECT_EQ(makeTimeStamp("1970-01-01 00:00"), std::nullopt);
    EXPECT_EQ(minElement(std::array{30000.0, 20000.0}), 20000);
}

TEST(UtilTest, CopiesFilesWithoutLosingAny) {
    support::TestHost host;
    constexpr auto kHere = engine::Directory::Documents;
    const engine::Files& files = host.runtime().files();
    files.write("a", kHere, "new");
    files.write("b", kHere, "old");
    EXPECT_EQ(copyFile(host.runtime(), "none", kHere, "b", kHere, true), CopyResult::NoSource);
    EXPECT_EQ(copyFile(host.runtime(), "a", kHere, "b", kHere), CopyResult::KeptExisting);
    EXPECT_EQ(copyFile(host.runtime(), "a", kHere, "no/folder", kHere), CopyResult::Failed);
    EXPECT_EQ(host.logged("writeFileName open error!"), 1);
    // Copying a file onto itself must keep its content, which would be lost if the target were
    // emptied before the source was read.
    EXPECT_EQ(copyFile(host.runtime(), "a", kHere, "a", kHere, true), CopyResult::Copied);
    EXPECT_EQ(files.read("a", kHere), "new");
    EXPECT_EQ(files.read("b", kHere), "old");
}

TEST(UtilTest, DumpsTablesAndReportsCaughtErrors) {
    support::TestHost host;
    BVCore core(host.runtime());
    // The limit of 2 admits the outer table and the list; the table inside the list is replaced by
    // a note. A skipped key is still named.
    printTable(host.runtime().log(), R"({"a":[1.5,{"z":1}],"key":"x"})"_json,
               {.maxDepth = 2, .skipKeys = {"key"}, .indentSize = 1});
    EXPECT_EQ(host.logLines().back(),
              "printTable call :\n table {\n  [\"a\"] = table {\n   [1] = 1.5,\n   [2] = table {\n"
              "    (max depth limit reached)\n   },\n  },\n  [\"key\"] = (skipped),\n }");
    host.stage().add<engine::Group>();
    printTable(host.runtime().log(), host.stage(), {.printChildren = true, .dontPrintNonChildren = true});
    EXPECT_THAT(host.logLines().back(), AllOf(testing::HasSubstr("children"), Not(testing::HasSubstr("width"))));

    std::string trace;
    const Subscription listening = host.runtime().loop().subscribe<engine::UnhandledErrorEvent>(
        [&](const auto& error) { trace = error.stackTrace; });
    EXPECT_FALSE(core.safeCall([] { throw engine::Error("oops"); }));
    EXPECT_THAT(host.takeUnhandledErrors(), ElementsAre(testing::HasSubstr("oops")));
    EXPECT_THAT(trace, testing::StartsWith("oops\ncall stack:"));
}

TEST(UtilTest, MakesImagesAndSpritesFromSheets) {
    support::TestHost host({.pixels = {768, 1024}});
    BVCore core(host.runtime());
    const SheetRef guests = newImageSheet(core, "assets/Guests/Guests-sheet.png");
    EXPECT_EQ(imageFromImageSheet(guests, "nobody"), nullptr);
    EXPECT_THAT(
        [&] { newImageSheet(core, "assets/Guests/Nobody-sheet.png"); },
        testing::ThrowsMessage<engine::Error>("ERROR : BVUtil : newImageSheet - sheetInfo could not be created"));
    // Numbers without a frame are left out, so asking for 69 to 72 yields two indexes.
    EXPECT_THAT(frameIndexesFromImageSheetByFormat(*guests, "guest%02d", 69, 72), ElementsAre(69, 70));
    EXPECT_NEAR(bgImageFromImageSheet(core, guests, "guest01")->contentHeight(), 480, 1e-6);

    // Three frames share the 300ms, 100ms each, so the third shows at 250ms. By 350ms the run is
    // over and the sprite has removed itself.
    const auto sprite =
        host.stage().insert(newSprite(core, guests, {{"walk", numberedImageNames("guest%02d", 1, 3), 300ms}}));
    addSelfRemoveToSprite(*sprite);
    sprite->play();
    host.wait(250ms);
    EXPECT_TRUE(host.showsFrame("guest03"));
    host.wait(100ms);
    EXPECT_TRUE(sprite->isRemoved());
}

TEST(EnvironmentTest, DescribesDevicesAndScreens) {
    const auto android = [](double width, double height) {
        return BVPlatform::of({.platformName = "Android", .widthInInches = width, .heightInInches = height});
    };
    // The diagonals are about 6.71 and 7.01 inches. The taller screen is the one that is no
    // tablet, so height alone does not decide.
    EXPECT_FALSE(android(3, 6).tablet);
    EXPECT_TRUE(android(4.2, 5.61).tablet);
    EXPECT_FALSE(BVPlatform::of({.platformName = "iPhone OS", .architecture = "iPhone4,1"}).shouldEnableHighP);
    const auto modern =
        BVPlatform::of({.platformName = "iPhone OS", .platformVersion = "10.3", .architecture = "iPhone10,3"});
    EXPECT_TRUE(modern.ios && modern.shouldEnableHighP && modern.majorVersion == 10);
    const auto kindle = BVScreenDimensions::of({-10, 0, 330, 480}, "Kindle Fire");
    EXPECT_EQ(kindle.bounds(), (Bounds{-10, 0, 330, 470}));
    EXPECT_EQ(kindle.contentHeight, 480);

    support::TestHost host;
    host.runtime().device().info.dotsPerInch = 480;
    BVCore core(host.runtime());
    EXPECT_EQ(BVNativeInfo(core).convertLumoraSizeToNative({320, 50}), (Size{480, 75}));
}

}  // namespace
}  // namespace bvkit
