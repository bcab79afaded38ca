#include "bvkit/BVContents/BVContentBlockedVersion.hpp"

#include "bvkit/BVContents/BVContentStack.hpp"
#include "bvkit/BVContents/BVTouchLocker.hpp"
#include "bvkit/BVShop/BVStoreRedirector.hpp"
#include "bvkit/BVStyle/BVStyle.hpp"

namespace bvkit {
namespace {

constexpr double kVanishingScale = 0.001;
constexpr std::string_view kAlphaTransition = "alphaTransition";

BVContentBlockedVersionConfig configuration(BVCore& core) {
    using Config = BVContentBlockedVersionConfig;
    const std::string path = core.config.libConfigPath + "BVContentBlockedVersionConfig";
    const Config* provided = core.loader.isDefined<Config>(path) ? core.loader.require<Config>(path) : nullptr;
    return provided ? *provided : Config{};
}

}  // namespace

BVContentBlockedVersion::BVContentBlockedVersion(BVContentStack& contentStack, Params params)
    : BVContent(contentStack), params_(std::move(params)) {
    const BVContentBlockedVersionConfig config = configuration(core());
    const BVContentBlockedVersionStylesheet sheet = params_.stylesheet.value_or(config.stylesheet);

    lockGlobalTouch(*this, core().screen, kScreenMargin);
    if (const auto background = ui().style.newBackground({.style = sheet.background})) {
        insert(background)->setPosition(core().screen.center());
    }
    addBox(sheet, params_.title.value_or(config.title));
    setVisible(false);
    setAlpha(0);
}

void BVContentBlockedVersion::addBox(const BVContentBlockedVersionStylesheet& sheet, const std::string& title) {
    BVStyle& style = ui().style;
    boxGroup_ = add<Group>();
    boxGroup_->setPosition(core().screen.center());
    boxGroup_->setScale(kVanishingScale);
    boxGroup_->insert(style.newImage(sheet.boxImage));
    boxGroup_->insert(style.newText({.style = sheet.title, .label = title, .width = 240, .align = Align::Center}))
        ->setPosition(sheet.titlePosition);

    const auto addButton = [&](const ButtonOptions& options, Point position, double scale) {
        const auto button = boxGroup_->insert(style.newButton(options));
        button->setPosition(position);
        button->setScale(scale);
    };
    if (params_.canClose) {
        addButton({.style = sheet.later, .label = "Later", .onRelease = [this] { close("later"); }},
                  sheet.laterPosition, sheet.laterScale);
    }
    const auto update = [this] {
        BVStoreRedirector(core()).redirect();
        close("update");
    };
    addButton({.style = sheet.confirm, .label = "Update", .onRelease = update}, sheet.confirmPosition,
              sheet.confirmScale);
}

void BVContentBlockedVersion::onStart() {
    activate([this] { close("later"); });
    setVisible(true);
    transitionTo(*this, {.alpha = 1, .time = 200ms}, kAlphaTransition);
    // The game's own stack is made later, and would cover this one.
    const auto keepInFront = [this] {
        startTimer(
            150ms, [this] { contentStack().toFront(); }, kEndless);
    };
    moveIn(*boxGroup_,
           {.xScale = 1, .yScale = 1, .time = 300ms, .delay = 200ms, .easing = easing::outBack, .onStart = keepInFront},
           {.locksBackKey = false});
}

void BVContentBlockedVersion::close(std::string_view button) {
    if (params_.canClose) finish([this, button] { engine::call(params_.callback, button); });
}

void BVContentBlockedVersion::onFinish(Callback callback) {
    const auto end = [this, callback = std::move(callback)] {
        if (params_.finishStack) {
            contentStack().gameObject_stop();
            contentStack().removeSelf();
        }
        engine::call(callback);
    };
    cancelTransition(kAlphaTransition);
    transitionTo(*boxGroup_, {.xScale = kVanishingScale, .yScale = kVanishingScale, .time = 150ms});
    moveOut(*this, {.alpha = 0, .time = 200ms, .delay = 150ms}, {.locksBackKey = false, .onEnd = end});
}

}  // namespace bvkit
