/*
 * Lays out three short switches side by side, two long ones beneath them, and the account buttons
 * in the space that remains. Each switch is first described as a Switch, with its present state
 * and a callback for changes, and addSwitch() then turns it into an icon, a label if there is one,
 * and a checkbox. The callbacks write straight to the audio, the notifications or the settings, so
 * the screen has no fields of its own. It reads the states once, while it is built.
 */
#include "game/Screens/ContentSettings/ContentSettings.hpp"

#include "bvkit/BVAudio/BVAudio.hpp"
#include "bvkit/BVLibrary.hpp"
#include "bvkit/BVNatives/BVLocalNotifications.hpp"
#include "bvkit/BVShop/BVShop.hpp"
#include "bvkit/BVStorage/BVSettingsFile.hpp"
#include "bvkit/BVStyle/BVStyle.hpp"
#include "game/Screens/ContentSettings/ContentSettingsStylesheet.hpp"
#include "game/Screens/ContentSettings/FacebookConnector.hpp"
#include "game/SettingsKeys.hpp"

namespace game {
namespace {

namespace styles = ContentSettingsStylesheet;

constexpr MenuPlan kMenu{.id = "Settings",
                         .analyticsName = "Settings",
                         .look = {.panel = Colors::Purple, .title = Colors::TitleSettings, .titleSize = 22}};
constexpr ShopHeader kHeader{"options_header", "header_icon_options", "Settings"};

// The step from one row of switches down to the next.
constexpr double kPitch = 54;
/// From the middle of a short switch to its icon, and to its checkbox.
constexpr double kShortReach = 21;

}  // namespace

ContentSettings::ContentSettings(bvkit::BVContentStack& stack, GameContext& game, Params params)
    : MenuScreen(stack, game, kMenu, kHeader, std::move(params)) {
    const Bounds body = bodyArea();
    const double middle = body.center().x;
    // The short switches stand in the middle of three equal columns: in a body 300 wide, at 50,
    // 150 and 250 from its left edge.
    const double third = body.width() / 3;
    add<engine::Rect>(Point{middle, body.yMin + 0.5}, Size{body.width(), 1}, Colors::PurpleDark);

    double y = body.yMin + 38;
    const auto addShort = [&](const Switch& option, double x) {
        addSwitch(option, x - kShortReach, x + kShortReach, y);
    };
    addShort(soundSwitch("icon_sound", sounds::kEffectsSwitch, [this] { notify(kSetCrowdSound); }), middle - third);
    addShort(soundSwitch("icon_music", sounds::kMusicSwitch), middle);
    addShort(notificationsSwitch(), middle + third);

    // Moves y on before the row is drawn, so the long rows stand 92 and 146 below the top of the
    // body. Their icons and checkboxes line up with the outermost ones of the short row.
    const auto addLong = [&](const Switch& option) {
        addSwitch(option, middle - third - kShortReach, middle + third + kShortReach, y += kPitch);
    };
    addLong(settingSwitch("icon_labels", "Special Effects", keys::kSpecialEffectsEnabled, true));
    addLong(settingSwitch("icon_lefthanded", "Left Handed Mode", keys::kLeftHandedMode, false,
                          [this] { notify(kLeftHandedModeChanged); }));

    // Half a pitch below the last row is its lower edge, and the buttons are centred between that
    // and the end of the body. For a body from 0 to 373 this is (146 + 27 + 373) / 2 = 273.
    addAccountButtons({middle, (y + kPitch / 2 + body.yMax) / 2});
}

ContentSettings::Switch ContentSettings::soundSwitch(std::string_view icon, const sounds::SoundSwitch& sound,
                                                     Callback onUnmuted) const {
    bvkit::BVAudio& audio = game().audio;
    // The state comes from the audio group itself and not from the stored key. The callback keeps
    // its own copy of the sound switch, but only a reference to the audio.
    return {.icon = icon, .isOn = !audio.isGroupMuted(sound.group), .onChange = [=, this, &audio](bool on) {
                on ? audio.unmuteGroup(sound.group) : audio.muteGroup(sound.group);
                // Runs after the group is unmuted, so a sound that it starts can be heard.
                if (on) engine::call(onUnmuted);
                // The key stores "muted", the reverse of the switch: turning it on writes false.
                game().settings.write(sound.mutedKey, !on);
            }};
}

ContentSettings::Switch ContentSettings::notificationsSwitch() const {
    bvkit::BVLocalNotifications& notifications = game().library.localNotifications();
    return {.icon = "icon_alerts",
            .isOn = notifications.getEnableLocalNotifications(),
            .onChange = [&notifications](bool on) { notifications.setEnableLocalNotifications(on); }};
}

// The default is only displayed; nothing is written under the key until the player uses the
// switch. The callback keeps a view of the key, whose characters must therefore outlive the
// screen.
ContentSettings::Switch ContentSettings::settingSwitch(std::string_view icon, std::string_view label,
                                                       std::string_view key, bool byDefault, Callback onChanged) const {
    bvkit::BVSettingsFile& settings = game().settings;
    return {icon, label, settings.readBool(key, byDefault), [=, &settings](bool on) {
                settings.write(key, on);
                // Comes after the write, so that whoever is told finds the new value in the
                // settings.
                engine::call(onChanged);
            }};
}

void ContentSettings::addSwitch(const Switch& option, double left, double right, double y) {
    const bvkit::BVStyle& style = game().style;
    // The label starts 8 past this icon's right edge, so its place follows the icon's width.
    const auto icon = insert(style.newImage({styles::imageSheet, option.icon}, {left, y}));
    if (!option.label.empty()) {
        insert(style.newText({.style = styles::SwitchLabel,
                              .label = std::string(option.label),
                              .x = icon->boundsInParent().xMax + 8,
                              .y = y,
                              .anchorX = 0}));
    }
    const auto checkbox = insert(style.newStateButton(
        {.states = {{.state = true, .style = styles::CheckboxOn}, {.state = false, .style = styles::CheckboxOff}},
         .initialState = option.isOn,
         .x = right,
         .y = y}));
    // The faces of the box keep this handler, so it refers to the box without owning it. The box
    // steps first, and onChange then gets the new state.
    const auto toggle = [this, &box = *checkbox, onChange = option.onChange] {
        box.goToNextState();
        onChange(box.isInState(true));
        game().audio.playSound(sounds::kSFXCheckbox);
    };
    // Each state has a face of its own, and both need the handler for the switch to work in both
    // directions.
    for (const auto& face : checkbox->buttons()) {
        face->setCallbacks({.onRelease = toggle});
    }
}

void ContentSettings::addAccountButtons(Point middle) {
    adopt(add<FacebookConnector>(game(), middle - Point{0, 10}));
    const auto restore = [this] {
        game().audio.playSound(sounds::kSFXButton);
        game().library.shop().restore();
    };
    insert(game().style.newButton({.style = styles::White,
                                   .label = "Restore purchases",
                                   .x = middle.x,
                                   .y = middle.y + 38,
                                   .onRelease = restore}));
}

}  // namespace game
