/// The play field: sky, house, guests and the party's events. It keeps the music going and counts the combo.
#pragma once

#include <optional>

#include "engine/scene/Group.hpp"
#include "game/Managers/MoneyManager.hpp"
#include "game/Screens/ContentGame/BGTrackController.hpp"
#include "game/Screens/ContentGame/PlayerTrackController.hpp"
#include "game/Songs/Songs.hpp"

namespace game {

class Box;
class GuestsCache;
class House;
class VideoBlimp;

class Game final : public engine::Group, public bvkit::BVGameObject {
public:
    Game(GameContext& game, GuestsCache& guestsCache, RhythmBar& rhythmBar, const bvkit::BVChronometer& chronometer,
         bool isRecreation);

private:
    void onStart() override;
    void onStop() override { setMultiplier(1); }

    void addSky();
    void addFastForwardButton();

    void startAutoUpdate();
    void addNewSong();
    SongEntry pickSong();

    void onHit();
    void onMiss();
    void setMultiplier(int multiplier);
    void checkForEvent();
    bool checkEventTime();

    GameContext& game_;
    bool isRecreation_;
    Ref<House> house_;
    Ref<Box> box_;
    Ref<VideoBlimp> videoBlimp_;
    std::optional<MoneyManager> moneyManager_;
    BGTrackController bgTrackController_;
    PlayerTrackController playerTrackController_;

    int multiplier_ = 1;
    /// Since the multiplier last changed.
    int consecutiveHits_ = 0;
    // Of the song that was queued last.
    std::optional<SongEntry> currentSong_;
    std::optional<SongConfig> songConfig_;
};

}  // namespace game
