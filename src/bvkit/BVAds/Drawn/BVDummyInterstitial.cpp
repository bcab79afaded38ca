/*
 * Keeps one prepared test ad for each screen tag and shows it as a full-screen strip of tape. A
 * request is answered from the stored ads or, failing that, after a random wait that imitates
 * loading. Displaying an ad takes it out of the store, and closing it runs the callback that init
 * received.
 */
#include "bvkit/BVAds/Drawn/BVDummyInterstitial.hpp"

#include "bvkit/BVAds/Drawn/AdViews.hpp"
#include "bvkit/BVAds/Drawn/FullScreenAd.hpp"
#include "bvkit/BVCore/BVMath.hpp"
#include "engine/scene/Shapes.hpp"

namespace bvkit {
namespace {

/// A strip of barrier tape across the screen that names the ad and its screen.
class TestInterstitial final : public FullScreenAd {
public:
    TestInterstitial(const AdNetworkContext& context, const std::string& tag, Callback onClosed)
        : FullScreenAd(context, std::move(onClosed)), website_(context.website) {
        const BVScreenDimensions& screen = core().screen;
        addTape("Dummy Interstitial Ad\n" + tag);
        content().insert(makeAdText(core(), "A real ad would\nbe shown here.",
                                    {screen.screenLeft + 84, screen.screenTop + 100}, 16, kAdLightGrey));
        content().insert(makeAdText(core(), "Close it to\ncarry on playing.",
                                    {screen.screenRight - 84, screen.screenBottom - 80}, 16, kAdLightGrey));
    }

private:
    void addTape(std::string text) {
        constexpr double kHeight = 96, kStripe = 14;
        const BVScreenDimensions& screen = core().screen;
        const double diagonal = std::hypot(screen.screenWidth, screen.screenHeight);
        // The extra height carries each end 48 past its corner, so the square ends stay off the
        // screen. A 480 by 320 screen has a diagonal of about 577 and gets a tape of about 673.
        const double length = diagonal + kHeight;

        const auto tape = content().add<engine::Group>();
        tape->setPosition(screen.center());
        tape->setRotation(-std::atan2(screen.screenHeight, screen.screenWidth) * kRadiansToDegrees);
        tape->add<engine::Rect>(Point{0, 6}, Size{length, kHeight}, engine::kBlack.withAlpha(0.25), 1);
        tape->add<engine::Rect>(Point{}, Size{length, kHeight}, kAdYellow, 1);
        const std::vector<Point> stripe{{0, 9}, {7, 0}, {7 + kStripe, 0}, {kStripe, 9}};
        // Stripes start 28 apart from the left end, in one row along either edge, at y -40 and 40.
        // A tape 673 long gets 25 in a row.
        for (int place = 0; place * 2 * kStripe < length; ++place) {
            for (const double y : {-kHeight / 2 + 8, kHeight / 2 - 8}) {
                tape->add<engine::Polygon>(Point{place * 2 * kStripe - length / 2, y}, stripe, kAdDarkGrey);
            }
        }
        tape->insert(makeAdText(core(), std::move(text), {}, 24, kAdDarkGrey, 0.8 * diagonal));
    }

    // In the simulator a tap leaves the ad open. Elsewhere it counts as following the ad, which
    // also closes it.
    void onBackgroundTap() override {
        if (core().platform.simulator) return;
        openInBrowser(core(), website_);
        close();
    }

    std::string website_;
};

}  // namespace

BVDummyInterstitial::BVDummyInterstitial(AdNetworkContext context)
    : context_(std::move(context)), timers_(context_.core.runtime.timers()) {}

void BVDummyInterstitial::prepareInterstitial(const std::string& screen, PrepareAnswer answer) {
    if (const Ad ready = getPreparedInterstitial(screen)) return answer(ready);
    const Milliseconds delay(context_.core.runtime.random().between(1500, 2500));
    timers_.startTimer(delay, [this, screen, answer = std::move(answer)] {
        // The ad carries its tag so that displayInterstitial can find its entry again. If two
        // requests for one screen overlap, both are answered and the later ad is the one kept.
        const Ad ad = prepared_[screen] = std::make_shared<AdObject>(AdObject{.screen = screen});
        answer(ad);
    });
}

void BVDummyInterstitial::displayInterstitial(const Ad& ad, const std::string& screen) {
    // The ad's own tag goes before the screen it is shown on: an ad prepared for "menu" and
    // displayed for "shop" frees the "menu" entry and names "menu" on the tape. The ad must not be
    // null.
    const std::string tag = ad->screen.value_or(screen);
    prepared_.erase(tag);
    std::make_shared<TestInterstitial>(context_, tag, lifetime_.guard([this] { engine::call(close_); }))->show();
}

Ad BVDummyInterstitial::getPreparedInterstitial(const std::string& screen) {
    const auto found = prepared_.find(screen);
    return found == prepared_.end() ? nullptr : found->second;
}

bool BVDummyInterstitial::validateCache(const Ad& ad) {
    // Dropping the entry makes the next request prepare a new ad instead of being answered with
    // this one.
    prepared_.erase(ad->screen.value_or(""));
    return false;
}

}  // namespace bvkit
