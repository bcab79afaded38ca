/// The default stylesheet. Its categories are empty: the game's screens hand their style records over directly.
#pragma once

#include "bvkit/BVStyle/Stylesheet.hpp"

namespace game {

inline bvkit::Stylesheet configBVStyle() {
    return {"text",
            "background",
            "border",
            "header",
            "scrollView",
            "buttons",
            "box",
            "tableView",
            "cell",
            "pageMarker",
            "holder",
            "levelBar",
            "gameTitle",
            "logo",
            "tutorial",
            "achievements",
            "achievementsDisplay",
            "newHighScore"};
}

}  // namespace game
