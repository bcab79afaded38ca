// Plays every animation of the game's skeleton files, and draws each as a filmstrip for the gallery.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/Display.hpp"
#include "engine/scene/Shapes.hpp"
#include "support/SkeletonStage.hpp"

namespace bvskel {
namespace {

using namespace std::chrono_literals;
using support::SkeletonStage;

constexpr engine::Color kSky{0.07, 0.1, 0.3};
constexpr engine::Color kEndingPink{0.992, 0.486, 1};
/// Long enough for every building to arrive.
constexpr auto kSettled = 6s;

/// The animations of a scene follow one another without a reset, as in the game.
struct Take {
    std::string animation;
    int track = 1;
    bool loop = false;
};

struct Scene {
    std::string name;
    std::string json;
    std::vector<Take> takes;
    std::vector<std::string> skins;
    /// From the screen's centre.
    engine::Point offset;
    bool overTheHouse = true;
    engine::Color backdrop = kSky;
};

// Every building has a track of its own, on which its looped idle animation follows its arrival,
// so the buildings already filmed stay in the picture. Track 0 is shared by the first and the last
// take.
std::vector<Take> houseTakes() {
    std::vector<Take> takes{{"tap", 0}};
    int track = 0;
    for (const std::string_view building : support::kBuildings) {
        takes.push_back({fmt::format("{}_on", building), ++track});
        takes.push_back({fmt::format("{}_idle", building), track, true});
    }
    takes.insert(takes.end(), {{"dinosaur_fire", ++track}, {"game_end_intro", 0}});
    return takes;
}

// The takes are named "movement1" up to the given number and keep the defaults of Take: track 1,
// not looped.
Scene guests(const std::string& name, const std::string& file, int movements, std::vector<std::string> skins = {}) {
    Scene scene{.name = name, .json = "assets/SpecialGuests/" + file, .skins = std::move(skins)};
    for (int number = 1; number <= movements; ++number) {
        scene.takes.push_back({fmt::format("movement{}", number)});
    }
    return scene;
}

// A scene must list as many takes as its file has animations, and one with skins needs at least
// two takes, because filmSkins plays the first two.
std::vector<Scene> scenes() {
    return {
        {.name = "house", .json = "assets/House/building.json", .takes = houseTakes(), .overTheHouse = false},
        {.name = "ending",
         .json = "assets/GameEnding/game_ending.json",
         .takes = {{"animation"}},
         .overTheHouse = false,
         .backdrop = kEndingPink},
        {.name = "van",
         .json = "assets/PartyVan/party_van.json",
         .takes = {{"arrive", 2}, {"lights", 1, true}, {"leave", 2}},
         .skins = {"van", "bigvan", "limo", "limovan", "partytrain", "floating_partyplace"}},
        {.name = "box",
         .json = "assets/Box/flying_box.json",
         .takes = {{"flying", 1, true}, {"pressed", 2}, {"landing"}, {"cover_open"}, {"drop_hc"}, {"disappearing"}},
         .offset = {0, -130}},
        {.name = "blimp",
         .json = "assets/VideoBlimp/videoblimp.json",
         .takes = {{"video", 1, true}, {"left", 2}, {"right", 2}, {"releasing_guests"}},
         .offset = {0, -150}},
        guests("basketball", "basketball_guests.json", 3),
        guests("demons", "demon_guests.json", 3),
        guests("parachutes", "parachute_guests.json", 2,
               {"green_purple", "orange_blue", "purple_green", "purple_orange"}),
        guests("ghosts", "ghost_guests.json", 2),
        guests("ufo", "ufo_guest.json", 2),
    };
}

/// Screens at half size, side by side in rows.
class Filmstrip {
public:
    static constexpr int kColumns = 6;

    explicit Filmstrip(SkeletonStage& host) : host_(host) {}

    // The draw list is built in every run, so drawing is exercised even when no pictures are
    // wanted; the screenshot is kept to gallery runs.
    void shoot() {
        host_.buildDrawList();
        if (support::isGalleryRun()) frames_.push_back(host_.screenshot().halved());
    }

