/// The game menu, from which statistics, the store and the settings open.
#pragma once

#include "game/Screens/MenuFrame/MenuScreen.hpp"

namespace game {

class ContentMenu final : public MenuScreen {
public:
    ContentMenu(bvkit::BVContentStack& stack, GameContext& game, Params params);

private:
    void show(std::string_view path, std::string shopType) const;
    void openFacebookPage() const;
    void openMoreGames() const;
};

}  // namespace game
