/*
 * Parses one server reply and checks which networks, types and parameters survive. The reply mixes
 * usable entries with ones to be dropped, so a single parse covers the filters together.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bvkit/BVAds/AdServerConfig.hpp"

namespace bvkit {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::Pair;

// A long reply is read off the frame's thread, and what the frame is handed must not carry its bulk along.
TEST(AdServerConfig, KeepsOnlyWhatThePlacementsAndAdaptersUse) {
    const auto server = AdServerConfig::parse(R"({"networks": [
        {"name": "adx", "enabled": true, "type": ["banner", "x", "banner", 3, "moreGames", "alert", "y"],
         "networkParams": {"bannerId": 12, "interstitialId": "i", "k0": "0", "k1": 1, "appId": [], "autorefresh": true}},
        {"name": "vungle", "enabled": true, "type": ["x", "banner"], "networkParams": {"appId": "a"}},
        {"name": "chartboost", "enabled": false, "type": ["moreGames"]},
        {"name": "nowhere", "enabled": true, "type": ["banner"]},
        {"name": "mopub", "type": ["sound"]},
        {"name": "applovin", "type": "banner"}]})");
    ASSERT_TRUE(server);
    // An entry without "enabled" stays, as mopub does, while an explicit false drops chartboost.
    // An unknown name and a type that is not a list drop theirs too.
    EXPECT_THAT(server->networks, ElementsAre(Field(&NetworkEntry::name, "adx"), Field(&NetworkEntry::name, "mopub")))
        << "no placement would take the others";
    // Stops the test here, since front() on an empty list is undefined.
    ASSERT_FALSE(server->networks.empty());
    const NetworkEntry& adx = server->networks.front();
    // The repeated "banner" is kept once, and the number and the unknown types go.
    EXPECT_THAT(adx.type, ElementsAre("banner", "alert"));
    // Numbers become text, 12 turning into "12". Unused keys and the appId that is a list are left
    // out.
    EXPECT_THAT(adx.networkParams.texts, ElementsAre(Pair("bannerId", "12"), Pair("interstitialId", "i")));
    EXPECT_TRUE(adx.networkParams.autorefresh);
}

}  // namespace
}  // namespace bvkit
