/// The strip on which a marker for each of the player's notes scrolls to the target, and reaches it on the beat.
/// The HUD places it by its centre; the player track adopts and feeds it.
#pragma once

#include <deque>
#include <optional>

#include "bvkit/BVCore/BVGameObject.hpp"
#include "engine/scene/Group.hpp"
#include "game/Screens/GameContext.hpp"
#include "game/Vocabulary.hpp"

namespace bvkit {
class BVChronometer;
}

namespace game {

class Track;

class RhythmBar final : public engine::Group, public bvkit::BVGameObject {
public:
    RhythmBar(GameContext& game, const bvkit::BVChronometer& chronometer);

    /// Its first tick comes one beat after the last of the track before.
    void addTrack(const Track& track, Milliseconds beatDuration);
    /// The oldest one; animated for a hit.
    void removeMarker(bool animated);
    /// Mirrors the bar while the player is left-handed.
    void changeSide();

private:
    void onStart() override;
    void scroll();
    void pop(const Ref<Node>& marker);

    GameContext& game_;
    const bvkit::BVChronometer& chronometer_;
    Ref<Node> target_;
    Ref<Group> markersGroup_;
    std::deque<Ref<Node>> markers_;
    int trackIndex_ = 1;
    /// Of the last tick placed, inside the markers' group.
    std::optional<double> offsetX_;
    Seconds lastTime_{};
};

}  // namespace game
