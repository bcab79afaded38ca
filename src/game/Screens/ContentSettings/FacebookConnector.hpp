/// The login box of the settings screen: who is logged in to the social network, and the button to log in or out. Only
/// the social data service's signals change what it shows.
#pragma once

#include "bvkit/BVCore/BVGameObject.hpp"
#include "engine/scene/Group.hpp"
#include "game/Screens/GameContext.hpp"
#include "game/Vocabulary.hpp"

namespace engine {
class Text;
}

namespace bvkit {
class BVStateButton;
}

namespace game {

/// Its position is the centre of its button.
class FacebookConnector final : public engine::Group, public bvkit::BVGameObject {
public:
    FacebookConnector(GameContext& game, Point position);

private:
    void onStart() override;
    void showUser(const Json& userInfo);

    GameContext& game_;
    Ref<engine::Text> userName_;
    Ref<bvkit::BVStateButton> connectButton_;
};

}  // namespace game
