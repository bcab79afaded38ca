/*
 * Builds a box with an Update button and an optional Later button, and once shown keeps bringing
 * its stack to the front. Both buttons and the back key go through close, which ends the screen
 * only if canClose is set. The answer reaches the callback after the exit animation, and after the
 * stack has been removed if that was asked for.
 */
#include "bvkit/BVContents/BVContentBlockedVersion.hpp"

#include "bvkit/BVContents/BVContentStack.hpp"
#include "bvkit/BVShop/BVStoreRedirector.hpp"
#include "bvkit/BVStyle/BVStyle.hpp"

namespace bvkit {
namespace {

BVContentBlockedVersionConfig configuration(BVCore& core) {
    using Config = BVContentBlockedVersionConfig;
    const std::string path = core.config.libConfigPath + "BVContentBlockedVersionConfig";
    // A game need not provide one, so the path is checked before it is required; a null result
    // also gives the defaults.
    const Config* provided = core.loader.isDefined<Config>(path) ? core.loader.require<Config>(path) : nullptr;
    return provided ? *provided : Config{};
}

}  // namespace

BVContentBlockedVersion::BVContentBlockedVersion(BVContentStack& contentStack, Params params)
    : BVBoxContent(contentStack), params_(std::move(params)) {
    const BVContentBlockedVersionConfig config = configuration(core());
    // The parameters win over the configuration, and that over the library's defaults.
    addBox(params_.stylesheet.value_or(config.stylesheet.value_or(BVContentBlockedVersionStylesheet(core()))),
           params_.title.value_or(config.title));
}

void BVContentBlockedVersion::addBox(const BVContentBlockedVersionStylesheet& sheet, const std::string& title) {
    BVStyle& style = ui().style;
    Group& box = addFrame(sheet.background);
    box.insert(style.newImage(sheet.boxImage));
    box.insert(style.newText({.style = sheet.title, .label = title, .width = 240, .align = Align::Center}))
        ->setPosition(sheet.titlePosition);

    const auto addButton = [&](const ButtonOptions& options, Point position, double scale) {
        const auto button = box.insert(style.newButton(options));
        button->setPosition(position);
        button->setScale(scale);
    };
    if (params_.canClose) {
        addButton({.style = sheet.later, .label = "Later", .onRelease = [this] { close("later"); }},
                  sheet.laterPosition, sheet.laterScale);
    }
    const auto update = [this] {
        BVStoreRedirector(core()).redirect();
        // Without canClose this does nothing, so the screen is still up after the redirect.
        close("update");
    };
    addButton({.style = sheet.confirm, .label = "Update", .onRelease = update}, sheet.confirmPosition,
              sheet.confirmScale);
}

void BVContentBlockedVersion::onStart() {
    // Set even when the screen can't close, so that the back key doesn't reach the listener behind
    // it.
    activate([this] { close("later"); });
    // The game's own stack is made later, and would cover this one.
    const auto keepInFront = [this] {
        startTimer(
            150ms, [this] { contentStack().toFront(); }, kEndless);
    };
    springUp({.onGrow = keepInFront});
}

void BVContentBlockedVersion::close(std::string_view button) {
    // Keeps only a view of the name until the exit ends, so callers must pass text that lasts,
    // such as a literal.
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
    BVBoxContent::onFinish(end);
}

}  // namespace bvkit
