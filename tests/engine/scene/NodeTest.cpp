/*
 * Checks how nodes place, measure, nest and remove themselves, and how a sprite steps through its
 * frames. gtest builds the fixture anew for each test, so every test starts with its own host and
 * stage. Changes to placement can be read back at once, while frame changes and the freeing of
 * removed nodes need the host's time to move on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Error.hpp"
#include "engine/scene/Shapes.hpp"
#include "engine/scene/Sprite.hpp"
#include "support/TestHost.hpp"

namespace engine {
namespace {

using testing::ElementsAre;

// Rotation goes through sines and cosines, so the edges are compared to within 1e-6. FieldsAre
// matches by position: the four values must stay in the order in which Bounds declares its fields.
testing::Matcher<Bounds> isBox(double xMin, double yMin, double xMax, double yMax) {
    const auto near = [](double value) { return testing::DoubleNear(value, 1e-6); };
    return testing::FieldsAre(near(xMin), near(yMin), near(xMax), near(yMax));
}

class NodeTest : public testing::Test {
protected:
    support::TestHost host;
    Stage& stage = host.stage();
};

TEST_F(NodeTest, TurnsAndMirrorsAroundItsAnchor) {
    const auto rect = stage.add<Rect>(Point{100, 100}, Size{40, 20});
    rect->setAnchor({0, 0});
    EXPECT_THAT(rect->contentBounds(), isBox(100, 100, 140, 120));
    // The anchored corner stays at (100, 100), so the width of 40 at scale -2 reaches 80 to the
    // other side, from x 20 to 100.
    rect->setXScale(-2);
    EXPECT_THAT(rect->contentBounds(), isBox(20, 100, 100, 120));
    // A quarter turn takes (x, y) to (-y, x) around the anchor, after scaling: x -80 to 0 and y 0
    // to 20 become x -20 to 0 and y -80 to 0.
    rect->setRotation(90);
    EXPECT_THAT(rect->contentBounds(), isBox(80, 20, 100, 100));
    EXPECT_EQ(rect->size(), (Size{40, 20}));
}

TEST_F(NodeTest, CoordinatesConvertBothWaysAlsoAtATinyScale) {
    const auto outer = stage.add<Group>();
    const auto inner = outer->add<Group>();
    outer->setPosition({100, 0});
    outer->setRotation(90);
    inner->setPosition({10, 0});
    inner->setScale(0.00001);
    // 100000 * 0.00001 + 10 gives 11 along outer's x axis, which the quarter turn points along y,
    // hence (100, 11).
    const Point content = inner->localToContent({100000, 0});
    EXPECT_NEAR((content - Point{100, 11}).length(), 0, 1e-9);
    // The way back multiplies rounding errors by 100000, so the tolerance is wider here. An
    // inverse that took so small a scale for zero would fail.
    EXPECT_NEAR((inner->contentToLocal(content) - Point{100000, 0}).length(), 0, 1e-3);
}

TEST_F(NodeTest, AGroupsBoundsFollowItsChildrenAtOnceAndItMayBeAnchoredByThem) {
    const auto group = stage.add<Group>();
    group->setPosition({100, 100});
    group->add<Rect>(Point{10, 10}, Size{20, 20});
    // An empty group has no extent; if its position counted, the bounds would reach out to x -400.
    group->add<Group>()->setX(-500);
    const auto hidden = group->add<Rect>(Point{50, 10}, Size{20, 20});
    // Hidden children still count towards the bounds: this one spans x 40 to 60 in the group,
    // which makes the right edge 160.
    hidden->setVisible(false);
    EXPECT_THAT(group->contentBounds(), isBox(100, 100, 160, 120));
    hidden->setX(70);
    EXPECT_EQ(group->width(), 80);

    // The pivot is the local point that lies on the group's position and is scaled around: x 0 to
    // 80 becomes 100 + (0 - 10) * 2 = 80 to 100 + (80 - 10) * 2 = 240.
    group->setPivot({10, 10});
    group->setScale(2);
    EXPECT_THAT(group->contentBounds(), isBox(80, 80, 240, 120));
    // From here the anchor decides instead of the pivot: the children's right edge, at half their
    // height, comes to lie on (100, 100).
    group->setAnchorChildren(true);
    group->setAnchor({1, 0.5});
    EXPECT_THAT(group->contentBounds(), isBox(-60, 80, 100, 120));
}

TEST_F(NodeTest, InsertionReordersAndReparentsButFormsNoCircle) {
    const auto group = stage.add<Group>();
    const Ref<Node> a = group->add<Group>(), b = group->add<Group>(), c = stage.add<Group>();
    // Inserting a node that already has a parent moves it, so c leaves the stage. Indices count
    // from 0, and the last child is the front one.
    group->insertAt(1, c);
    EXPECT_THAT(group->children(), ElementsAre(a, c, b));
    EXPECT_THAT(stage.children(), ElementsAre(group));
    a->toFront();
    b->toBack();
    EXPECT_THAT(group->children(), ElementsAre(b, c, a));
    // The refused insertion must leave the tree as it was, so the group's parent is checked after
    // the throw.
    EXPECT_THROW(a->asGroup()->insert(group), Error);
    EXPECT_EQ(group->parent(), &stage);
}

TEST_F(NodeTest, RemovalFinalizesTheSubtreeOnceAndFreesItAtTheEndOfTheStep) {
    std::string finalized;
    auto group = stage.add<Group>();
    auto child = group->add<Group>();
    // Each listener holds its own node, and the child's tries to remove what is already going.
    group->onFinalize.add([&, group] { finalized += "group "; });
    child->onFinalize.add([&, child] {
        // The parent can still be reached while the child finalizes. Its removal is already under
        // way, so this call must not finalize it a second time.
        finalized += "child ";
        child->parent()->removeSelf();
    });
    const std::weak_ptr<Node> memory = child;

    group->removeSelf();
    // Removal is final: a removed node cannot be inserted again, and whatever is added to a
    // removed group counts as removed too.
    stage.insert(child);
    EXPECT_TRUE(group->add<Group>()->isRemoved());
    EXPECT_EQ(finalized, "child group ");
    EXPECT_EQ(stage.numChildren(), 0);

    group.reset();
    child.reset();
    EXPECT_FALSE(memory.expired());
    // The listeners own their nodes, a cycle that would keep both alive for good. The step has to
    // drop the listeners for the memory to go.
    host.step();
    EXPECT_TRUE(memory.expired());
}

class SpriteTest : public NodeTest {
protected:
    Ref<Sprite> play(int loopCount, bool bounce) {
        // Three frames share the 300ms, so each shows for 100ms.
        const Sequence sequence{"run", {"target", "diamond", "rhythm_blue"}, 300ms, loopCount, bounce};
        auto sprite = stage.add<Sprite>(
            host.runtime().loop(), host.runtime().assets().sheet("assets/Game/Game-sheet.png"), std::vector{sequence});
        // Captures a plain reference, because a Ref held by the sprite's own listener would keep
        // the sprite alive.
        sprite->onSprite.add([this, &sprite = *sprite](SpritePhase phase) {
            // Indexed by the phase's value, so the names must follow the order of SpritePhase.
            const std::array names{"began", "next", "loop", "bounce", "ended"};
            events += fmt::format("{}{} ", names.at(static_cast<int>(phase)), sprite.frameNumber());
        });
        sprite->play();
        return sprite;
    }

    std::string events;
};

TEST_F(SpriteTest, LoopsOrBouncesAsOftenAsAskedAndEnds) {
    const auto looping = play(2, false);
    // Two rounds last 600ms, so the sprite must still be playing just before that.
    host.wait(599ms - kStep);
    EXPECT_TRUE(looping->isPlaying());
    host.wait(1s);
    EXPECT_EQ(std::exchange(events, ""), "began1 next2 next3 loop1 next2 next3 ended3 ");
    EXPECT_EQ(looping->frame()->name, "rhythm_blue");
    EXPECT_THROW(looping->setSequence("walk"), Error);

    play(1, true);
    // One bounce runs 1 2 3 2 1: the turn is reported on frame 2, without showing frame 3 twice,
    // and the end on frame 1.
    host.wait(1s);
    EXPECT_EQ(events, "began1 next2 next3 bounce2 ended1 ");
}

TEST_F(SpriteTest, MayRemoveItselfInItsOwnEvent) {
    Sprite* sprite = play(kEndless, false).get();
    sprite->onSprite.add([sprite](SpritePhase phase) {
        if (phase == SpritePhase::Loop) sprite->removeSelf();
    });
    // Long enough for three rounds, yet nothing may follow the first loop event, in which the
    // sprite goes.
    host.wait(1s);
    EXPECT_EQ(events, "began1 next2 next3 loop1 ");
}

}  // namespace
}  // namespace engine
