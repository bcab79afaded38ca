/*
 * Fetches an ad page over HTTP, stores it as a file in the temporary directory and shows that file
 * in the web popup, above a grey backdrop with a close button. `init` has to come first, since
 * caching and showing both send the request it builds. `cacheScreen` downloads ahead of time;
 * `showInterstitial` uses that file or downloads one first. The close button and the links that
 * leave the ad end in `close`, which takes the view down and then tells the owner.
 */
#include "bvkit/BVAds/BVInterstitialHTML.hpp"

#include <cctype>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "bvkit/BVAds/Drawn/AdViews.hpp"
#include "bvkit/BVCore/BVCore.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/WebPopup.hpp"
#include "engine/net/Configured.hpp"
#include "engine/net/Url.hpp"
#include "engine/scene/Shapes.hpp"
#include "engine/scene/Stage.hpp"

namespace bvkit {
namespace {

using engine::Directory;

constexpr double kInset = 22;

// Works byte by byte. A newline adds "%0D" here and then "%0A" in the branch below, so "a b\n"
// becomes "a+b%0D%0A".
std::string formEncode(std::string_view value) {
    std::string encoded;
    for (const unsigned char c : value) {
        if (c == '\n') encoded += "%0D";
        if (c == ' ') {
            encoded += '+';
        } else {
            encoded += std::isalnum(c) ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02X}", c);
        }
    }
    return encoded;
}

// Values that are not strings go in as their JSON text, and a "&" follows each pair: {"a": 1, "b":
// "x y"} gives "a=1&b=x+y&". Anything but an object gives an empty form.
std::string formOf(const Json& params) {
    std::string form;
    if (!params.is_object()) return form;
    for (const auto& [name, value] : params.items()) {
        form += name + "=" + formEncode(value.is_string() ? value.get<std::string>() : engine::toJsonText(value)) + "&";
    }
    return form;
}

}  // namespace

BVInterstitialHTML::BVInterstitialHTML(BVCore& core) : core_(core), timers_(core.runtime.timers()) {}

void BVInterstitialHTML::init(const Json& networkParams, Callback didClick, Callback didClose) {
    const std::string url = engine::textAt(networkParams, "requestUrl").value_or("");
    const std::string form = formOf(engine::member(networkParams, "requestParams"));
    if (engine::textAt(networkParams, "requestType") == "POST") {
        request_ = {.method = engine::HttpMethod::Post,
                    .url = url,
                    .headers = {{"Content-Type", "application/x-www-form-urlencoded"}, {"Accept", "text/html"}},
                    .body = form};
    } else {
        request_ = {.url = url + "?" + form};
    }
    didClick_ = std::move(didClick);
    didClose_ = std::move(didClose);
}

void BVInterstitialHTML::download(std::function<void(bool)> done) {
    const auto store = [this, done = std::move(done)](const engine::HttpResponse& reply) {
        // The order matters: the file is written only after a good reply with a body, so a failed
        // download leaves the earlier file as it was.
        done(reply.ok() && !reply.body.empty() &&
             core_.safeCall([&] { core_.runtime.files().write(kAdFile, Directory::Temporary, reply.body); }));
    };
    core_.runtime.http().send(request_, lifetime_.guard(store));
}

void BVInterstitialHTML::cacheScreen(const std::string&) {
    // A failed download clears the flag too, and the next show then downloads again.
    download([this](bool stored) { cached_ = stored; });
}

void BVInterstitialHTML::showInterstitial(const std::string&, LoadedCallback loaded) {
    const auto show = [this, loaded = std::move(loaded)](bool stored) {
        engine::call(loaded, stored);
        if (stored) display();
    };
    if (cached_) return show(true);
    download(show);
}

void BVInterstitialHTML::display() {
    // Clears an ad that is still up, so that a second show does not leave the first view behind.
    remove();
    const BVScreenDimensions& screen = core_.screen;
    const auto view = core_.runtime.stage().add<engine::Group>();
    swallowTouches(*view->add<engine::Rect>(screen.center(), screen.size(), kAdDarkGrey));
    view->insert(makeCloseButton(core_, [this] { close(didClose_); }));
    // Set before the popup is looked up, so the close button can take the backdrop down even on a
    // device without a web popup.
    view_ = view;

    auto* popup = core_.runtime.device().find<engine::WebPopup>();
    if (!popup) return;
    popup->showWebPopup(
        {.bounds = Bounds::around(screen.center(), {screen.screenWidth - 2 * kInset, screen.screenHeight - 2 * kInset}),
         .url = kAdFile,
         .baseDirectory = Directory::Temporary,
         .onUrlRequest = [this](const std::string& url) { return onUrlRequest(url); }});
}

bool BVInterstitialHTML::onUrlRequest(const std::string& url) {
    if (engine::fileInDirectory(core_.runtime.files(), url, Directory::Temporary)) return true;
    // The delay lets this handler return its answer before `close` cancels the popup that is
    // asking. A file outside the temporary directory counts as closing the ad, other addresses as
    // a click.
    timers_.startTimer("leave", 10ms, [this, url] {
        if (engine::parseUrl(url).scheme == "file") return close(didClose_);
        openInBrowser(core_, url);
        close(didClick_);
    });
    return false;
}

void BVInterstitialHTML::close(const Callback& callback) {
    // Comes before the callback, so that an ad shown from within it is not taken down again.
    remove();
    engine::call(callback);
}

void BVInterstitialHTML::remove() {
    if (!view_) return;
    engine::removeAndReset(view_);
    if (auto* popup = core_.runtime.device().find<engine::WebPopup>()) popup->cancelWebPopup();
}

}  // namespace bvkit
