/*
 * Prepares a rewarded test ad by handing out an ad object after a delay, then trades that object
 * for one showing of a drawn video. The video joins the stage, counts down on a timer, and on
 * closing tells whether the countdown had reached zero. That result goes back to the network,
 * which passes it to the caller from a timer of its own.
 */
#include "bvkit/BVAds/Drawn/BVDummyIncentivizedInterstitial.hpp"

#include <array>

#include "bvkit/BVAds/Drawn/AdViews.hpp"
#include "bvkit/BVAds/Drawn/FullScreenAd.hpp"
#include "bvkit/BVAudio/VideoSignals.hpp"
#include "bvkit/BVCore/BVEasing.hpp"
#include "engine/scene/Shapes.hpp"

namespace bvkit {
namespace {

constexpr Milliseconds kDownloadDelay = 2s;
constexpr int kCountdown = 5;
constexpr Size kPicture{266, 160};
constexpr Color kEarnedColor{0.55, 0.89, 0.30};
constexpr std::array<Color, 7> kBarColors{
    {{0.96, 0.95, 1}, kAdYellow, {0.16, 0.84, 0.82}, kEarnedColor, {1, 0.30, 0.64}, {1, 0.45, 0.30}, {0.45, 0.45, 1}}};

/// A television that shows dancing colour bars, above the time that is left.
class TestVideo final : public FullScreenAd {
public:
    // The base gets this callback before timeLeft_ is initialised, which is fine because it runs
    // from onStop. The result is read at that moment: closing after three ticks, with 2 seconds
    // left, gives false.
    TestVideo(const AdNetworkContext& context, std::function<void(bool watched)> onClosed)
        : FullScreenAd(context, [this, onClosed = std::move(onClosed)] { onClosed(isWatched()); }) {
        const auto middle = content().add<engine::Group>();
        middle->setPosition(core().screen.center());
        middle->insert(makeAdText(core(), "Dummy Interstitial Video", {0, -140}, 22, engine::kWhite));
        addTelevision(*middle->add<engine::Group>());
        line_ = middle->insert(makeAdText(core(), "", {0, 122}, 19, engine::kWhite));
        hint_ = middle->insert(makeAdText(core(), "A real video would play here.", {0, 150}, 13, kAdLightGrey));
    }

private:
    bool isWatched() const { return timeLeft_ <= 0; }

    void addTelevision(engine::Group& set) {
        constexpr double kPitch = 34, kFloor = kPicture.height / 2 - 12;
        set.setY(-18);
        set.add<engine::Rect>(Point{0, 16}, Size{kPicture.width + 20, kPicture.height + 42},
                              engine::kBlack.withAlpha(0.25), 16);
        set.add<engine::Rect>(Point{0, 11}, Size{kPicture.width + 20, kPicture.height + 42}, kAdLightGrey, 16);
        set.add<engine::Rect>(Point{}, kPicture, kAdDarkGrey, 9);
        for (const Color& color : kBarColors) {
            // The size is read before the bar is added, so it is the bar's index. Seven bars get
            // places -3 to 3 and x from -102 to 102, which centres the row.
            const double place = static_cast<double>(bars_.size()) - (kBarColors.size() - 1) / 2.0;
            bars_.push_back(set.add<engine::Rect>(Point{place * kPitch, kFloor}, Size{kPitch - 6, 30}, color, 5));
            // Anchored at its foot, a bar grows upwards when dance() changes its height. At 136
            // high it reaches from 68 up to -68, which leaves 12 of the picture free above and
            // below.
            bars_.back()->setAnchor({0.5, 1});
        }
        const Point track{0, kPicture.height / 2 + 16};
        set.add<engine::Rect>(track, Size{kPicture.width, 10}, kAdGrey, 5);
        // It starts at the left end of the track, x -133, and is anchored there, so that widening
        // it from 10 to 266 fills the track to the right.
        progress_ = set.add<engine::Rect>(track - Point{kPicture.width / 2, 0}, Size{10, 10}, kAdYellow, 5);
        progress_->setAnchor({0, 0.5});
    }

