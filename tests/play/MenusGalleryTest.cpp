/*
 * Takes pictures of the menus at two screen sizes, for players from the newest to the richest, and
 * checks the layout of the texts with each picture. A test first calls `start` with a save, as the
 * game does not exist before that, then opens menus and calls `picture` for a single view or
 * `pictures` for a whole list. Both look only at nodes beneath the top of the menu stack, so menus
 * left open below do not matter.
 */
#include <fmt/core.h>
#include <gtest/gtest.h>

#include "MenuPlay.hpp"
#include "bvkit/BVSocial/BVAchievementsManager.hpp"
#include "engine/scene/Text.hpp"
#include "game/Screens/ContentGame/ContentGame.hpp"

namespace play {
namespace {

// The name goes into both the test's name and the picture's file name, which keeps the pictures of
// the two sizes apart.
struct Screen {
    const char* name;
    engine::Size pixels;
};

class MenusGallery : public testing::TestWithParam<Screen> {
protected:
    // Replaces any game started before, so the reference holds until the next call or the end of
    // the test.
    MenuPlay& start(support::SavedParty party) {
        return play_.emplace(std::move(party), support::TestOptions{.pixels = GetParam().pixels});
    }

    /// Also makes sure that the texts of the open menu are on the screen, and clear of each other and of the buttons.
    void picture(std::string_view name) {
        (*play_)->savePicture(fmt::format("menus/{}-{}", GetParam().name, name));
        const std::vector<host::VisibleNode> nodes = nodesOfTopMenu();
        const engine::Bounds screen = play_->core().screen.bounds();
        for (const host::VisibleNode& text : nodes) {
            if (text.text.empty()) continue;
            const engine::Bounds ink = inkOf(text);
            // Checked only sideways, because a list may cut its texts at the top and the bottom.
            EXPECT_TRUE(ink.xMin >= screen.xMin && ink.xMax <= screen.xMax) << name << ": " << text.text;
            for (const host::VisibleNode& other : nodes) {
                const bool isObstacle = !other.text.empty() || other.frame.starts_with("bt_");
                // A label lies on its own button by design. The two are recognised by their common
                // parent, so a button frame must be a sibling of its label to be excused.
                const bool isItsButton = other.text.empty() && other.node->parent() == text.node->parent();
                if (!isObstacle || isItsButton || other.node == text.node) continue;
                EXPECT_FALSE(ink.overlaps(inkOf(other)))
                    << name << ": " << text.text << " / " << other.text << other.frame;
            }
        }
    }

    /// One picture for each screenful of the open list.
    void pictures(std::string_view name) {
        Lines shown;
        // Ends when a scroll has left the texts as they were. `shown` starts empty, so a list that
        // cannot scroll gets one picture: the first look differs from nothing, and the second
        // equals the first. A menu without texts gets none.
        for (int page = 1; std::exchange(shown, textsOfTopMenu()) != textsOfTopMenu(); ++page) {
            picture(fmt::format("{}-{}", name, page));
            play_->scroll(play_->core().screen.screenHeight - 190);
            (*play_)->wait(600ms);
        }
    }

private:
    // Sideways the ink is not cut to the visible part, so that a text running off the screen is
    // noticed. Nodes other than texts count with all of their visible area.
    static engine::Bounds inkOf(const host::VisibleNode& node) {
        const auto* text = dynamic_cast<const engine::Text*>(node.node);
        if (!text) return node.shown;
        const engine::Bounds ink = text->inkBounds();
        // Two opposite corners are enough as long as the text is not rotated.
        const engine::Point from = text->localToContent({ink.xMin, ink.yMin});
        const engine::Point to = text->localToContent({ink.xMax, ink.yMax});
        // Glyphs have a transparent rim; only the list's own window may cut a text, at its top and its bottom.
        return {from.x + 1, std::max(from.y + 1, node.shown.yMin), to.x - 1, std::min(to.y - 1, node.shown.yMax)};
    }

