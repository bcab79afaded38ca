/*
 * Draws progress as rectangles turned degree by degree behind a mask, and shows as many as the
 * percentage fills. The rectangles are borrowed from a shared cache and go back to it at 100
 * percent, when a check mark replaces the bar for good.
 */
#include "game/Screens/ContentAchievements/ProgressBar.hpp"

#include <cmath>
#include <ranges>

#include <fmt/core.h>

#include "bvkit/BVStyle/BVStyle.hpp"
#include "engine/Runtime.hpp"
#include "game/Constants.hpp"
#include "game/GeneralStylesheet.hpp"

namespace game {
namespace {

// One segment per degree, so the 3.6 per percent in update depends on this number.
constexpr int kSegments = 360;
constexpr std::string_view kMaskFile = engine::textOf<generalResourcesFolder + "progressbar_mask.png">;
constexpr bvkit::TextStyle kPercentage{kGameFont, 17, Colors::PurpleDark};

}  // namespace

ProgressBar::ProgressBar(GameContext& game, RectsCache& cache, double percent)
    : BVGameObject(game.core), game_(game), cache_(cache) {
    // Borrows nothing, and the empty list makes every later update return at once.
    if (percent >= 100) {
        addCheckMark();
        return;
    }
    addBar();
    update(std::floor(percent));
}

void ProgressBar::addBar() {
    maskGroup_ = add<Group>();
    maskGroup_->setMask(
        engine::Mask{.texture = core().runtime.assets().baseTexture(kMaskFile), .xScale = 0.25, .yScale = 0.25});
    maskGroup_->insert(game_.style.newImage(GeneralStylesheet::image::AchievementsProgressBar));
    for (int degree = 0; degree < kSegments; ++degree) {
        rects_.push_back(maskGroup_->insert(cache_.getRect()));
        rects_.back()->setRotation(degree);
    }
    percentageText_ = insert(game_.style.newText({.style = kPercentage, .y = 1}));
}

void ProgressBar::update(double percent) {
    if (rects_.empty() || std::exchange(percent_, percent) == percent) return;
    if (percent >= 100) {
        removeBar();
        engine::removeAndReset(percentageText_);
        return addCheckMark();
    }
    // Floored first because the format rounds: 99.6 would otherwise read as 100% on an open ring.
    percentageText_->setText(fmt::format("{:.0f}%", std::floor(percent)));
    // 50 percent shows 180 segments, and 99.9 shows 359, so the ring does not close early.
    const double filled = std::floor(percent * 3.6);
    for (int degree = 0; degree < kSegments; ++degree) {
        rects_[degree]->setVisible(degree < filled);
    }
}

void ProgressBar::removeBar() {
    for (Ref<engine::Rect>& rect : std::views::reverse(rects_)) {
        cache_.addRect(std::move(rect));
    }
    // The references were moved out, and the empty list tells update that the bar is gone.
    rects_.clear();
    engine::removeAndReset(maskGroup_);
}

void ProgressBar::addCheckMark() {
    insert(game_.style.newImage(GeneralStylesheet::image::AchievementsCheckMark));
}

}  // namespace game
