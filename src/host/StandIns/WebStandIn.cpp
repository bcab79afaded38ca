/*
 * Shows web pages as words and link buttons in the overlay, for both the web view and the popup.
 * openBrowser() adds a Browser and returns the Subscription that takes it away again. Inside,
 * visit() asks the page's owner, load() fetches the address, onReply() reads the reply or reports
 * a failure, and show() replaces the content; a link's button starts again at visit(). Delayed
 * steps and replies capture the browser by plain pointer, so they go through the guard of its
 * lifetime.
 */
#include "host/StandIns/WebStandIn.hpp"

#include "engine/Runtime.hpp"
#include "engine/net/Configured.hpp"
#include "engine/net/Url.hpp"
#include "engine/scene/Shapes.hpp"
#include "engine/scene/Stage.hpp"
#include "engine/scene/Text.hpp"
#include "host/StandIns/Journal.hpp"
#include "host/StandIns/Views.hpp"
#include "host/StandIns/WebPage.hpp"

namespace host {
namespace {

using engine::HttpResponse;
using engine::Point;
using engine::Size;
using engine::WebRequest;

constexpr double kBarHeight = 26;
constexpr double kMargin = 16;
constexpr double kLinkHeight = 36;
constexpr double kLinkPitch = 44;

class Browser final : public engine::Group {
public:
    Browser(engine::Runtime& runtime, engine::WebViewPage page, std::optional<engine::Directory> base)
        : runtime_(runtime), page_(std::move(page)), base_(base) {
        // Reads the member, because the parameter has been moved from.
        const engine::Bounds& frame = page_.bounds;
        const auto paper = add<engine::Rect>(frame.center(), frame.size(), kCardColor);
        paper->onTouch.add([](const engine::TouchEvent&) { return true; });
        paper->onTap.add([](const engine::TapEvent&) { return true; });
        const Point bar{frame.center().x, frame.yMin + kBarHeight / 2};
        add<engine::Rect>(bar, Size{frame.width(), kBarHeight}, mix(kCardColor, kAccentColor, 0.15));
        add<engine::Text>(
            runtime.assets(),
            engine::TextOptions{
                .text = "Test browser: words and links only", .position = bar, .fontSize = 12, .color = kSoftInkColor});
        content_ = add<Group>();
        visit(page_.url, true);
    }

private:
    void visit(const std::string& url, bool isFirst) {
        // Waits a step so that the owner is not asked before openBrowser() has returned its
        // Subscription, and so that a link's button is not removed by show() while its own handler
        // is running.
        runtime_.timers().nextStep(nodeLifetime().guard([this, url, isFirst] {
            // The owner may close the browser while it is being asked and still answer true, so
            // isRemoved() is checked after ask().
            if (!ask({.url = url}) || isRemoved()) return;
            if (url.empty()) return show({.text = "This build has no page to show here."});
            load(url, isFirst);
        }));
    }

    // Without a callback every address is allowed.
    bool ask(const WebRequest& request) const { return !page_.onUrlRequest || page_.onUrlRequest(request); }

    void load(const std::string& url, bool isFirst) {
        const auto arrive = nodeLifetime().guard([this, url](const HttpResponse& reply) { onReply(url, reply); });
        const auto file = base_ ? engine::fileInDirectory(runtime_.files(), url, *base_) : std::nullopt;
        // The first address and files of the base directory may be read locally. Any other link
        // comes from a page's content and is fetched by HTTP only.
        if (file || isFirst) {
            engine::getConfigured(runtime_.http(), runtime_.files(), file ? file->string() : url, arrive);
        } else {
            runtime_.http().get(url, arrive);
        }
    }

    void onReply(const std::string& url, const HttpResponse& reply) {
        if (!reply.isError) return show(WebPage::read(reply.body, url));
        const std::string message = "The page could not be reached.";
        // Shown before the owner is told, because the owner may close the browser in answer. The
        // result of that ask() does not matter: there is nothing left to load.
        show({.text = message});
        ask({url, reply.status == 0 ? WebRequest::kNoConnection : WebRequest::kBadResponse, message});
    }

    void show(const WebPage& page) {
        const engine::Bounds& frame = page_.bounds;
        const double width = frame.width() - 2 * kMargin;
        const double top = frame.yMin + kBarHeight + kMargin;
        engine::TextOptions words{
            .text = page.text, .position = {frame.center().x, top}, .width = width, .fontSize = 15, .color = kInkColor};
        // Half of the frame is left to the links.
        if (engine::Text(runtime_.assets(), words).height() > frame.height() / 2) words.height = frame.height() / 2;
        content_->removeChildren();
        const auto text = content_->add<engine::Text>(runtime_.assets(), words);
        // The position now names the middle of the upper edge, so the text grows downwards from
        // `top`.
        text->setAnchor({0.5, 0});

        // The middle of the first button. In a frame from 0 to 400 with a text 100 high, `top` is
        // 42 and the buttons lie at 176, 220, 264, 308 and 352; a sixth at 396 would reach 414, so
        // the loop stops.
        double y = top + text->height() + kMargin + kLinkHeight / 2;
        for (const WebPage::Link& link : page.links) {
            if (y + kLinkHeight / 2 > frame.yMax) break;
            // Copies the address, because the page is gone by the time the button is pressed.
            const auto follow = [this, url = link.url] { visit(url, false); };
            // A link without words, such as one around a picture, shows its address instead.
            content_
                ->insert(makeButton(runtime_, link.label.empty() ? link.url : link.label, {width, kLinkHeight}, follow))
                ->setPosition({frame.center().x, y});
            y += kLinkPitch;
        }
    }

    engine::Runtime& runtime_;
    engine::WebViewPage page_;
    std::optional<engine::Directory> base_;
    engine::Ref<Group> content_;
};

engine::Subscription openBrowser(const StandInContext& context, engine::WebViewPage page,
                                 std::optional<engine::Directory> base) {
    // Noted before the page is moved into the browser.
    context.journal.add("webPage", {{"url", page.url}});
    // The overlay owns the browser. The weak pointer does not prolong its life, and closing it
    // after it has gone does nothing.
    const std::weak_ptr browser = context.runtime.overlay().add<Browser>(context.runtime, std::move(page), base);
    return engine::Subscription([browser] {
        if (const auto shown = browser.lock()) shown->removeSelf();
    });
}

}  // namespace

engine::Subscription WebStandIn::showWebView(engine::WebViewPage page) {
    return openBrowser(context_, std::move(page), std::nullopt);
}

void WebStandIn::showWebPopup(engine::WebPopupPage page) {
    if (page.baseDirectory) {
        const auto file = std::filesystem::absolute(context_.runtime.files().path(page.url, *page.baseDirectory));
        page.url = "file://" + file.string();
    }
    // Fits the popup's callback, which sees only an address, to the browser's. Error reports are
    // not passed on, and a refused address closes the whole popup instead of just leaving the link
    // unfollowed.
    const auto ask = [this, staysOpen = page.onUrlRequest](const WebRequest& request) {
        if (request.errorCode || !staysOpen || staysOpen(request.url)) return true;
        cancelWebPopup();
        return false;
    };
    // There is one popup at a time: a new one takes the place of the Subscription held before.
    popup_ = openBrowser(context_, {page.bounds, page.url, ask}, page.baseDirectory);
}

}  // namespace host
