/*
 * Checks reading a skeleton from JSON, posing it by animations, and dressing it with skins. A
 * small robot is read at a scale of 0.25 and shared by the fixture's tests, which pose it at
 * chosen times and compare bones, slots, draw order and events with values worked out by hand. The
 * last test feeds the reader one faulty text after another and compares the whole message.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Error.hpp"
#include "engine/skeleton/Skeleton.hpp"
#include "engine/skeleton/SkeletonReader.hpp"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::ThrowsMessage;

// Lengths are in file units and come out a quarter as long. A slot without a bone hangs on the
// bone of its own name. A key begins with its time and may end with an easing, which shapes the
// way from the key before it. Many tests use these numbers, so a change here shifts their expected
// values.
constexpr const char* kRobot = R"({
  "skeleton": {"width": 400, "height": 200},
  "bones": [{"name": "root"},
            {"name": "arm", "parent": "root", "x": 40, "rotation": 90, "scale": [2, 1]},
            {"name": "hand", "parent": "arm", "x": 20, "rotation": 10},
            {"name": "twin", "parent": "root", "rotation": 30, "flipX": true}],
  "slots": [{"name": "arm", "attachment": "robot/arm", "y": 8},
            {"name": "hand", "attachment": "tool", "x": 4, "color": "ff000080"},
            {"name": "lamp", "bone": "root"}],
  "skins": {"default": {"hand": {"tool": "robot/claw"}},
            "cook": {"hand": {"tool": {"image": "robot/pan", "y": 12}}},
            "bare": {}},
  "events": {"beep": {"int": 3, "string": "soft"}},
  "animations": {
    "wave": {
      "duration": 2,
      "bones": {"arm": {"translate": [[0.5, 4, 0], [1.5, 44, 80]], "rotate": [[0, 0], [1, 720, "inQuad"]],
                        "scale": [[0, 1], [1, 2, 3, "step"]]}},
      "slots": {"lamp": {"attachment": [[0.5, "robot/lamp"], [1, null]], "alpha": [[0, 0], [1, 1, "outBack"]]}},
      "drawOrder": [[0.5, {"arm": 2}], [1, {}]],
      "events": [[0, "beep"], [1, "beep", "loud"], [2, "end", {"float": 0.5}]]},
    "turn": {"bones": {"root": {"rotate": [[0, 350]], "translate": [[0, 40, 0]]}}}}})";

class SkeletonTest : public testing::Test {
protected:
    // Equal times and no event list, so this only sets the pose.
    void poseAt(double time) { data->animation("wave").apply(skeleton, time, time, false); }

    // Returns the events in firing order as name and string value, joined by a colon.
    std::vector<std::string> eventsBetween(double lastTime, double time, bool loop) {
        SkeletonEvents fired;
        data->animation("wave").apply(skeleton, lastTime, time, loop, &fired);
        std::vector<std::string> names;
        for (const SkeletonEvent* event : fired) {
            names.push_back(event->name + ":" + event->stringValue);
        }
        return names;
    }

    // The members are initialized in this order: the skeleton needs the data, and the references
    // below point into the skeleton. They also need the names to exist in kRobot, as the results
    // of the lookups are dereferenced unchecked.
    std::shared_ptr<const SkeletonData> data = readSkeletonData(kRobot, "robot.json", 0.25);
    Skeleton skeleton{data};
    Bone& root = *skeleton.findBone("root");
    Bone& arm = *skeleton.findBone("arm");
    Bone& hand = *skeleton.findBone("hand");
    Slot& lamp = *skeleton.findSlot("lamp");
};

TEST_F(SkeletonTest, ScalesLengthsAndChainsTransforms) {
    EXPECT_EQ(data->header, (Size{400, 200}));
    // The hand's x of 20 is read as 5, doubled by the arm's scale and turned by 90 degrees, then
    // added to the arm's own (10, 0), which gives (10, 10).
    EXPECT_NEAR(hand.worldX(), 10, 1e-9);
    EXPECT_NEAR(hand.worldY(), 10, 1e-9);
    EXPECT_EQ(hand.worldRotation(), 100);
    EXPECT_EQ(hand.worldScale(), (Point{2, 1}));

    // The flip comes after the rotation: (2, 0) turned by 30 degrees is (1.73, 1), and mirroring x
    // gives (-1.73, 1).
    const Point tip = skeleton.findBone("twin")->world().apply(Point{2, 0});
    EXPECT_NEAR(tip.x, -std::sqrt(3), 1e-9);
    EXPECT_NEAR(tip.y, 1, 1e-9);
}

TEST_F(SkeletonTest, ANegativeScaleMirrorsTheWholeChain) {
    root.local.scale.x = -1;
    // Writing to local does not change the world values; they follow with this call.
    skeleton.updateWorldTransform();
    EXPECT_NEAR(hand.worldX(), -10, 1e-9);
    EXPECT_NEAR(hand.worldY(), 10, 1e-9);
    EXPECT_EQ(hand.worldRotation(), -100);
}

TEST_F(SkeletonTest, KeysEaseFromTheSetupPoseAndHoldAtTheirEnd) {
    poseAt(0.25);
    EXPECT_EQ(arm.local.position, (Point{10, 0})) << "untouched before the first key";
    poseAt(0.5);
    // Rotation keys add to the setup pose: at half time inQuad gives a quarter of 720. The full
    // angle counts here, not the shortest way.
    EXPECT_EQ(arm.local.rotation, 90 + 180);
    // A step key holds the value before it until its own time, so the scale is still the setup's.
    EXPECT_EQ(arm.local.scale, (Point{2, 1}));
    poseAt(0.8);
    EXPECT_EQ(lamp.color.a, 1) << "the overshoot is clamped";
    EXPECT_EQ(lamp.attachment()->name, "robot/lamp");
    // Slot 0, the arm, is moved two places towards the end of the list.
    EXPECT_THAT(skeleton.drawOrder(), ElementsAre(1, 2, 0));
    poseAt(1);
    // Halfway between (4, 0) and (44, 80) lies (24, 40), scaled to (6, 10) and added to the
    // setup's (10, 0).
    EXPECT_EQ(arm.local.position, (Point{16, 10}));
    EXPECT_EQ(lamp.attachment(), nullptr);
    // The key with an empty object brings back the setup order.
    EXPECT_THAT(skeleton.drawOrder(), ElementsAre(0, 1, 2));
    poseAt(9);
    // Scale keys multiply the setup: (2, 1) times (2, 3). Without looping, a time far past the end
    // holds the last key.
    EXPECT_EQ(arm.local.scale, (Point{4, 3}));

    poseAt(0.6);
    skeleton.setToSetupPose();
    EXPECT_EQ(arm.local.rotation, 90);
    EXPECT_EQ(lamp.attachment(), nullptr);
    EXPECT_THAT(skeleton.drawOrder(), ElementsAre(0, 1, 2));
}

TEST_F(SkeletonTest, MixingGoesPartOfTheShortestWay) {
    data->animation("turn").mix(skeleton, 0, 0, false, nullptr, 0.5);
    // The key's x of 40 is read as 10, and half of that is mixed in.
    EXPECT_EQ(root.local.position, (Point{5, 0}));
    // From 0 to 350 the short way is -10, and half of it is -5.
    EXPECT_EQ(root.local.rotation, -5);
}

TEST_F(SkeletonTest, EachEventFiresOnceARound) {
    // A key fires when it lies after the last time and not after the new one, so the key at 0
    // needs a last time below 0.
    EXPECT_THAT(eventsBetween(-1, 0, true), ElementsAre("beep:soft"));
    EXPECT_THAT(eventsBetween(0, 1, true), ElementsAre("beep:loud"));
    EXPECT_THAT(eventsBetween(1, 1.9, true), ElementsAre());
    // Crosses the end at 2: first the rest of the old round, then the new one from its key at 0
    // on. The event named end fires without being declared under events.
    EXPECT_THAT(eventsBetween(1.9, 2.1, true), ElementsAre("end:", "beep:soft"));
    // These times lie in the second round and stand for 0.1 to 1.5, so only the key at 1 fires.
    EXPECT_THAT(eventsBetween(2.1, 3.5, true), ElementsAre("beep:loud"));
    EXPECT_THAT(eventsBetween(1.9, 2.1, false), ElementsAre("end:"));
}

TEST_F(SkeletonTest, SkinsFallBackOnTheDefaultAndOnTheSlot) {
    const Slot& slot = *skeleton.findSlot("hand");
    skeleton.setSkin("cook");
    EXPECT_EQ(slot.attachment()->name, "robot/pan");
    // The skin's entry gives only y, 12 read as 3; x comes from the slot, 4 read as 1.
    EXPECT_EQ(slot.attachment()->placement.position, (Point{1, 3}));
    skeleton.setSkin("bare");
    // The bare skin has no entry for the hand, so the default skin's applies.
    EXPECT_EQ(slot.attachment()->name, "robot/claw");
    skeleton.setAttachment("hand", std::nullopt);
    EXPECT_EQ(slot.attachment(), nullptr);
    EXPECT_THAT([&] { skeleton.setSkin("pilot"); }, ThrowsMessage<Error>("Skin not found: pilot"));
}

TEST(SkeletonReader, NamesTheFileAndTheEntryOfAFault) {
    // Wraps the animation in the least that it can refer to: one bone and one slot, both named b.
    const auto animated = [](const std::string& animation) {
        return R"({"bones": [{"name": "b"}], "slots": [{"name": "b"}], "animations": {"go": )" + animation + "}}";
    };
    // Each message gives the path to the entry. Places in lists count from 1, so rotate[2] is the
    // second key and alpha[1][3] the third value of the first. A bone's own name is not yet known
    // when its parent is looked up, hence the unknown bone. An easing does not stand in for a
    // missing number, and with a single slot there is no place to move it to.
    const std::pair<std::string, std::string> cases[] = {
        {"{", "not JSON"},
        {"{}", R"("bones" is missing)"},
        {R"({"bones": [{"name": "a", "parent": "a"}]})", R"(bones[a]: unknown bone "a")"},
        {R"({"bones": [{"name": "a"}, {"name": "a"}]})", "bones[a]: the name is taken"},
        {R"({"bones": [{"name": "a", "scaleX": 2}]})", R"(bones[a]: unknown field "scaleX")"},
        {R"({"bones": [{"name": "a", "x": "1"}]})", "bones[a].x: expected a number"},
        {animated(R"({"bones": {"b": {"rotate": [[1, 0], [0, 0]]}}})"),
         "animations.go.bones.b.rotate[2]: the key is out of order"},
        {animated(R"({"bones": {"b": {"translate": [[0, 1, "linear"]]}}})"),
         "animations.go.bones.b.translate[1]: the key has too few values"},
        {animated(R"({"slots": {"b": {"alpha": [[0, 1, "wobbly"]]}}})"),
         R"(animations.go.slots.b.alpha[1][3]: unknown easing "wobbly")"},
        {animated(R"({"slots": {"b": {"color": [[0, "red"]]}}})"),
         "animations.go.slots.b.color[1][2]: expected a colour, rrggbb or rrggbbaa"},
        {animated(R"({"drawOrder": [[0, {"b": 1}]]})"), "animations.go.drawOrder[1][2].b: no free place there"},
        {animated(R"({"duration": 1, "events": [[2, "late"]]})"), "animations.go: a key at 2 lies after the end"},
    };
    for (const auto& fault : cases) {
        // Matches the whole message, so any change to the reader's wording has to be made here
        // too.
        EXPECT_THAT([&] { readSkeletonData(fault.first, "x.json", 1); },
                    ThrowsMessage<Error>("x.json: " + fault.second));
    }
}

}  // namespace
}  // namespace engine
