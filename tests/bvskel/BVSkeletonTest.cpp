// The animated skeleton with its display binding, its custom attachments and the skeleton button.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bvkit/BVAudio/BVAudio.hpp"
#include "bvkit/BVWidget/ButtonMultiState.hpp"
#include "bvskel/CustomAttachmentConfigs.hpp"
#include "engine/core/Error.hpp"
#include "engine/scene/Image.hpp"
#include "support/SkeletonStage.hpp"

namespace bvskel {
namespace {

using namespace std::chrono_literals;
using engine::Point;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Lengths in the file are four times those on the stage, and its y axis points the other way: the
// body bone's y of 40 becomes -10, and the slot's x of 8 becomes 2. "walk" covers 240 in one
// second, so 60 on the stage.
constexpr const char* kGhost = R"({
    "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 40}],
    "slots": [{"name": "glow", "bone": "root", "attachment": "ghost/glow", "additive": true, "alpha": 0.5},
              {"name": "body", "attachment": "ghost/ghost1", "x": 8}],
    "skins": {"default": {"body": {"ghost/ghost1": {}}},
              "boo": {"body": {"ghost/ghost1": "ghost/ghost1_boo"}},
              "gone": {"body": {"ghost/ghost1": {"type": "point"}}}},
    "animations": {
        "walk": {"bones": {"body": {"translate": [[0, 0, 0], [1, 240, 0]]}}, "events": [[0.5, "step/left", "hop"]]},
        "park": {"duration": 1, "bones": {"body": {"translate": [[0, -40, 0]]}}},
        "turn": {"bones": {"body": {"rotate": [[0, 90]], "scale": [[0, 2, 3]]}},
                 "slots": {"body": {"color": [[0, "ff000033"]]}}},
        "blink": {"bones": {"body": {"scale": [[0, 1], [0.1, 0, "step"], [0.5, 1.5, "step"]]}}},
        "swap": {"slots": {"body": {"attachment": [[0, "ghost/ghost2"], [0.5, null]]}},
                 "drawOrder": [[0, {"glow": 1}]]}}})";

// At a quarter, 320 by 160 makes a button of 80 by 40. The looks last 0.2 seconds, so a wait of
// one second outlasts any of them.
constexpr const char* kButton = R"({"skeleton": {"width": 320, "height": 160}, "bones": [{"name": "root"}],
    "animations": {"pressing": {"duration": 0.2}, "pressed": {"duration": 0.2},
                   "releasing": {"duration": 0.2}, "released": {"duration": 0.2}}})";

// Skeleton files are written to a temporary folder that the host reads as its resources. The
// folder is declared before the host, which needs its path, and so it also outlives the host.
class BVSkeletonTest : public testing::Test {
protected:
    std::string write(const std::string& name, std::string_view text) {
        engine::replaceFile(folder.path() / name, text);
        return name;
    }

    // Writes the file again at each call and overwrites the name and the animations of the given
    // state, so a caller passes just the callbacks it needs.
    BVSkeletonConfig ghost(AnimationStateConfig state = {}) {
        state.name = "State";
        state.animations = {"walk", "park", "turn", "blink", "swap"};
        return {.json = write("ghost.json", kGhost),
                .baseImageSheetFolder = "assets/SpecialGuests/",
                .animationStates = {state}};
    }

