/// Slides in a banner for each completed achievement, one at a time.
#pragma once

#include <deque>
#include <optional>

#include "bvkit/BVCore/BVTransitionImproved.hpp"
#include "bvkit/BVSocial/BVAchievementsManager.hpp"
#include "bvkit/BVStyle/Panels.hpp"

namespace bvkit {

class BVI18n;
class BVStyle;

struct BannerAnimation {
    /// `None` ends at once.
    enum class Type { None, Move };

    Type animationType = Type::Move;
    Milliseconds animationTime = 1000ms;
    Milliseconds animationDelay = 0ms;
    std::optional<double> x;
    std::optional<double> y;
    Callback onStart;
    Callback onComplete;
};

struct BVAchievementsDisplayConfig {
    /// Where a banner starts; by default just above the middle of the screen's top edge.
    std::optional<Point> notificationPosition;
    /// For the styles that are given by id.
    StylesheetChoice stylesheet;
    Style<BoxStyle> boxStyle = 1;
    Size boxSize{200, 50};
    /// The labels come from the achievement, and the positions are within the banner's content.
    TextOptions title;
    TextOptions description;
    Point imageOffset;
    /// Of the content as a whole, which lies at the box's centre. The reference point wins.
    Point anchor{0.5, 0.5};
    std::optional<ReferencePoint> referencePoint;
    /// By default a banner comes down from the top, rests for half a second and goes back.
    std::optional<BannerAnimation> animateIn;
    std::optional<BannerAnimation> animateOut;
    bool displayNotification = true;
};

class BVAchievementsDisplay final : public engine::Group {
public:
    /// It listens from now until `onStop` or its end.
    BVAchievementsDisplay(BVStyle& style, BVI18n& i18n, BVAchievementsManager& achievementsManager,
                          BVAchievementsDisplayConfig config = {});

    void onStop() { listening_.reset(); }
    /// While it shows banners, the platform's game service is asked for none of its own.
    void setDisplayNotification(bool display);

    void displayAchievements(const AchievementList& achievements);
    /// Waits in the queue while another is shown.
    void displayAchievement(const Achievement& achievement);
    /// Sends the banner out, and then shows the next.
    void hideAchievement();

    void enqueueAchievement(const Achievement& achievement) { queue_.push_back(&achievement); }
    /// Null when none waits.
    const Achievement* dequeueAchievement();
    void checkAchievementsQueue();

    Ref<Box> newNotificationForAchievement(const Achievement& achievement) const;
    void animate(Node& object, const SlotId& name, const BannerAnimation& animation, Callback callback);

private:
    void addLine(Group& content, TextOptions options, const std::string& label,
                 const TranslationOptions& labelOptions) const;

    BVStyle& style_;
    BVI18n& i18n_;
    BVAchievementsManager& achievementsManager_;
    BVAchievementsDisplayConfig config_;
    std::deque<const Achievement*> queue_;
    Ref<Box> notification_;
    ImprovedTransitionControls transitions_;
    Subscription listening_;
};

}  // namespace bvkit
