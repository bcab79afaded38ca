/*
 * Shows a line of text above a button with a logged-out and a logged-in face. A press only asks
 * the service to connect or disconnect; the button and the line change later, when the service's
 * signals arrive. On start the box subscribes first and then has the service repeat its state,
 * which brings a newly built box up to date.
 */
#include "game/Screens/ContentSettings/FacebookConnector.hpp"

#include "bvkit/BVAudio/BVAudio.hpp"
#include "bvkit/BVLibrary.hpp"
#include "bvkit/BVSocial/BVFB.hpp"
#include "bvkit/BVSocial/BVFBService.hpp"
#include "bvkit/BVStyle/BVStyle.hpp"
#include "game/BVConfig/BVAudioConfig.hpp"
#include "game/Screens/ContentSettings/ContentSettingsStylesheet.hpp"

namespace game {
namespace {

namespace styles = ContentSettingsStylesheet;
using bvkit::BVFBService;
using bvkit::kFacebookService;

constexpr double kLineY = -32;
constexpr double kWidestLine = 300;

}  // namespace

FacebookConnector::FacebookConnector(GameContext& game, Point position) : BVGameObject(game.core), game_(game) {
    setPosition(position);
    const auto face = [&game](bool loggedIn, const char* label, void (BVFBService::*action)()) {
        // Leaves the button's state alone, so a login that never succeeds keeps "LOGIN" on show.
        const auto onRelease = [&game, action] {
            game.audio.playSound(sounds::kSFXButton);
            (game.fbService.*action)();
        };
        return bvkit::ButtonOptions{.state = loggedIn, .style = styles::White, .label = label, .onRelease = onRelease};
    };
    userName_ = insert(game.style.newText({.style = styles::UserName, .label = "Login to facebook", .y = kLineY}));
    connectButton_ = insert(game.style.newStateButton(
        {.states = {face(false, "LOGIN", &BVFBService::connect), face(true, "LOGOUT", &BVFBService::disconnect)},
         .initialState = game.library.fb().didLogin()}));
}

void FacebookConnector::onStart() {
    // A payload that is not equal to true counts as logged out.
    listen(kFacebookService / "loggedIn",
           [this](const Json& loggedIn, const std::string&) { connectButton_->setState(loggedIn == true); });
    listen(kFacebookService / "userInfo", [this](const Json& userInfo, const std::string&) { showUser(userInfo); });
    // Must follow both subscriptions, or the repeated state could go unheard.
    game_.fbService.broadcastCurrentState();
    if (game_.library.fb().didLogin()) game_.fbService.fetchUserInfo();
}

void FacebookConnector::showUser(const Json& userInfo) {
    const std::optional<std::string> name = engine::textAt(userInfo, "name");
    // Without a name the line is left empty.
    userName_->setText(name ? "Logged in as " + *name : "");
    const double width = userName_->localBounds().value_or(Bounds()).width();
    userName_->setScale(width > kWidestLine ? kWidestLine / width : 1);
}

}  // namespace game