    /// Its slot shows `attachment` until the animation "empty"; the animation "fire" holds `events`.
    BVSkeletonConfig holderOf(std::string_view attachment, CustomAttachmentConfigs custom,
                              std::string_view events = "") {
        // Doubled braces come out as single ones. The two plain pairs take the attachment's name
        // and the events, which are pasted in as JSON text and so must bring their own brackets
        // and quotes.
        const std::string file = fmt::format(
            R"({{"bones": [{{"name": "it"}}], "slots": [{{"name": "it", "attachment": "{}"}}], "animations": {{
                "fire": {{"events": [{}]}}, "empty": {{"slots": {{"it": {{"attachment": [[0, null]]}}}}}}}}}})",
            attachment, events);
        // Every holder gets a file name of its own, because skeletons share the data of a file
        // that is in use: a different text under an old name could go unread.
        return {.json = write(fmt::format("holder{}.json", ++holders), file),
                .animationStates = {{.name = "State", .animations = {"fire", "empty"}}},
                .customAttachmentConfigs = customAttachments(std::move(custom))};
    }

    ButtonSkeletonConfig button() { return {.skeleton = {.json = write("button.json", kButton)}}; }

    // Gives null for an empty slot and also for a slot whose node is not a Shown, so a test must
    // name the type it expects.
    template <typename Shown = engine::Image>
    static engine::Ref<Shown> shownIn(const BVSkeleton& skeleton, std::string_view slot) {
        const SlotImage* image = skeleton.getObjectFromSlot(slot);
        return image ? std::dynamic_pointer_cast<Shown>(image->node) : nullptr;
    }

    // Names the current animation of the "general" state, with " looping" added for a looped
    // entry, or gives an empty string when there is none.
    static std::string playing(ButtonBaseSkeleton& base) {
        const auto entry = base.skeleton().getCurrentAnimationData("general");
        return entry ? entry->animation->name + (entry->loop ? " looping" : "") : "";
    }

    support::TemporaryDirectory folder;
    support::SkeletonStage host{{.resources = folder.path()}};
    std::vector<std::string> log;
    int holders = 0;
};

TEST_F(BVSkeletonTest, ImagesFollowTheirBonesAtAQuarterOfTheFilesLengths) {
    const auto skeleton = host.start(ghost());
    host.step();
    const auto body = shownIn(*skeleton, "body");
    EXPECT_EQ(body->position(), (Point{2, -10}));
    EXPECT_EQ(shownIn(*skeleton, "glow")->blend(), engine::Blend::Add);
    EXPECT_EQ(shownIn(*skeleton, "glow")->alpha(), 0.5);

    // The scale of 2 stretches the slot's x of 8 to 16 and the turn of 90 degrees points it along
    // the file's y. That makes 40 + 16 = 56, a quarter of which is 14. The rotation changes its
    // sign together with the y axis. No step is made in between: the new pose has to be on the
    // images when the call returns.
    skeleton->setAnimationByName("turn");
    EXPECT_NEAR(body->x(), 0, 1e-9);
    EXPECT_NEAR(body->y(), -14, 1e-9);
    EXPECT_EQ(body->rotation(), -90);
    EXPECT_EQ((Point{body->xScale(), body->yScale()}), (Point{2, 3}));
    EXPECT_EQ(body->fillColor(), (engine::Color{1, 0, 0}));
    // The last two digits of the colour are its alpha: hexadecimal 33 is 51, and 51 / 255 = 0.2.
    EXPECT_DOUBLE_EQ(body->alpha(), 0.2);
}

TEST_F(BVSkeletonTest, WhatOtherCodeGivesAnImageStaysOnTopEvenThroughAScaleOfZero) {
    const auto skeleton = host.start(ghost());
    skeleton->setAnimationByName("blink");
    const auto body = shownIn(*skeleton, "body");
    // These changes are made on the image itself, past the skeleton, which has to keep them while
    // it goes on writing its own pose.
    body->translate({10, 0});
    body->setScale(2);
    host.wait(300ms);
    // At 0.3 seconds the key of scale 0 holds. The factor of 2 can no longer be read back from the
    // image's scale, yet it has to return with the next key.
    EXPECT_EQ(body->xScale(), 0);
    host.wait(300ms);
    // 1.5 from the animation times 2 from outside gives 3. The slot's x of 8 becomes 12 under that
    // scale, so 3 on the stage, and the 10 from outside make it 13.
    EXPECT_EQ(body->xScale(), 3);
    EXPECT_EQ(body->x(), 13);
    EXPECT_EQ(skeleton->getObjectFromSlot("body")->lastScaleX, 1.5);
}

