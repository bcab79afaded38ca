/*
 * Drives a draggable piece through scripted touches and simulated time, then checks the geometry,
 * group and level-reading helpers that go with it. The latch tests share one physics world and one
 * piece. Slots are added as static bodies, the piece is carried by touch, and after a wait its
 * position and the recorded callbacks show which slot it chose. Waiting matters throughout,
 * because dragging, snapping and tweens advance only with the host's time. The remaining tests
 * compare computed shapes, masses, child positions, fill colours and links directly.
 */
#include <numbers>

#include "GameKitTest.hpp"
#include "bvkit/BVCore/BVTransitionImproved.hpp"
#include "bvkit/BVGameKit/BVGeometryAndPhysics.hpp"
#include "bvkit/BVGameKit/BVGraphicsUtils.hpp"
#include "bvkit/BVGameKit/BVLatchable.hpp"
#include "bvkit/BVGameKit/BVLevelReader.hpp"
#include "bvkit/BVGameKit/BVPhysicsGroup.hpp"
#include "engine/core/Files.hpp"

namespace bvkit {
namespace {

using testing::ElementsAre;

// The world is declared before the piece because the piece's initialiser takes a reference to it.
// Members are initialised in declaration order, and the piece is destroyed before the world it
// uses.
class LatchableTest : public GameKitTest {
protected:
    using Slot = Latch<engine::Circle>;

    // The piece starts at (60, 400), well away from the slots the tests add, so nothing overlaps
    // it until it is carried. Both callbacks are set before the start so that no hover or arrival
    // goes unrecorded.
    LatchableTest() {
        addBackdrop();
        host.stage().insert(piece)->setPosition({60, 400});
        piece->config().onHoverLatch = [this](auto&, auto&, auto&) { ++hovers; };
        piece->config().onDidLatch = [this](auto&, engine::Node* latch) { arrivals.push_back(latch); };
        piece->gameObject_start();
        piece->setLatchControlsActive(true);
    }
    // Each latch test must end with no touch focus held on the stage, even one that never lifts
    // its fingers.
    void TearDown() override { EXPECT_FALSE(host.stage().hasAnyFocus()); }

    // The visible circle and its static body share the radius 20, so what overlaps on screen also
    // overlaps in the world.
    Ref<Slot> addSlot(Point at, const char* kind = "slot") {
        const auto slot = host.stage().add<Slot>(at, 20, Color{0.4, 0.3, 0.6});
        slot->latchType = kind;
        world.addBody(*slot, engine::BodyType::Static, {{.radius = 20}});
        return slot;
    }

    // The piece follows the finger over time instead of jumping to it, so the wait lets it catch
    // up. Checking the position before release separates a failed drag from a wrong choice of
    // latch.
    void carryTo(Point point) {
        host.down(piece->position());
        host.move(point);
        host.wait(300ms);
        EXPECT_THAT(piece->position(), IsAt(point.x, point.y, 0.1));
        host.up(point);
    }

