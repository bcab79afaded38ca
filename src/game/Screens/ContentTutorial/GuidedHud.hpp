/// What the tutorial needs of the heads-up display, which stands above it. Places are in content coordinates.
#pragma once

#include "game/Vocabulary.hpp"

namespace game {

enum class UsableButtons { None, PartyStuff, All };

class GuidedHud {
public:
    virtual ~GuidedHud() = default;

    /// The other buttons of the two bars are dimmed and do nothing.
    virtual void setUsableButtons(UsableButtons usable) = 0;
    /// Makes room for it with an animation, and gives its centre.
    virtual Point addRelicsButton() = 0;

    virtual Point partyStuffButtonCenter() const = 0;
    virtual Bounds timeTravelButtonBounds() const = 0;
};

}  // namespace game