TEST_F(BVSkeletonTest, SlotsSwapStackAndLoseTheirImages) {
    const auto skeleton = host.start(ghost());
    host.step();
    const auto first = shownIn(*skeleton, "body");
    skeleton->setAnimationByName("swap");
    EXPECT_TRUE(first->isRemoved());
    EXPECT_TRUE(host.showsFrame("ghost2"));
    // The draw order moves "glow" up by one place, so the body, first in the list of children, now
    // lies under it.
    EXPECT_THAT(skeleton->children(), ElementsAre(shownIn(*skeleton, "body"), shownIn(*skeleton, "glow")));
    host.wait(1s);
    // The null key at 0.5 seconds has emptied the body's slot, which leaves "glow".
    EXPECT_EQ(skeleton->numChildren(), 1);

    skeleton->changeSkin("boo");
    host.step();
    EXPECT_FALSE(host.showsFrame("ghost1_boo")) << "an idle skeleton is not redrawn";
    // "walk" has no keys for slots. It is played to get the skeleton drawn again, now with the
    // changed skin.
    skeleton->setAnimationByName("walk");
    EXPECT_TRUE(host.showsFrame("ghost1_boo"));
    // This skin has a point where the others have a picture, so the body's slot shows no image
    // although its attachment is found.
    skeleton->changeSkin("gone");
    host.step();
    EXPECT_EQ(skeleton->numChildren(), 1);
}

TEST_F(BVSkeletonTest, UnnamedStatesWinOverThoseOfZIndexWhereTheEarlierWins) {
    // "walk" begins at 0 and "park" holds -40, so -10 on the stage; x therefore tells which state
    // was applied last. In the third case A is not listed and so wins over B. The name "none"
    // belongs to no state and has to do no harm.
    for (const auto& [zIndex, x] : std::vector<std::pair<std::vector<std::string>, double>>{
             {{"none", "A", "B"}, 0}, {{"B", "A"}, -10}, {{"B"}, 0}}) {
        BVSkeletonConfig config = ghost();
        config.animationStates = {{.name = "A", .animations = {"walk"}}, {.name = "B", .animations = {"park"}}};
        config.zIndex = zIndex;
        const auto skeleton = host.start(config);
        skeleton->setAnimationByName("walk");
        skeleton->setAnimationByName("park");
        EXPECT_EQ(skeleton->findBone("body")->worldX(), x) << zIndex.front();
    }
}

TEST_F(BVSkeletonTest, PausedTimeNeverCounts) {
    const auto skeleton = host.start(ghost());
    skeleton->setAnimationByName("park");
    host.wait(100ms);
    skeleton->gameObject_pause();
    host.wait(5s);
    // Setting an animation during the pause must not let the following 5 seconds count towards it.
    skeleton->setAnimationByName("walk");
    host.wait(5s);
    skeleton->gameObject_resume();
    host.step();
    skeleton->timeScale = 2;
    // 250 ms at double speed are 0.5 seconds of "walk": 120 in the file, 30 on the stage. The
    // tolerance leaves no room for time added by the pause or by the step right after it.
    host.wait(250ms);
    EXPECT_NEAR(skeleton->findBone("body")->worldX(), 30, 1e-6);

    skeleton->gameObject_stop();
    EXPECT_FALSE(skeleton->hasAnimationPlaying());
    // The pose outlives the stop. The first start keeps it, so x stays at 30; the second returns
    // to the setup pose, where x is 0. The order matters, as after a reset there would be nothing
    // left to keep.
    for (const bool keep : {true, false}) {
        skeleton->gameObject_start({.doNotSetToSetupPose = keep});
        host.step();
        EXPECT_NEAR(skeleton->findBone("body")->worldX(), keep ? 30 : 0, 1e-6);
        skeleton->gameObject_stop();
    }
    // On a stopped skeleton the call leaves a line in the log instead of throwing.
    skeleton->setAnimationByName("walk");
    EXPECT_EQ(host.logged("calling setAnimationByName before addSkeletonEnterFrameListener"), 1);
}

