/*
 * Builds the achievements menu, with one row for each achievement. A row refreshes on the HUD
 * signal and compares the completion it last saw with the present one. That lets it change its
 * look once, on completion, and do no more drawing work after that.
 */
#include "game/Screens/ContentAchievements/ContentAchievements.hpp"

#include "bvkit/BVSocial/BVAchievementsManager.hpp"
#include "game/GeneralStylesheet.hpp"
#include "game/Screens/ContentAchievements/ProgressBar.hpp"
#include "game/Screens/MenuFrame/MenuRow.hpp"

namespace game {
namespace {

using GeneralStylesheet::image::AchievementComplete;
using GeneralStylesheet::image::AchievementIncomplete;

constexpr MenuPlan kMenu{.id = "Achievements",
                         .analyticsName = "Achievements",
                         .adPlacement = "AchievementsScreen",
                         .list = {{"kStopAchievementCells"}, 65},
                         .look = {.title = Colors::AchievementsTitle, .subtitle = Colors::AchievementsSubtitle},
                         .namedBeforeAd = true};
constexpr ShopHeader kHeader{"achievements_header", "header_icon_achievements", "Achievements",
                             "Can you complete them all?"};

class AchievementRow final : public MenuRow {
public:
    AchievementRow(GameContext& game, Size size, RectsCache& rects, const bvkit::Achievement& achievement)
        : MenuRow(game, size),
          achievement_(achievement),
          completed_(achievement.completed()),
          icon_(addIcon(AchievementIncomplete)),
          ring_(adopt(add<ProgressBar>(game, rects, percent()))) {
        ring_->setX(right() - 10 - ProgressBar::kRadius);
        addTexts(achievement.info.title, achievement.info.description, 0.7);
        // Needed here because update returns early for an achievement that was complete from the
        // outset, which would leave it with the look of an unfinished one.
        showCompletion();
    }

private:
    double percent() const { return bvkit::BVAchievementsManager::getAchievementCompletePercent(achievement_); }

    void onStart() override {
        // Catches up with progress made since the constructor, without waiting for the first
        // signal.
        update();
        listen(kHudUpdateNotification, &AchievementRow::update);
    }

    void update() {
        // The exchange stores the new state but tests the old one. The call that first sees the
        // completion therefore still goes on to recolour the row, and the next one stops here.
        if (std::exchange(completed_, achievement_.completed())) return;
        if (completed_) showCompletion();
        // Runs on the completing call too, so that a percentage of 100 reaches the ring and brings
        // its check mark.
        ring_->update(percent());
    }

    void showCompletion() {
        setColors(completed_ ? kTealRow : kPurpleRow);
        icon_->setFrame((completed_ ? AchievementComplete : AchievementIncomplete).name);
    }

    // Held by reference, so the achievement must outlive the row.
    const bvkit::Achievement& achievement_;
    bool completed_;
    Ref<engine::Image> icon_;
    Ref<ProgressBar> ring_;
};

}  // namespace

ContentAchievements::ContentAchievements(bvkit::BVContentStack& stack, GameContext& game, RectsCache& rects,
                                         Params params)
    : MenuScreen(stack, game, kMenu, kHeader, std::move(params)) {
    addList();
    for (const bvkit::Achievement* achievement : game.achievements.getAchievementsForLevel(0)) {
        // The pointer is captured by value, since the loop variable is gone when a builder runs
        // later. The game and the cache are captured by reference and must outlive the list's use
        // of the builder.
        list().addRow([&game, &rects, achievement](Size size) {
            return std::make_shared<AchievementRow>(game, size, rects, *achievement);
        });
    }
}

}  // namespace game
