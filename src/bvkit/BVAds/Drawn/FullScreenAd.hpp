/// The frame of a drawn ad that covers the screen: a grey backdrop that no touch passes, the label of a test, and a
/// close button that the back key presses too. It shows from its start to its stop.
#pragma once

#include "bvkit/BVCore/BVGameObject.hpp"
#include "bvkit/BVNatives/AdNetworkAdapter.hpp"
#include "engine/scene/Group.hpp"

namespace bvkit {

class FullScreenAd : public engine::Group, public BVGameObject {
public:
    /// `onClosed` runs once the ad has left the screen.
    FullScreenAd(const AdNetworkContext& context, Callback onClosed);

    /// Puts it in front of everything and starts it.
    void show();
    void close() { gameObject_stop(); }

protected:
    virtual void onBackgroundTap() {}
    void onStart() override;
    void onStop() override;

    /// Between the backdrop and the close button.
    engine::Group& content() { return *content_; }

private:
    void addBackdrop();

    BVBackKeyListeners& backKey_;
    Callback onClosed_;
    Ref<engine::Group> content_;
};

}  // namespace bvkit