TEST_F(BVSkeletonTest, CallbacksChainAnimationsAndDestroyTheSkeleton) {
    BVSkeletonConfig config = ghost({
        .onEnd = [&](BVSkeleton&, TrackEntry& entry, int) { log.push_back("end " + entry.animation->name); },
        .onComplete =
            [](BVSkeleton& skeleton, TrackEntry& entry, int, int) {
                // "walk" hands over to "park", and the end of "park" removes the skeleton from
                // within its own callback. Both last one second, so the wait of 3 covers them.
                entry.animation->name == "walk" ? skeleton.setAnimationByName("park") : skeleton.removeSelf();
            },
        .onEvent = [&](BVSkeleton&, TrackEntry&, int, const auto& event) { log.push_back(event.stringValue); },
    });
    config.callbacks.onStop = [&](BVSkeleton&) { log.emplace_back("stop"); };
    // The test holds just a weak pointer, so that expired() can show that nobody else keeps the
    // skeleton after its removal. The pointer from lock() lives no longer than its statement.
    const std::weak_ptr skeleton = host.start(config);
    skeleton.lock()->setAnimationByName("walk");
    host.wait(3s);
    EXPECT_THAT(log, ElementsAre("hop", "end walk", "end park", "stop"));
    EXPECT_TRUE(skeleton.expired());
}

TEST_F(BVSkeletonTest, DataAreSharedWhileInUseOrPreloaded) {
    const std::string json = ghost().json;
    const std::weak_ptr data = host.skeletons.dataOf(json);
    EXPECT_TRUE(data.expired());
    // Both skeletons are still there when the addresses are compared, so equal addresses mean one
    // shared object.
    EXPECT_EQ(&host.start(ghost())->data(), &host.start(ghost())->data());
    host.skeletons.preloadJson(write("kept.json", kGhost));
    // The file can no longer be parsed, so the next call succeeds only if the preloaded data are
    // used instead of the file.
    write("kept.json", "damaged");
    EXPECT_NO_THROW(host.skeletons.dataOf("kept.json"));
    EXPECT_THAT([&] { host.skeletons.dataOf("absent.json"); }, ThrowsMessage<engine::Error>(HasSubstr("absent.json")));
}

TEST_F(BVSkeletonTest, EventsDriveEmittersWhileTheirSlotShowsThem) {
    // Both events lie at time 0 and thus fire as soon as the animation is set. The first names an
    // action that emitters know, the second one that they do not, which has to give a warning and
    // no error.
    const auto skeleton =
        host.start(holderOf("_em/fire", {.emitter = {{"fire", {.filePath = "assets/Particles/emitter_fire.json"}}}},
                            R"([0, "_em/fire", "startEmitter"], [0, "_em/fire", "dance"])"));
    host.step();
    const auto emitter = shownIn<bvkit::Emitter>(*skeleton, "it");
    EXPECT_FALSE(emitter->started());
    skeleton->setAnimationByName("fire");
    EXPECT_TRUE(emitter->started());
    EXPECT_EQ(host.logged("BVSkeleton : WARNING : unknown action dance for emitter fire."), 1);
    skeleton->gameObject_stop();
    EXPECT_FALSE(emitter->started());

    skeleton->gameObject_start();
    // "empty" takes the emitter out of the slot, and "fire" has no key that would bring it back.
    // Its event then finds no emitter and is logged as failed.
    skeleton->setAnimationByName("empty");
    skeleton->setAnimationByName("fire");
    EXPECT_EQ(host.logged("emitter fire is not instanced. Failed on event string startEmitter."), 1);
}

TEST_F(BVSkeletonTest, ASoundStartedOnceStaysSilentUntilAnEventStopsIt) {
    static constexpr bvkit::SoundRecord kHum{.file = "assets/Sounds/Events/BoxLoop.wav", .loops = -1, .channel = 9};
    // The slot's attachment plays no part here; the sounds are driven by the events alone. The
    // stop at 1 second is reached only when "fire" is left to run that long.
    const auto skeleton = host.start(holderOf(
        "_img/none", {.image = {{"none", std::nullopt}}, .sound = {{"hum", kHum}}},
        R"([0, "_snd/hum", "startOnceSound"], [0, "_snd/other", "startSound"], [1, "_snd/hum", "stopSound"])"));
    // Plays "fire" from its start and tells whether channel 9, the one given to the hum, is
    // sounding right afterwards.
    const auto soundsAfterFiring = [&] {
        skeleton->setAnimationByName("fire");
        return host.runtime().mixer().isPlaying(9);
    };
    EXPECT_TRUE(soundsAfterFiring());
    EXPECT_EQ(host.logged("sound other is not configured. Failed on event string startSound."), 1);
    skeleton->gameObject_stop();
    skeleton->gameObject_start();
    // Stopping the skeleton silenced the hum but did not clear the mark that it had been started,
    // so the same event does not start it again.
    EXPECT_FALSE(soundsAfterFiring());
    // Two seconds take "fire" past its stopSound event at 1 second, after which startOnceSound
    // works once more.
    host.wait(2s);
    EXPECT_TRUE(soundsAfterFiring());
}

