/*
 * Runs the ticker as a chain of one-shot timers, each started by the step before. After 15 s the
 * strip takes a line and unfolds, stands for 1.5 s, scrolls if the line is too long, rests for 2.5
 * s and folds, and the wait begins again. Each path through the chain has to end in
 * `startAutoUpdate`, or the ticker stops for good.
 */
#include "game/Screens/ContentGame/NewsHolder.hpp"

#include "bvkit/BVStyle/BVStyle.hpp"
#include "engine/core/Random.hpp"
#include "game/Managers/Economy.hpp"
#include "game/Managers/NewsTexts.hpp"
#include "game/Screens/ContentGame/HudStylesheet.hpp"
#include "game/Screens/Motion.hpp"

namespace game {
namespace {

constexpr double kGapAfterIcon = 8;
constexpr double kGapAfterText = 6;
// That is 40 units a second, so the time of a scroll grows with its distance.
constexpr double kUnitsPerMillisecond = 0.04;

}  // namespace

NewsHolder::NewsHolder(GameContext& game) : BVGameObject(game.core), game_(game) {
    const auto& screen = game.core.screen;
    const double width = screen.screenWidth;
    setPosition({screen.centerX, screen.screenTop + 48});

    const auto icon = game.style.newImage(HudStylesheet::image::NewsHolderIcon, {-width / 2, 0});
    icon->setAnchor({0, 0});
    // Strip, icon and text hang from the group's top edge, so that scaling in y folds them up
    // towards it.
    add<engine::Rect>(Point{}, Size{width, icon->height() - 0.5}, Colors::White)->setAnchor({0.5, 0});
    insert(icon);

    textContainer_ = add<engine::Container>(Size{width - icon->width() - kGapAfterIcon, icon->height()});
    textContainer_->setAnchor({1, 0});
    textContainer_->setX(width / 2);
    hide(false);
}

void NewsHolder::startAutoUpdate() {
    startTimer(15s, [this] {
        // With nothing to show, the strip stays folded and tries again after another 15 s.
        if (!show(true)) return startAutoUpdate();
        startTimer(1500ms, [this] { scroll([this] { restAndFold(); }); });
    });
}

void NewsHolder::restAndFold() {
    startTimer(2500ms, [this] {
        hide(true);
        startAutoUpdate();
    });
}

bool NewsHolder::show(bool animated) {
    // The line is changed before the tutorial is checked, so a refused call may have moved
    // `lastLabel_` on too.
    if (!changeText() || !game_.settings.readBool(keys::kDidBasicTutorial, false)) return false;
    move(1, 1, animated);
    return true;
}

void NewsHolder::hide(bool animated) {
    move(0.99, kVanishingScale, animated);
}

void NewsHolder::move(double xScale, double yScale, bool animated) {
    // Folded, the strip is a hairline that is not worth drawing.
    const auto settle = [this, xScale, yScale] {
        setXScale(xScale);
        setYScale(yScale);
        setVisible(yScale > kVanishingScale);
    };
    if (!animated) return settle();
    // A folded strip is hidden, so it has to be made visible before it unfolds; `settle` hides it
    // again only once a fold is complete.
    setVisible(true);
    transitionTo(*this,
                 {.xScale = xScale, .yScale = yScale, .time = 300ms, .easing = easing::inOutQuad, .onComplete = settle},
                 "fold");
}

void NewsHolder::scroll(Callback callback) {
    const double overhang = text_->width() + kGapAfterText - textContainer_->width();
    if (overhang <= 0) return callback();
    transitionTo(*text_, {.x = text_->x() - overhang,
                          .time = Milliseconds(overhang / kUnitsPerMillisecond),
                          .onComplete = std::move(callback)});
}

bool NewsHolder::changeText() {
    engine::removeAndReset(text_);
    const auto label = newLabel();
    if (!label) return false;
    // Keeps a view, not a copy, so the characters of the line have to outlive it.
    lastLabel_ = *label;
    text_ = textContainer_->insert(game_.style.newText({.style = HudStylesheet::text::NewsHolder,
                                                        .label = std::string(*label),
                                                        .x = -textContainer_->width() / 2,
                                                        .anchorX = 0}));
    return true;
}

std::optional<std::string_view> NewsHolder::newLabel() const {
    const auto models = static_cast<int>(game_.economy.party.getPurchasedModels().size());
    const auto labels = eligibleNews(models, game_.settings.readNumber(keys::kUniverseRecreatedCount, 0), lastLabel_);
    // Checked first, so that the random pick is never asked to choose from an empty list.
    if (labels.empty()) return std::nullopt;
    return core().runtime.random().pick(labels);
}

}  // namespace game
