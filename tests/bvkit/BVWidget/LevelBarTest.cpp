/*
 * Checks the level bar's queue of timed moves and the page marker by stepping a simulated clock
 * and reading where the pieces stand. The fixture puts a fresh bar on the stage for each test. Its
 * fill slides from x = -200 when empty to 0 when full, so x is -200 plus twice the percentage.
 */
#include "WidgetRig.hpp"
#include "bvkit/BVAudio/BVAudio.hpp"
#include "bvkit/BVWidget/LevelBar.hpp"
#include "bvkit/BVWidget/PageMarker.hpp"

namespace widgets {
namespace {

constexpr LevelBarStyle kBar{.background = kPill<208, 32, kPurple>, .fill = kPill<208, 32, kPink>, .mask = kBarMask};
constexpr PageMarkerStyle kDots{{"assets/Game/Game-sheet.png", "rhythm_blue"},
                                {"assets/Game/Game-sheet.png", "rhythm_green"}};

class LevelBarTest : public WidgetRig {
protected:
    Ref<LevelBar> bar = show(newLevelBar(library.ui(), {.style = kBar, .minX = -200}));
};

TEST_F(LevelBarTest, SlidesAtItsPaceWhileLaterCallsWait) {
    const Bounds label = bar->levelTextLabel().contentBounds();
    EXPECT_TRUE(host.showsText("LEVEL 01"));
    bar->setPercentComplete(50);
    bar->setPercentComplete({.percent = 60, .timeFactor = 20ms});
    // The default pace is 12 ms per percent, so 300 ms gives 25 percent, x = -150. After the
    // pause, 300 ms finish the 50 and the other 100 ms add 5 percent at 20 ms each: 55 percent, x
    // = -90.
    host.wait(300ms);
    EXPECT_NEAR(bar->fill().x(), -150, 1e-6);
    bar->pause();
    host.wait(1s);
    bar->resume();
    host.wait(400ms);
    EXPECT_NEAR(bar->fill().x(), -90, 1e-6);
    host.wait(100ms);
    EXPECT_FALSE(bar->isBusy());
    EXPECT_EQ(bar->levelTextLabel().contentBounds(), label);
}

TEST_F(LevelBarTest, ACallbackTakesTheTurnOfTheQueue) {
    bar->setPercentComplete(10, [&] { heard.emplace_back("done"); });
    bar->setPercentComplete(30);
    host.wait(1s);
    EXPECT_THAT(heard, ElementsAre("done"));
    EXPECT_EQ(bar->currentPercent(), 10);
    // A move with a callback leaves the queue standing at 10. This instant 20 is applied at once
    // and sets the waiting 30 going; queued behind it, the bar would end at 20.
    bar->setPercentComplete({.percent = 20, .notAnimated = true});
    host.wait(1s);
    EXPECT_EQ(bar->currentPercent(), 30);
    EXPECT_EQ(bar->fill().x(), -140);
}

TEST_F(LevelBarTest, LevelsUpThroughAFullBar) {
    static constexpr SoundRecord kFilling{.file = "assets/Sounds/General/Button.wav", .loops = -1};
    bar->setPercentComplete({.percent = 40, .notAnimated = true});
    bar->levelUp({.level = 2, .barSound = kFilling});
    // The missing 60 percent take 720 ms, so the label is still old at 700 ms and new at 760 ms,
    // with the fill back at the start.
    host.wait(700ms);
    EXPECT_TRUE(host.showsText("LEVEL 01"));
    EXPECT_EQ(host.journal().entries("sound").size(), 1U);
    host.wait(60ms);
    EXPECT_TRUE(host.showsText("LEVEL 02"));
    EXPECT_EQ(bar->fill().x(), -200);
    EXPECT_EQ(library.audio().stopSound(kFilling).channels, 0);
}

TEST_F(LevelBarTest, NamesThePieceThatIsMissing) {
    EXPECT_THAT(errorOf([&] { newLevelBar(library.ui(), {.style = LevelBarStyle{.background = icon(0)}}); }),
                testing::StartsWith("ERROR : BVStyle : newLevelBar - Cant find level bar fill\n"));
}

TEST_F(LevelBarTest, ThePageMarkerMovesOnlyToItsDots) {
    const auto marker = show(newPageMarker(style, {.style = kDots, .pageNumber = 4}));
    // Dots count from 1, so with four of them 5 and 0 are out of range and leave the marker on dot
    // 3.
    for (const int index : {3, 5, 0}) {
        marker->setIndex(index);
        EXPECT_EQ(marker->currentMarker().localToContent(), (Point{165, 480}));
    }
}

using LevelBarGallery = LevelBarTest;

TEST_F(LevelBarGallery, BarAndMarker) {
    bar->levelUp(2);
    bar->setPercentComplete(60);
    show(newPageMarker(style, {.style = kDots, .pageNumber = 5, .y = 320, .xOffset = 30}))->setIndex(2);
    host.wait(3s);
    host.savePicture("widgets/level-bar-and-page-marker");
}

}  // namespace
}  // namespace widgets
