/*
 * Fills the menu with a grid of five buttons, each built from an entry that joins a label and two
 * pictures to an action. Three of the actions go through `show`, which asks by notification for
 * another menu to open; the other two play a sound and call the library.
 */
#include "game/Screens/ContentMenu/ContentMenu.hpp"

#include "bvkit/BVAudio/BVAudio.hpp"
#include "bvkit/BVInteraction/BVMoreGames.hpp"
#include "bvkit/BVLibrary.hpp"
#include "bvkit/BVSocial/BVFB.hpp"
#include "bvkit/BVStyle/BVStyle.hpp"
#include "game/BVConfig/BVAudioConfig.hpp"
#include "game/Constants.hpp"
#include "game/GeneralStylesheet.hpp"

namespace game {
namespace {

constexpr MenuPlan kMenu{
    .id = "Menu", .analyticsName = "Menu", .look = {.panel = Colors::Purple, .title = Colors::Black}};
constexpr ShopHeader kHeader{"options_header", "header_icon_menu", "Menu"};

/// A picture with its label below it.
constexpr bvkit::ButtonStyle entryStyle(std::string_view atRest, std::string_view pressed) {
    // Both image names are looked up in the one sheet that all the entries share.
    return {.imageSheet = engine::textOf<menuContentResourcesFolder + "ContentMenu-sheet.png">,
            .defaultImage = atRest,
            .overImage = pressed,
            .font = kGameFont,
            .fontSize = 22,
            .labelColor = {Colors::Black},
            .labelYOffset = 46};
}

struct Entry {
    std::string label;
    bvkit::ButtonStyle style;
    Callback onRelease;
};

}  // namespace

ContentMenu::ContentMenu(bvkit::BVContentStack& stack, GameContext& game, Params params)
    : MenuScreen(stack, game, kMenu, kHeader, std::move(params)) {
    // The order here is the order on screen, left to right and then down, so a new entry shifts
    // those after it.
    const Entry entries[] = {
        {"STATS", entryStyle("bt_stats_notpressed", "bt_stats_pressed"),
         [this] { show(statsContentVelFile, "Stats"); }},
        {"SHOP", entryStyle("bt_shop_notpressed", "bt_shop_pressed"), [this] { show(shopContentVelFile, "Shop"); }},
        {"SETTINGS", entryStyle("bt_settings_notpressed", "bt_settings_pressed"),
         [this] { show(settingsContentVelFile, "Settings"); }},
        {"FACEBOOK", entryStyle("bt_fb_notpressed", "bt_fb_pressed"), [this] { openFacebookPage(); }},
        {"MORE GAMES", entryStyle("bt_moregames_notpressed", "bt_moregames_pressed"), [this] { openMoreGames(); }},
    };
    const auto& screen = core().screen;
    for (int place = 0; const Entry& entry : entries) {
        const int line = place / 2;
        // The columns lie 0.22 of the screen's width to either side of its middle. On a screen 480
        // high the lines are placed 115.2, 226 and 336.8 below the top.
        const auto button = insert(game.style.newButton(
            {.style = entry.style,
             .label = entry.label,
             .x = screen.screenLeft + screen.screenWidth * (place % 2 == 0 ? 0.28 : 0.72),
             .y = screen.screenTop + 0.24 * screen.screenHeight + line * (10 + 0.21 * screen.screenHeight),
             .onRelease = entry.onRelease}));
        button->setScale(0.75);
        button->setAnchor({0.5, 0});
        ++place;
    }
}

void ContentMenu::show(std::string_view path, std::string shopType) const {
    notify(kShowMenu, {path, MenuParams{.shopType = std::move(shopType), .keepUnderneathContents = true}});
}

void ContentMenu::openFacebookPage() const {
    game().audio.playSound(sounds::kSFXButton);
    game().library.fb().openBelvokFBPage();
}

void ContentMenu::openMoreGames() const {
    game().audio.playSound(sounds::kSFXButton);
    game().library.moreGames().open();
}

}  // namespace game