    engine::PhysicsWorld world{host.runtime()};
    Ref<BVLatchable> piece =
        std::make_shared<BVLatchable>(core, world, LatchableConfig{.latchesTo = {"slot"}, .width = 40, .height = 40});
    int hovers = 0;
    std::vector<engine::Node*> arrivals;
};

// From the release point (120, 100), the slot at (150, 100) is 30 away by Manhattan distance and
// the one at (140, 120) is 20 + 20 = 40. In a straight line the second would win with about 28.3,
// so the result tells the two measures apart. The two closer slots, both 5 away, lose because one
// is full and the other is of a kind the piece does not latch to.
TEST_F(LatchableTest, SnapsToTheNearestFreeTargetByManhattanDistanceOrBack) {
    addSlot({140, 120});
    const auto nearest = addSlot({150, 100});
    addSlot({120, 105})->latchFull = true;
    addSlot({120, 95}, "hook");
    carryTo({120, 100});
    // The expected count equals the number of slots in reach, so a full slot and one of another
    // kind still count as hovered, though neither can be chosen.
    EXPECT_EQ(hovers, 4);
    host.wait(1s);
    EXPECT_THAT(piece->position(), IsAt(150, 100, 0.1));

    // No slot is near this point, so the piece travels back to its last latch. A touch during that
    // travel must not take the focus, and the return is reported as a second arrival at the same
    // slot.
    carryTo({280, 440});
    host.down(piece->position());
    EXPECT_FALSE(piece->isFocused());
    host.up(piece->position());
    host.wait(1s);
    EXPECT_THAT(piece->position(), IsAt(150, 100, 0.1));
    EXPECT_THAT(arrivals, ElementsAre(nearest.get(), nearest.get()));
}

TEST_F(LatchableTest, StaysWithoutATargetAndYieldsToASecondFinger) {
    host.runtime().setMultitouch(true);
    carryTo({200, 200});
    host.wait(1s);
    host.down({200, 200}, 1);
    // The second finger takes over the drag. Finger 1's later move to (20, 20) has no effect, and
    // the piece follows finger 2 to (250, 200).
    host.down({200, 200}, 2);
    host.move({20, 20}, 1);
    host.move({250, 200}, 2);
    host.wait(300ms);
    // Stopping ends the drag while both fingers are still down, so the move to (300, 200) is not
    // followed. It also has to release the focus, or the check in TearDown fails.
    piece->gameObject_stop();
    host.move({300, 200}, 2);
    host.wait(1s);
    EXPECT_THAT(piece->position(), IsAt(250, 200, 0.1));
    EXPECT_TRUE(arrivals.empty());
}

TEST_F(LatchableTest, APauseHoldsTheArrivalAndALostTargetEndsTheTravel) {
    const auto slot = addSlot({300, 20});
    piece->latchTo(slot.get());
    piece->gameObject_pause();
    host.wait(1s);
    EXPECT_TRUE(arrivals.empty());
    // The target disappears while the travel is on hold. After the resume the travel ends at once
    // with a null latch instead of reporting the removed slot, and the preferred latch is cleared
    // as well.
    slot->removeSelf();
    piece->gameObject_resume();
    host.wait(100ms);
    EXPECT_THAT(arrivals, ElementsAre(nullptr));
    EXPECT_EQ(piece->getPreferredLatch(), nullptr);
}

TEST_F(LatchableTest, ACustomBodyIsCarriedAndCleaningForgetsTargetsThatNoLongerSuit) {
    piece->removeSelf();
    // The builder replaces the default body with a sensor of radius 5, much smaller than the
    // configured 80 by 80. A dynamic body would fall, so its gravity scale is set to 0.
    const auto addRoundBody = [this](BVLatchable& made) {
        world.addBody(made, engine::BodyType::Dynamic, {{.radius = 5, .density = 1, .isSensor = true}})
            ->setGravityScale(0);
    };
    piece = host.stage().add<BVLatchable>(
        core, world, LatchableConfig{.latchesTo = {"slot"}, .width = 80, .height = 80, .customBuilder = addRoundBody});
    piece->setPosition({60, 400});
    piece->gameObject_start(true);
    // With the piece at (200, 200), its body and a slot touch up to 5 + 20 = 25 apart. The first
    // two slots are 5 and 15 away, and the third is 40 away. A box 80 high would reach the third,
    // so its reference count of 0 shows that the custom body is the one in use.
    const auto changed = addSlot({200, 205}), kept = addSlot({215, 200}), beyondTheBody = addSlot({200, 160});
    host.down(piece->position());
    host.move({200, 200});
    host.wait(300ms);
    EXPECT_EQ(piece->latchReferenceCount(*beyondTheBody), 0);
    // Changing the kind of a slot already touched does not drop it by itself, and it stays
    // preferred until cleanLatches runs. After that the release goes to the remaining slot at
    // (215, 200).
    changed->latchType = "hook";
    EXPECT_EQ(piece->getPreferredLatch(), changed.get());
    piece->cleanLatches();
    host.up({200, 200});
    host.wait(1s);
    EXPECT_THAT(piece->position(), IsAt(215, 200, 0.1));
}

TEST_F(LatchableTest, TheLibraryTweensAVelocityAndAJointsTarget) {
    const auto body = world.bodyOf(*piece);
    // Without damping, the velocity is set by the tween alone. Rising from 0 to 100 over one
    // second gives a mean of 50, which takes x from 60 to about 110. The tolerance of 1 leaves
    // room for the fixed steps of the simulation.
    body->setLinearDamping(0);
    core.transitionImproved().to(*piece, {.vx = 100, .body = body.get(), .time = 1s});
    host.wait(1s);
    EXPECT_THAT(body->linearVelocity(), IsAt(100, 0, 0.01));
    EXPECT_THAT(piece->position(), IsAt(110, 400, 1));

    // The tween moves the joint's target, not the piece. The body still has its speed of 100 when
    // the joint is made, so the wait must also cover the time it takes to settle.
    engine::TouchJoint joint(*body, piece->position());
    core.transitionImproved().to(joint, {.targetX = 30, .targetY = 40});
    host.wait(2s);
    EXPECT_THAT(piece->position(), IsAt(30, 40, 0.1));
}

using LatchableGallery = LatchableTest;

TEST_F(LatchableGallery, APieceOnItsWayWithTheBodiesDrawn) {
    for (const double x : {80, 160, 240})
        addSlot({x, 160});
    piece->insert(style.newImage({"assets/General/General-sheet.png", "achievement_check"}));
    // The slots joined the stage after the piece, so without this they would be drawn over it.
    piece->toFront();
    carryTo({180, 185});
    // The picture is taken right after release with no further wait, which catches the piece
    // between (180, 185) and the slot at (160, 160).
    host.runtime().setDrawMode(engine::DrawMode::Hybrid);
    host.savePicture("gamekit/latchable");
}

TEST(GeometryAndPhysicsTest, MirrorsMovesAndWeighsCopiesOfABody) {
    using namespace BVGeometryAndPhysics;
    const Parts body{{.shape = engine::cornersOf({0, 0, 10, 10})}, {.radius = 1, .density = 2}};
    // Mirroring one axis reverses the winding, so the corners come out in the opposite order to
    // keep the outline's direction. The radius takes the size of its factor without the sign: 1 *
    // 2 = 2, an area of 4 pi. Mirroring both axes, as checked below, leaves the order as it was.
    const Parts mirrored = translateBody(0, 1, scaleBodyDimensions(-1, 1, -2, body));
    EXPECT_EQ(mirrored[0].shape, (Outline{{0, 11}, {-10, 11}, {-10, 1}, {0, 1}}));
    EXPECT_DOUBLE_EQ(getBodyArea(mirrored), 100 + 4 * std::numbers::pi);
    EXPECT_EQ(scaleBodyDimensions(-1, -1, 1, body)[0].shape[1], (Point{-10, 0}));
    // Every density is scaled by the same factor, so the parts keep their relative weights. The
    // mass is 100 * 1 + pi * 2 before the change, the factor is 10 / (100 + 2 pi), and the
    // circle's density of 2 becomes 20 / (100 + 2 pi). A body without parts has no mass to scale
    // and throws.
    EXPECT_DOUBLE_EQ(setBodyMass(10, body)[1].density, 20 / (100 + 2 * std::numbers::pi));
    EXPECT_THROW(setBodyMass(10, {}), engine::Error);
}

using GroupHelpersTest = GameKitTest;

TEST_F(GroupHelpersTest, APhysicsGroupMovesItsChildrenAndStaysPut) {
    const auto group = host.stage().add<BVPhysicsGroup>(core);
    const auto early = group->add<engine::Circle>(Point{}, 5);
    // Setting x shifts the children present by 50, and the tween to 20 then shifts them by -30.
    // The early circle ends at 20. The late one was added at 0 after the first shift and ends at
    // -30, which shows that the group's own origin never moved.
    group->setX(50);
    const auto late = group->add<engine::Circle>(Point{}, 5);
    host.runtime().tweens().to(*group, {.x = 20});
    host.wait(1s);
    EXPECT_THAT(early->position(), IsAt(20, 0));
    EXPECT_THAT(late->localToContent(), IsAt(-30, 0));
}

TEST_F(GroupHelpersTest, AFillReachesEveryDepthWithOrWithoutTexts) {
    const auto inner = host.stage().add<engine::Group>();
    const auto circle = inner->add<engine::Circle>(Point{}, 5);
    const auto text = inner->add<engine::Text>(host.runtime().assets(), engine::TextOptions{.text = "Hi"});
    // The call starts at the stage, so the circle is reached through a nested group. The text
    // keeps its white fill until the variant that includes texts is called.
    setGroupFillColorNoText(host.stage(), engine::kBlack);
    EXPECT_EQ(circle->fillColor(), engine::kBlack);
    EXPECT_EQ(text->fillColor(), engine::kWhite);
    setGroupFillColor(host.stage(), engine::kBlack);
    EXPECT_EQ(text->fillColor(), engine::kBlack);
}

TEST(LevelReaderTest, LinksItemsOnceAndNamesABadFile) {
    // Two items share link id 1, and ids may be numbers or strings. The later item takes over the
    // id, so both links start at the lever and the first item gets none. A link from an item to
    // itself is allowed.
    const support::TemporaryDirectory folder;
    engine::replaceFile(folder.path() / "level.json", R"({
        "layers": [{"items": [{"linkId": 1}, {"linkId": "door"}]}, {"items": [{"linkId": 1, "name": "lever"}]}],
        "links": [{"from": 1, "to": "door"}, {"from": 1, "to": 1}]})");
    engine::replaceFile(folder.path() / "dangling.json", R"({"links": [{"from": 1, "to": 2}]})");
    support::TestHost host({.resources = folder.path()});
    BVCore core(host.runtime());
    BVLevelReader reader(core);
    const LevelExport& level = reader.readFile("level.json");
    // A second read returns the same object, so references into a level stay usable and its links
    // are not added twice.
    EXPECT_EQ(&reader.readFile("level.json"), &level);
    const LevelItem& lever = level.layers[1].items[0];
    EXPECT_EQ(lever.fields["name"], "lever");
    EXPECT_THAT(lever.linksTo, ElementsAre(&level.layers[0].items[1], &lever));
    EXPECT_THAT(level.layers[0].items[1].linksFrom, ElementsAre(&lever));
    EXPECT_TRUE(level.layers[0].items[0].linksTo.empty());
    // An unknown link id and an absent file both raise an error whose message contains the file
    // name.
    for (const char* file : {"dangling.json", "missing.json"})
        EXPECT_THAT([&] { reader.readFile(file); }, testing::ThrowsMessage<engine::Error>(testing::HasSubstr(file)));
}

}  // namespace
}  // namespace bvkit
