/// The steps of the tutorial, and what each of them shows: its pages, and where its arrows point.
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "bvkit/BVCore/BVScreenDimensions.hpp"
#include "game/Vocabulary.hpp"

namespace game {

class GuidedHud;
class TutorialBalloon;

/// Steps 1 to 7 are the first run, and are saved by these numbers. The others are lessons that start from `Idle`.
enum class TutorialStep {
    Initial,
    Welcome = 1,
    KeepTheBeat,
    Praise,
    OpenPartyShop,
    BuyPartyStuff,
    ClosePartyShop,
    Farewell,
    SoundLesson,
    BuySound,
    CloseSoundShop,
    VanLesson,
    BuyVan,
    CloseVanShop,
    TimeMachineLesson,
    TimeTravelLesson,
    Idle,
    Final
};

struct ArrowParams {
    Point tip;
    /// Clockwise from pointing up.
    double rotation = 0;
};

struct LabelParams {
    std::string_view text;
    Point position;
};

struct BalloonPage {
    std::string_view label;
    std::optional<ArrowParams> arrow;
    /// Runs when the page is shown.
    std::function<void(TutorialBalloon&)> action;
};

struct BalloonParams {
    std::vector<BalloonPage> texts;
    /// Of the guide.
    Point position;
    bool flip = false;
};

using TutorialParams = std::variant<BalloonParams, LabelParams, ArrowParams>;

/// Asked anew for each use, since a time travel replaces the HUD.
using CurrentHud = std::function<GuidedHud&()>;

/// Throws for a step that shows nothing.
TutorialParams tutorialParamsForState(TutorialStep step, const bvkit::BVScreenDimensions& screen,
                                      const CurrentHud& hud);

}  // namespace game
