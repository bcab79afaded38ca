/*
 * Shows completed achievements as banners that move in, rest and move out. An event from the
 * manager leads to displayAchievement, which either builds a banner or queues the achievement; the
 * end of the way in starts the way out, and the end of that removes the banner and takes the next
 * from the queue. The banner pointer doubles as the busy flag. The queue keeps only addresses, so
 * an achievement must outlive its wait.
 */
#include "bvkit/BVSocial/BVAchievementsDisplay.hpp"

#include <utility>

#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVI18n/BVI18nFormats.hpp"
#include "bvkit/BVStyle/BVStyle.hpp"
#include "engine/scene/Image.hpp"

namespace bvkit {
namespace {

// The way in and the way out share this name, so an animation of type None cancels a move that
// still runs under it.
constexpr const char* kTransition = "notificationTransition";

// Fills in what the caller left open, so that the position and both animations can be dereferenced
// later without a check. With the screen's top at 0, a banner starts at y -25, comes down to 25
// and returns to -25. The default animations use the screen's middle for x, even when a start
// position was given.
BVAchievementsDisplayConfig completed(BVAchievementsDisplayConfig config, const BVScreenDimensions& screen) {
    constexpr double kHalfBanner = 25;
    const Point above{screen.centerX, screen.screenTop - kHalfBanner};
    if (!config.notificationPosition) config.notificationPosition = above;
    if (!config.animateIn) config.animateIn = BannerAnimation{.x = above.x, .y = screen.screenTop + kHalfBanner};
    if (!config.animateOut) config.animateOut = BannerAnimation{.animationDelay = 500ms, .x = above.x, .y = above.y};
    if (config.referencePoint) config.anchor = convertReferencePointConstantsToAnchor(*config.referencePoint);
    return config;
}

}  // namespace

BVAchievementsDisplay::BVAchievementsDisplay(BVStyle& style, BVI18n& i18n, BVAchievementsManager& achievementsManager,
                                             BVAchievementsDisplayConfig config)
    : style_(style),
      i18n_(i18n),
      achievementsManager_(achievementsManager),
      config_(completed(std::move(config), style.core().screen)) {
    // Also tells the manager at once, so that the events it sends carry the matching banner flag.
    setDisplayNotification(config_.displayNotification);
    listening_ = style.core().runtime.loop().subscribe<AchievementsEvent>([this](const AchievementsEvent& event) {
        // The setting is read at each event, so a change counts from the next completion on.
        // Level-up events show nothing here.
        if (config_.displayNotification && event.phase == AchievementsEvent::Phase::Completed) {
            displayAchievements(event.achievements);
        }
    });
}

void BVAchievementsDisplay::setDisplayNotification(bool display) {
    config_.displayNotification = display;
    achievementsManager_.setShowBanner(!display);
}

void BVAchievementsDisplay::displayAchievements(const AchievementList& achievements) {
    for (const Achievement* achievement : achievements) {
        displayAchievement(*achievement);
    }
}

void BVAchievementsDisplay::displayAchievement(const Achievement& achievement) {
    // The pointer stays set until the way out has ended. Of three achievements completed together,
    // the first is shown and two wait.
    if (notification_) return enqueueAchievement(achievement);
    notification_ = insert(newNotificationForAchievement(achievement));
    notification_->setPosition(*config_.notificationPosition);
    // There is no timer for the rest between the two moves: it is the delay of the way out.
    animate(*notification_, kTransition, *config_.animateIn, [this] { hideAchievement(); });
}

void BVAchievementsDisplay::hideAchievement() {
    if (!notification_) return;
    animate(*notification_, kTransition, *config_.animateOut, [this] {
        // The pointer must be cleared before the queue is checked, or the next achievement would
        // find a banner present and be queued again.
        engine::removeAndReset(notification_);
        checkAchievementsQueue();
    });
}

const Achievement* BVAchievementsDisplay::dequeueAchievement() {
    if (queue_.empty()) return nullptr;
    const Achievement* first = queue_.front();
    queue_.pop_front();
    return first;
}

void BVAchievementsDisplay::checkAchievementsQueue() {
    if (const Achievement* next = dequeueAchievement()) displayAchievement(*next);
}

Ref<Box> BVAchievementsDisplay::newNotificationForAchievement(const Achievement& achievement) const {
    const AchievementInfo& info = achievement.info;
    auto box = style_.newBox({.style = config_.boxStyle,
                              .width = config_.boxSize.width,
                              .height = config_.boxSize.height,
                              .styleSheet = config_.stylesheet});
    const auto content = box->add<Group>();
    // A translation key is preferred; without one, the plain title goes through the same
    // localizing step.
    addLine(*content, config_.title, info.titleLabel.value_or(info.title), info.titleOptions);
    addLine(*content, config_.description, info.descriptionLabel.value_or(info.description), info.descriptionOptions);
    if (auto image = info.image ? style_.newImage(*info.image, config_.imageOffset) : nullptr) content->insert(image);
    content->setAnchorChildren(true);
    content->setAnchor(config_.anchor);
    return box;
}

// The options are taken by value, so the label and stylesheet set here do not change the
// configuration that later banners use. An empty label adds no text object.
void BVAchievementsDisplay::addLine(Group& content, TextOptions options, const std::string& label,
                                    const TranslationOptions& labelOptions) const {
    if (label.empty()) return;
    options.label = label;
    options.styleSheet = config_.stylesheet;
    formats::localizeText(i18n_, options.label, labelOptions);
    content.insert(style_.newText(options));
}

void BVAchievementsDisplay::animate(Node& object, const SlotId& name, const BannerAnimation& animation,
                                    Callback callback) {
    // The callback still runs, so the chain of banners goes on, but the animation's own onStart
    // and onComplete are not called.
    if (animation.animationType != BannerAnimation::Type::Move) {
        transitions_.cancelTransition(name);
        return engine::call(callback);
    }
    // The configured handler runs before the callback, so on the way out the banner still exists
    // when it is called.
    const auto onComplete = [first = animation.onComplete, callback = std::move(callback)] {
        engine::call(first);
        engine::call(callback);
    };
    transitions_.startTransition(name, style_.core().transitionImproved().to(object, {.x = animation.x,
                                                                                      .y = animation.y,
                                                                                      .time = animation.animationTime,
                                                                                      .delay = animation.animationDelay,
                                                                                      .onStart = animation.onStart,
                                                                                      .onComplete = onComplete}));
}

}  // namespace bvkit
