/// The guide, who walks in, speaks its pages one by one and walks out again. Nothing beneath it can be touched.
#pragma once

#include "game/Screens/ContentTutorial/TutorialDisplay.hpp"

namespace engine {
class Sprite;
}

namespace bvkit {
class WidgetButton;
}

namespace game {

class TutorialBalloon final : public TutorialDisplay {
public:
    TutorialBalloon(GameContext& game, BalloonParams params);

    /// Runs after the last page. Once the guide has gone, it sends `TutorialInput::Dismissed`.
    void finish() override;
    /// For as long as the present page shows.
    void addArrow(const ArrowParams& params);

private:
    void onStart() override;
    void onStop() override;

    void walk(double x, Milliseconds time, int jumps, Callback onArrival);
    void openSpeechBalloon();
    void addNextButton();
    void showPage();
    void next();
    void talk();
    void play(std::string_view sequence);
    void setReady(bool ready);
    void holdBackKey(bool held);

    BalloonParams params_;
    std::size_t page_ = 0;
    /// Just outside the screen.
    double startX_;
    Ref<Group> character_;
    Ref<engine::Sprite> sprite_;
    Ref<Group> speech_;
    Ref<Node> text_;
    Ref<bvkit::WidgetButton> nextButton_;
    Ref<Group> arrows_;
};

}  // namespace game
