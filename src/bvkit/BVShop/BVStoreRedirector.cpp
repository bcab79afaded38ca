/*
 * Asks the device's rating popup to show the application's page and, in an Amazon build where the
 * popup is missing or does not show, opens the page by its web address instead.
 */
#include "bvkit/BVShop/BVStoreRedirector.hpp"

#include "bvkit/BVCore/BVCore.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/RateAppPopup.hpp"
#include "engine/device/System.hpp"
#include "engine/net/Url.hpp"

namespace bvkit {

void BVStoreRedirector::redirect(const StoreListing& listing) const {
    const BVConfig& config = core_.config;
    engine::Device& device = core_.runtime.device();
    auto* popup = device.find<engine::RateAppPopup>();
    const bool shown = popup && popup->show({.iOSAppId = listing.appleID,
                                             .nookAppEAN = listing.nookAppEAN,
                                             .androidAppPackageName = listing.bundleID,
                                             .supportedAndroidStores = {config.store.amazon ? "amazon" : "google"}});
    // In builds for other stores, or without a configured Amazon address, nothing more happens
    // when the popup fails. The path is appended directly, so the configured address should not
    // end in a slash.
    if (shown || !config.store.amazon || config.amazonStoreUrl.empty()) return;
    device.get<engine::System>().openUrl(
        engine::withQuery(config.amazonStoreUrl + "/gp/mas/dl/android", {{"p", listing.bundleID}}));
}

void BVStoreRedirector::redirect() const {
    const BVConfig& config = core_.config;
    redirect({.appleID = config.appstoreID, .nookAppEAN = config.nookAppEAN, .bundleID = config.androidBundle});
}

}  // namespace bvkit