    std::vector<host::VisibleNode> nodesOfTopMenu() {
        const engine::Node* menu = play_->game().screen()->menuStack().peekContent();
        std::vector<host::VisibleNode> nodes = host::visibleNodes((*play_)->runtime());
        // Keeps the menu itself and its descendants: for other nodes the climb passes the root and
        // ends at null.
        std::erase_if(nodes, [menu](const host::VisibleNode& visible) {
            const engine::Node* node = visible.node;
            while (node && node != menu)
                node = node->parent();
            return node == nullptr;
        });
        return nodes;
    }

    Lines textsOfTopMenu() {
        Lines texts;
        for (const host::VisibleNode& node : nodesOfTopMenu()) {
            if (!node.text.empty()) texts.push_back(node.text);
        }
        return texts;
    }

    // Empty until `start`, since each test chooses its own save.
    std::optional<MenuPlay> play_;
};

TEST_P(MenusGallery, OfANewPlayer) {
    MenuPlay& play = start({.guests = 200});
    for (const auto& [menu, name] : {std::pair{Menu::Party, "party-affordable"},
                                     {Menu::Vans, "vans-locked"},
                                     {Menu::Game, "menu"},
                                     {Menu::Settings, "settings"},
                                     {Menu::Stats, "stats-first-timeline"}}) {
        // The menus are opened one after another without closing any.
        play.open(menu);
        picture(name);
    }
    play.open(Menu::Store);
    pictures("store");
}

TEST_P(MenusGallery, OfAPartyInProgress) {
    MenuPlay& play =
        start({.partyModels = 3, .tapModels = 2, .vanModels = 4, .guests = 900, .diamonds = 25, .timeTokens = 30});
    game::Economy& economy = play.economy();
    economy.products.buyProduct(*economy.products.getProduct(game::kProductPartyGuide), /*fromIAP=*/true);
    play.open(Menu::Party);
    picture("party-optimizer");
    play.open(Menu::Sound);
    // The row has to be in view here, as `tapInRow` does not scroll. The same holds for the taps
    // below, which come before `pictures` moves the list.
    play.tapInRow("Cassete Player", "bt_tapsound_notpressed");
    picture("sound-muted-and-locked");
    play.open(Menu::Vans);
    pictures("vans");
    play.open(Menu::Powerups);
    play.tapInRow("Social Media Promotion", kDiamondsButton);
    pictures("powerups");
    play.open(Menu::Relics);
    play.tapInRow("Tribal DJ Laser Mask", kTokensButton);
    pictures("relics");

    // Posted straight to the manager, so that the list shows progress without the beats and boxes
    // being played.
    play.game().achievements().postEvent("Beats", 427);
    play.game().achievements().postEvent("Boxes", 34);
    play.open(Menu::Achievements);
    pictures("achievements");
}

TEST_P(MenusGallery, OfTheLargestAmounts) {
    MenuPlay& play = start({.partyModels = 21,
                            .tapModels = 14,
                            .vanModels = 6,
                            .guests = 1e60,
                            .timeTokens = 1234567,
                            .settings = {{"kUniverseRecreatedCount", 128},
                                         {"kFastestRecreationTime", 93784},
                                         {"LifetimeSurvivors", 8.88e59},
                                         {"LifetimeTaps", 987654}}});
    for (game::ModelsManager* shop :
         std::initializer_list<game::ModelsManager*>{&play.economy().party, &play.economy().tap}) {
        // Models are numbered from 1, so these are the first and the last of each shop.
        for (const int model : {1, shop->getNumModels()}) {
            // The purchase is the last condition and the body stays empty. Buying stops at a price
            // of 1e58, at 120 owned or at the first refusal, whichever comes first, so the loop
            // ends even if the price hardly grows.
            while (shop->price(model, game::Currency::Soft) < 1e58 && shop->quantity(model) < 120 &&
                   shop->buy(model, game::Currency::Soft)) {
            }
        }
    }
    play.open(Menu::Party);
    pictures("party-all");
    play.open(Menu::Sound);
    pictures("sound-all");
    play.open(Menu::Relics);
    picture("relics-rich");
    play.open(Menu::Stats);
    pictures("stats-all-time");
}

// The function makes the tests end in "short" and "tall" instead of an index; such names may hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, MenusGallery, testing::Values(Screen{"short", {640, 960}}, Screen{"tall", {640, 1136}}),
                         [](const auto& screen) { return screen.param.name; });

}  // namespace
}  // namespace play
