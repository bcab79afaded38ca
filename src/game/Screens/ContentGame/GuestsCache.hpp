/// Keeps the sprites of guests who have arrived, so that the crowd is not built anew all the time.
#pragma once

#include <map>
#include <vector>

#include "engine/scene/Group.hpp"
#include "game/Vocabulary.hpp"

namespace bvkit {
class BVStyle;
}

namespace game {

/// The group walks, and the image in it bounces.
class Guest final : public engine::Group {
public:
    Guest(const bvkit::BVStyle& style, int index);

    const int index;
    const Ref<Node> image;
};

class GuestsCache {
public:
    explicit GuestsCache(const bvkit::BVStyle& style) : style_(style) {}

    /// As good as new.
    Ref<Guest> getGuest(int index);
    /// Takes the sprite out of its group.
    void addGuest(Ref<Guest> guest);

private:
    const bvkit::BVStyle& style_;
    std::map<int, std::vector<Ref<Guest>>> guests_;
};

}  // namespace game
