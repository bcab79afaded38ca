/*
 * Saves pictures of the game screen without asserting anything: three stages of a party at three
 * screen sizes, then one run through a box, a van and a time travel. The waits decide which moment
 * of an animation is caught.
 */
#include <fmt/format.h>

#include "PlayFixture.hpp"

namespace game {
namespace {

struct Stage {
    std::string_view name;
    // A reference, so the party must outlive its Stage.
    const support::SavedParty& party;
    int combo;
};

using GameScreenGallery = testing::TestWithParam<Size>;

TEST_P(GameScreenGallery, Stages) {
    const Size pixels = GetParam();
    for (const Stage& stage : {Stage{"early", support::kEarlyParty, 2}, Stage{"midway", support::kMidwayParty, 5},
                               Stage{"everything", support::kFullParty, 10}}) {
        support::Playthrough play({.profile = host::Profile::Simulator, .pixels = pixels}, support::saved(stage.party));
        support::reachCombo(play, stage.combo);
        support::tapOnMarkers(play, 3);
        play->wait(230ms);
        play->savePicture(fmt::format("game/{}-{}x{}", stage.name, pixels.width, pixels.height));
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, GameScreenGallery, testing::Values(Size{640, 960}, Size{720, 1280}, Size{768, 1024}));

using PartyEventsGallery = PlayFixture;

TEST_F(PartyEventsGallery, BoxVanAndTimeTravel) {
    start({.partyModels = 16, .tapModels = 9, .vanModels = 4, .guests = 4e11}, {{"boxHCChance", 0}});
    // Each delay counts from the previous step, so changing one shifts all the later pictures.
    const auto picture = [&](Milliseconds after, std::string_view name) {
        host().wait(after);
        host().savePicture(fmt::format("game/{}", name));
    };
    support::reachCombo(play(), 2);
    picture(5s, "box-flying");
    host().tapFrame("box");
    picture(2300ms, "box-open");
    host().wait(4s);
    stayAway(1h);
    picture(2200ms, "van");
    press("NICE!");
    host().wait(3s);
    // Sending the signal directly starts the time travel without going through its button and
    // dialog.
    signals().notify(kRecreateUniverse);
    picture(1800ms, "time-travel-intro");
    picture(3s, "time-travel");
}

}  // namespace
}  // namespace game