    void onStart() override {
        FullScreenAd::onStart();
        notify(kBVWillBlockUI);
        notify(kBVAdsWillStartVideo);
        // Until it has slid in, a hidden cover keeps touches from the game beside it.
        const auto cover = add<engine::Rect>(core().screen.center() - Point{core().screen.screenWidth, 0},
                                             core().screen.size(), engine::kTransparent);
        // The cover is a child one screen width to the left of the ad. While the ad starts one
        // width to the right, the cover lies exactly over the screen, and it slides out as the ad
        // slides in.
        cover->setVisible(false);
        cover->setHitTestable(true);
        swallowTouches(*cover);
        transitionFrom(*this,
                       {.x = core().screen.screenWidth, .time = 250ms, .onComplete = [cover] { cover->removeSelf(); }});

        dance();
        transitionTo(*progress_, {.width = kPicture.width, .time = kCountdown * 1s});
        showTimeLeft();
        const auto tick = [this] {
            --timeLeft_;
            showTimeLeft();
        };
        // The fifth tick brings timeLeft_ from 5 to 0, which is what makes the video count as
        // watched. The bar runs for the same five seconds.
        startTimer(1s, tick, kCountdown);
    }

    // The signal goes out first, because the base then takes the ad off the stage and reports the
    // closing.
    void onStop() override {
        notify(kBVAdsDidStopVideo);
        FullScreenAd::onStop();
    }

    void dance() {
        constexpr std::array kPeriods{700ms, 1100ms, 850ms, 1300ms, 600ms, 1000ms, 780ms};
        for (std::size_t bar = 0; bar < bars_.size(); ++bar) {
            transitionTo(*bars_[bar], {.height = kPicture.height - 24,
                                       .time = kPeriods[bar],
                                       .iterations = kEndless,
                                       .easing = BVEasing::loopEasing(easing::inOutSine)});
        }
    }

    void showTimeLeft() {
        if (!isWatched()) return line_->setText(std::to_string(timeLeft_) + " seconds left for reward");
        line_->setText("Thanks for \"watching\".");
        line_->setFillColor(kEarnedColor);
        progress_->setFillColor(kEarnedColor);
        hint_->setText("Close this to collect your reward.");
    }

    int timeLeft_ = kCountdown;
    std::vector<Ref<engine::Rect>> bars_;
    Ref<engine::Rect> progress_;
    Ref<engine::Text> line_;
    Ref<engine::Text> hint_;
};

}  // namespace

BVDummyIncentivizedInterstitial::BVDummyIncentivizedInterstitial(AdNetworkContext context)
    : context_(std::move(context)), timers_(context_.core.runtime.timers()) {}

void BVDummyIncentivizedInterstitial::prepareIncentivizedInterstitial(PrepareAnswer answer) {
    if (prepared_) return answer(Ad(prepared_));
    if (timers_.hasTimer("download")) return;
    timers_.startTimer("download", kDownloadDelay, [this, answer = std::move(answer)] {
        // Stored before the answer runs, since a caller that shows the ad straight from its answer
        // must find it equal to prepared_.
        prepared_ = std::make_shared<AdObject>();
        answer(Ad(prepared_));
    });
}

void BVDummyIncentivizedInterstitial::showIncentivizedInterstitial(const Ad& video, RewardAnswer answer) {
    // A null ad, or one that was already shown, is ignored without running the answer.
    if (!video || video != prepared_) return;
    prepared_.reset();
    const auto answerSoon = [this, answer = std::move(answer)](bool watched) {
        // The timer lets the video finish stopping before the caller hears of the reward.
        timers_.startTimer(0ms, [answer, watched] { answer(watched); });
    };
    std::make_shared<TestVideo>(context_, lifetime_.guard(answerSoon))->show();
}

}  // namespace bvkit
