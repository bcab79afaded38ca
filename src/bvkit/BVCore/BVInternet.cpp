/*
 * Sends one request at construction and turns the reply into a yes or no on which later calls
 * branch. Callback pairs that come before the reply are queued, and the reply drains the queue
 * through the same method that filled it. On the simulator the constructor also swaps the device's
 * web popup for one that draws a rectangle, and the destructor puts the former one back.
 */
#include "bvkit/BVCore/BVInternet.hpp"

#include <utility>

#include "bvkit/BVCore/BVCore.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/WebPopup.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/scene/Shapes.hpp"
#include "engine/scene/Stage.hpp"

namespace bvkit {
namespace {

using engine::WebPopup;

class WebPopupPlaceholder final : public WebPopup {
public:
    WebPopupPlaceholder(engine::Stage& stage, WebPopup* replaced) : stage_(stage), replaced_(replaced) {}
    ~WebPopupPlaceholder() override { engine::removeAndReset(placeholder_); }

    void showWebPopup(engine::WebPopupPage page) override {
        // An earlier rectangle goes first, so at most one is on the stage.
        engine::removeAndReset(placeholder_);
        placeholder_ = stage_.add<engine::Rect>(page.bounds.center(), page.bounds.size());
    }

    void cancelWebPopup() override {
        if (placeholder_) {
            engine::removeAndReset(placeholder_);
        } else if (replaced_) {
            // With no rectangle showing, the cancel is passed on, so that a page opened before the
            // swap can still be closed.
            replaced_->cancelWebPopup();
        }
    }

private:
    engine::Stage& stage_;
    WebPopup* replaced_;
    Ref<engine::Rect> placeholder_;
};

}  // namespace

BVInternet::BVInternet(BVCore& core, const BVInternetConfig& config) : core_(core) {
    core.runtime.http().get(config.probeAddress,
                            lifetime_.guard([this](const engine::HttpResponse& reply) { answer(!reply.isError); }));
    if (!core.platform.simulator) return;
    engine::Device& device = core.runtime.device();
    // The former popup is kept here because the placeholder has only a bare pointer to it, and
    // because the destructor must hand it back.
    replacedWebPopup_ =
        device.provide<WebPopup>(std::make_shared<WebPopupPlaceholder>(core.runtime.stage(), device.find<WebPopup>()));
}

BVInternet::~BVInternet() {
    if (core_.platform.simulator) core_.runtime.device().provide<WebPopup>(std::move(replacedWebPopup_));
}

std::optional<bool> BVInternet::executeIfInternet(Callback onConnection, Callback onNoConnection) {
    // A local copy, because a callback may destroy this object before the return.
    const std::optional<bool> connected = internet_;
    if (connected) {
        engine::call(*connected ? onConnection : onNoConnection);
    } else {
        waiting_.push_back({std::move(onConnection), std::move(onNoConnection)});
    }
    return connected;
}

void BVInternet::answer(bool connected) {
    // Must be set before the loop: otherwise `executeIfInternet` would queue the pair again and
    // the loop would not end.
    internet_ = connected;
    const Lifetime::Watch watch = lifetime_.watch();
    while (!watch.expired() && !waiting_.empty()) {
        // The pair is moved out and popped before it runs, so the callbacks don't live in a vector
        // that may vanish with this object. The watch is tested before `waiting_` is touched
        // again.
        const Waiting pair = std::move(waiting_.back());
        waiting_.pop_back();
        core_.runtime.loop().protect([&] { executeIfInternet(pair.onConnection, pair.onNoConnection); });
    }
}

}  // namespace bvkit
