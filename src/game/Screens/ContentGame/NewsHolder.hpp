/// The news ticker: a strip of party chatter that unfolds under the top bar every 15 seconds.
#pragma once

#include <optional>
#include <string_view>

#include "bvkit/BVCore/BVGameObject.hpp"
#include "engine/scene/Container.hpp"
#include "engine/scene/Text.hpp"
#include "game/Screens/GameContext.hpp"
#include "game/Vocabulary.hpp"

namespace game {

class NewsHolder final : public engine::Group, public bvkit::BVGameObject {
public:
    /// Folded.
    explicit NewsHolder(GameContext& game);

    /// Takes the next line and unfolds; false when there is none, or the first tutorial is not over.
    bool show(bool animated);
    void hide(bool animated);

private:
    void onStart() override { startAutoUpdate(); }
    void startAutoUpdate();
    void restAndFold();
    void move(double xScale, double yScale, bool animated);
    /// Brings the end of the line into view.
    void scroll(Callback callback);
    bool changeText();
    std::optional<std::string_view> newLabel() const;

    GameContext& game_;
    Ref<engine::Container> textContainer_;
    Ref<engine::Text> text_;
    std::string_view lastLabel_;
};

}  // namespace game