TEST_F(BVSkeletonTest, FaultsOfAFileOrItsConfigurationAreErrors) {
    const CustomAttachmentConfigs custom{.group = {{"nothing", [](BVSkeleton&) { return nullptr; }}}};
    // In the last row the attachment "plain" is itself a fault, but the event's message is
    // expected: events are handled before the slots get their images.
    for (const auto& [attachment, events, message] : std::vector<std::array<std::string, 3>>{
             {"plain", "", "Found atachment without '/' nor custom createImage plain"},
             {"_what/x", "", "Unknown customAttachment type"},
             {"_txt/title", "", "Missing Text customAttachment \"title\" config"},
             {"_group/nothing", "", "Error creating CustomAttachment - cannot be nil"},
             {"plain", R"([0, "_txt/title"])", "Unknown CustomEvent type _txt"}}) {
        const auto skeleton = host.start(holderOf(attachment, custom, events));
        // Starting the skeleton must still succeed. The fault comes out when the first animation
        // is set, and the message is compared as a whole, with its prefix.
        EXPECT_THAT([&] { skeleton->setAnimationByName("fire"); },
                    ThrowsMessage<engine::Error>("BVSkeleton : ERROR : " + message));
        EXPECT_THROW(skeleton->addAnimationByName("unlisted"), engine::Error);
    }
}

TEST_F(BVSkeletonTest, StyledAttachmentsAreDrawnOnTheirBoneAndGoWithTheirSlot) {
    constexpr std::string_view kSheet = "assets/General/General-sheet.png";
    const CustomAttachmentConfigs custom{
        .text = {{"it", {.style = bvkit::TextStyle{"teko-big", 20, engine::kWhite}, .label = "Boo"}}},
        .button = {{"it", bvkit::ButtonOldConfig{.style = {"bt_close_notpressed", "bt_close_pressed", kSheet}}}},
        .image = {{"it", bvkit::ImageStyle{kSheet, "icon_guest"}}},
        .box = {{"it", {.style = bvkit::BoxStyle{.color = engine::kWhite}, .width = 30, .height = 20}}}};
    // The configurations share the name "it", so the prefix alone decides which of the four maps
    // is searched.
    for (const char* attachment : {"_txt/it", "_bt/it", "_img/it", "_box/it"}) {
        SCOPED_TRACE(attachment);
        const auto skeleton = host.start(holderOf(attachment, custom));
        host.step();
        // The name before :: is looked up among namespaces and types, so this is the namespace
        // host and not the fixture's member of that name.
        const auto shown = host::visibleNodes(host.runtime());
        const engine::Bounds bounds = shownIn<engine::Node>(*skeleton, "it")->contentBounds();
        EXPECT_GT(bounds.width(), 10);
        // The holder's single bone lies at its origin, so the middle of what is drawn must be the
        // skeleton's own position.
        EXPECT_NEAR(bounds.center().x, skeleton->x(), 0.01);
        EXPECT_NEAR(bounds.center().y, skeleton->y(), 0.01);
        skeleton->setAnimationByName("empty");
        host.step();
        EXPECT_LT(host::visibleNodes(host.runtime()).size(), shown.size());
    }
}

TEST_F(BVSkeletonTest, DebugDrawingMarksEachBoneOnceOverTheImages) {
    const auto skeleton = host.start(ghost());
    skeleton->setDebug(true);
    skeleton->setAnimationByName("swap");
    host.wait(100ms);
    // Two images and two marks for each of the two bones. The wait spans several frames, so marks
    // that piled up from frame to frame would raise the count.
    EXPECT_EQ(skeleton->children().size(), 2 + 2 * 2);
    // The body bone lies 10 above the skeleton's position. Green well over red there means that
    // the mark is drawn on top of the image.
    const engine::Pixel joint = host.pixelAt(skeleton->position() + Point{0, -10});
    EXPECT_GT(joint.g, joint.r + 100);
}