    void save(const std::string& name) const {
        // No frames were kept, either because this is no gallery run or because the scene has no
        // skins, so no file is written.
        if (frames_.empty()) return;
        const int count = static_cast<int>(frames_.size());
        // Two pixels more than a frame leave a border of one pixel on each side. The first frame's
        // size is taken for all of them.
        const int width = frames_[0].width + 2;
        const int height = frames_[0].height + 2;
        // Subtracting one before the division keeps a full row from opening an empty one: 12
        // frames give 11 / 6 + 1 = 2 rows, and 13 give 3.
        engine::Bitmap sheet(width * std::min(count, kColumns), height * ((count - 1) / kColumns + 1), {0, 0, 0, 255});
        for (int index = 0; index < count; ++index) {
            sheet.paste(frames_[index], index % kColumns * width + 1, index / kColumns * height + 1);
        }
        std::filesystem::create_directories(support::galleryDirectory() / "skeletons");
        sheet.savePng(support::galleryDirectory() / "skeletons" / (name + ".png"));
    }

private:
    SkeletonStage& host_;
    std::vector<engine::Bitmap> frames_;
};

void paintBackdrop(SkeletonStage& host, const engine::Color& color) {
    const engine::Bounds screen = host.runtime().display().visibleBounds();
    host.stage().add<engine::Rect>(screen.center(), screen.size(), color);
}

/// Twelve frames from the first pose to the last.
void film(SkeletonStage& host, BVSkeleton& skeleton, const Take& take, const std::string& name) {
    constexpr int kFrames = 2 * Filmstrip::kColumns;
    const int steps = SkeletonStage::stepsIn(engine::Seconds(skeleton.data().animation(take.animation).duration));
    skeleton.setAnimationByName(take.animation, take.loop, take.track);
    Filmstrip strip(host);
    for (int frame = 0, step = 0; frame < kFrames; ++frame) {
        // Spreads the frames evenly in whole steps: with 60 steps they fall on 0, 5, 10, 16 and so
        // on up to 60. Dividing by one less than the number of frames puts the last frame on the
        // last step. An animation of fewer than 11 steps repeats some frames.
        for (; step < steps * frame / (kFrames - 1); ++step) {
            host.step();
        }
        strip.shoot();
    }
    strip.save(name);
}

/// Each skin, halfway through the scene's second animation.
void filmSkins(SkeletonStage& host, BVSkeleton& skeleton, const Scene& scene) {
    Filmstrip strip(host);
    for (const std::string& skin : scene.skins) {
        // Clears what the previous skin left running, so that the strips differ by skin and not by
        // the animations still on other tracks.
        skeleton.stopAllAnimations();
        skeleton.changeSkin(skin);
        // The first animation runs to its end and the second to its half. Without skins this is
        // not reached, which is why a scene may have a single take.
        for (const auto& [take, share] : {std::pair{scene.takes.at(0), 1.0}, std::pair{scene.takes.at(1), 0.5}}) {
            skeleton.setAnimationByName(take.animation, take.loop, take.track);
            host.wait(engine::Seconds(skeleton.data().animation(take.animation).duration * share));
        }
        strip.shoot();
    }
    strip.save(scene.name + "-skins");
}

class SkeletonGallery : public testing::TestWithParam<Scene> {};

TEST_P(SkeletonGallery, EveryAnimationPlaysWithoutAWarning) {
    const Scene& scene = GetParam();
    SkeletonStage host;
    paintBackdrop(host, scene.backdrop);
    if (scene.overTheHouse) host.startHouse(4);
    host.wait(kSettled);
    const auto skeleton = host.startScene(scene.json);
    skeleton->translate(scene.offset);
    if (!scene.skins.empty()) skeleton->changeSkin(scene.skins.front());
    // Counted after the setup, so that lines logged by the house or by starting the skeleton are
    // not held against the animations.
    const auto linesBefore = host.logLines();

    for (const Take& take : scene.takes) {
        film(host, *skeleton, take, scene.name + "-" + take.animation);
    }
    filmSkins(host, *skeleton, scene);
    // Fails when a file gains an animation that its scene does not list, so none goes unplayed
    // unnoticed.
    EXPECT_EQ(scene.takes.size(), skeleton->data().animations.size());
    EXPECT_EQ(host.logLines(), linesBefore);
}

// The scene's name becomes part of the test's name, where GoogleTest accepts letters, digits and
// underscores and wants no duplicates. It also begins the names of the picture files.
INSTANTIATE_TEST_SUITE_P(Scenes, SkeletonGallery, testing::ValuesIn(scenes()),
                         [](const auto& each) { return each.param.name; });

TEST(HouseGallery, GrowsOnBothScreenShapesAndDrawsInAFewBatches) {
    for (const int height : {480, 568}) {
        for (const int buildings : {0, 4, 8, 12}) {
            // Two pixels to a point: 640 by 960 pixels are the 320 by 480 in the picture's name.
            SkeletonStage host({.pixels = {640, 2.0 * height}});
            paintBackdrop(host, kSky);
            host.startHouse(buildings);
            host.wait(kSettled);
            host.savePicture(fmt::format("skeletons/house-{}-buildings-320x{}", buildings, height));
            // The limit is the same for 0 and for 12 buildings, so the number of draw calls must
            // not grow along with the house.
            EXPECT_LE(host.buildDrawList().drawCalls(), 8) << buildings << " buildings";
        }
    }
}

}  // namespace
}  // namespace bvskel
