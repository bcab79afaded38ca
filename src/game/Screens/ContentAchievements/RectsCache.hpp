/// The spare segments of the progress rings, made ahead so that scrolling makes none.
#pragma once

#include <vector>

#include "engine/scene/Shapes.hpp"
#include "game/Vocabulary.hpp"

namespace game {

/// A spare segment is hidden, and in no group: it costs a frame nothing.
class RectsCache {
public:
    RectsCache();

    /// The one that came back last; a new one when there is none.
    Ref<engine::Rect> getRect();
    void addRect(Ref<engine::Rect> rect);
    std::size_t size() const { return rects_.size(); }

private:
    std::vector<Ref<engine::Rect>> rects_;
};

}  // namespace game