TEST_F(BVSkeletonTest, AButtonAttachmentPlaysItsFourLooksAndGoesWithItsSlot) {
    ButtonSkeletonConfig config = button();
    // This concerns the look at the start: the log below begins with "released" but ends with
    // "released looping" after a touch.
    config.dontLoopReleased = true;
    config.action.onReleaseInBounds = [&](auto&, auto&) { log.emplace_back("release"); };
    const auto skeleton = host.start(holderOf("_bt/ok", {.button = {{"ok", config}}}));
    host.step();
    const auto shown = shownIn<ButtonSkeleton>(*skeleton, "it");
    EXPECT_EQ(shown->config.size, (engine::Size{80, 40}));

    log.push_back(playing(*shown));
    // Runs the same three steps for the press and for the release. The look is read right after
    // the touch and again a second later, when the short animation has given way to the looped
    // one. "release" comes before "releasing" because the action is called while up() is still
    // running.
    for (const auto touch : {&support::TestHost::down, &support::TestHost::up}) {
        (host.*touch)({199, 240}, 1);
        log.push_back(playing(*shown));
        host.wait(1s);
        log.push_back(playing(*shown));
    }
    EXPECT_THAT(log,
                ElementsAre("released", "pressing", "pressed looping", "release", "releasing", "released looping"));

    skeleton->gameObject_pause();
    EXPECT_EQ(shown->skeleton().gameObject_state(), bvkit::kStatePaused);
    skeleton->setAnimationByName("empty");
    // The local pointer keeps the button in existence after its slot has let it go, so its state
    // can still be asked for.
    EXPECT_EQ(shown->gameObject_parent(), nullptr);
    EXPECT_EQ(shown->skeleton().gameObject_state(), bvkit::kStateDead);
}

TEST_F(BVSkeletonTest, TheStatesOfAMultiStateButtonFollowItsLifecycleAndItsFinger) {
    // Builds a bare look without touch handling of its own, as the multi-state button requires.
    // The builder after it makes a complete button, which has to be refused as a state.
    const auto base = [&](auto&) { return std::make_shared<ButtonBaseSkeleton>(host.skeletons, button()); };
    const auto whole = [&](auto&) { return std::make_shared<ButtonSkeleton>(host.skeletons, button()); };
    const auto multi = host.stage().add<bvkit::ButtonMultiState>(
        host.library.core(), host.skeletons.ui.backKey,
        bvkit::ButtonMultiStateConfig{
            .size = {80, 40}, .stateBuilders = {{"a", base}, {"b", base}, {"whole", whole}}, .initialState = "a"});
    const auto current = [&]() -> auto& {
        return dynamic_cast<ButtonBaseSkeleton&>(multi->current());
    };
    // This reference is used again after the change to "b", which relies on the multi-state button
    // keeping the states it has left.
    ButtonBaseSkeleton& first = current();
    EXPECT_FALSE(first.isAlive());
    multi->gameObject_start();

    host.down({10, 10});
    EXPECT_EQ(playing(first), "pressing");
    // The finger is still down, so the new state begins with the held look and skips "pressing".
    multi->setState("b");
    EXPECT_FALSE(first.isAlive());
    EXPECT_EQ(playing(current()), "pressed looping");
    // The refused change must leave "b" in place: the finger lifted next is answered by that
    // state.
    EXPECT_THAT([&] { multi->setState("whole"); },
                ThrowsMessage<engine::Error>(HasSubstr("button state \"whole\" has a bvbutton field.")));
    host.up({10, 10});
    EXPECT_EQ(playing(current()), "releasing");

    // The action changes the state in the middle of handling the release. "a" must then appear at
    // rest, without "releasing".
    current().config.action.onReleaseInBounds = [&](auto&, auto&) { multi->setState("a"); };
    host.tap({10, 10});
    EXPECT_EQ(playing(current()), "released looping") << "a state that a release brings is not held down";
}

}  // namespace
}  // namespace bvskel
