#include <gmock/gmock.h>

#include "game/Managers/Economy.hpp"
#include "game/Screens/ContentGame/ContentGame.hpp"
#include "game/StartUp/Fiestora.hpp"
#include "support/Saves.hpp"

namespace game {
namespace {

using support::Playthrough;

TEST(GameScreen, FollowsTheLoadingScreenOnAPhone) {
    Playthrough play({}, support::saved(support::kMidwayParty));
    play->wait(4900ms);
    EXPECT_EQ(play.game().screen(), nullptr);
    play.waitForFrame("target", 1s);
    EXPECT_EQ(play.game().economy().party.getBestPurchasedModel().model, 10);
}

}  // namespace
}  // namespace game
