/// The frame of every menu: a panel with a header, which slides up over the play field and down again.
#pragma once

#include <string>
#include <string_view>

#include "bvkit/BVContents/BVContent.hpp"
#include "engine/scene/Text.hpp"
#include "game/Colors.hpp"
#include "game/Configs/UpgradablesInfo.hpp"
#include "game/Screens/GameContext.hpp"
#include "game/Screens/MenuFrame/MenuList.hpp"
#include "game/Screens/ScreenSignals.hpp"

namespace game {

struct MenuLook {
    Color panel = Colors::PurpleRhythmBar;
    Color title = Colors::UpgradablesTitle;
    Color subtitle = Colors::UpgradablesSubtitle;
    double titleSize = 26;
    bool upperCaseTitle = true;
};

/// What tells one menu's frame from another's.
struct MenuPlan {
    /// The `shopType` with which it is asked for.
    std::string_view id;
    std::string_view analyticsName;
    /// Empty for a menu that opens without a prompt or an ad.
    std::string_view adPlacement;
    MenuListPlan list;
    MenuLook look;
    bool hidesWhenClosed = true;
    /// Whether the hits of its prompt or ad count under its own screen name.
    bool namedBeforeAd = false;
};

class MenuScreen : public bvkit::BVContent {
public:
    using Params = MenuParams;

protected:
    MenuScreen(bvkit::BVContentStack& stack, GameContext& game, const MenuPlan& plan, const ShopHeader& header,
               Params params);

    GameContext& game() const { return game_; }

    /// From the header down to the HUD's bottom bar.
    Bounds bodyArea() const;
    /// The middle of the header's second line.
    Point subtitlePosition() const;
    void setSubtitle(std::string text);

    /// Fills the body with an empty list, but for `topInset` under the header.
    void addList(double topInset = 0);
    MenuList& list() const { return *list_; }

    /// An override registers the menu's own listeners after calling this.
    void onStart() override;
    /// The menu is active, and nothing has covered it yet.
    virtual void onOpening() {}
    /// The Close button and the back key.
    virtual void closeButtonEvent();

private:
    void addHeader(const ShopHeader& header);
    void showPromptOrAd();
    void slideIn();

    void onDeactivate() override;
    void onFinish(Callback callback) override;
    void onStop() override;

    GameContext& game_;
    MenuPlan plan_;
    Params params_;
    Ref<engine::Text> subtitle_;
    Ref<MenuList> list_;
};

}  // namespace game
