/// The web view and the web popup, as a test browser that shows a page's words and has a button for each link.
#pragma once

#include "engine/device/WebPopup.hpp"
#include "engine/device/WebView.hpp"
#include "host/StandIns/StandIns.hpp"

namespace host {

class WebStandIn final : public engine::WebViews, public engine::WebPopup {
public:
    explicit WebStandIn(const StandInContext& context) : context_(context) {}

    /// The first address may name a local file, as the settings do. A link never can.
    engine::Subscription showWebView(engine::WebViewPage page) override;
    /// Links may lead to the other files of the base directory.
    void showWebPopup(engine::WebPopupPage page) override;
    void cancelWebPopup() override { popup_.reset(); }

private:
    StandInContext context_;
    engine::Subscription popup_;
};

}  // namespace host
