/*
 * Prepares the request once, then tries the ways of sharing in a fixed order: the share sheet on
 * iOS 7 and later, the composer on Android, and the social network for whatever is left, such as
 * an older iOS. The first two answer at once with a bool, while `postOnNetwork` reports later
 * through an alert.
 */
#include "bvkit/BVSocial/BVShare.hpp"

#include <utility>

#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVI18n/BVI18nFormats.hpp"
#include "bvkit/BVSocial/BVFB.hpp"
#include "bvkit/BVStorage/BVBuildSettingsInfo.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/Dialogs.hpp"
#include "engine/device/Sharing.hpp"

namespace bvkit {
namespace {

constexpr int kFirstIosWithShareSheet = 7;

}  // namespace

std::optional<bool> BVShare::share(ShareRequest request) {
    // The store name has to be in the options before the next line translates the message with
    // them.
    fb_.completeStoreName(request.messageOptions);
    request = i18n_.localizeTable(formats::BVShare, std::move(request));
    engine::require(request.message || request.image,
                    "[ERROR - BVShare] Configure 'message' or 'image' on 'BVShare params'.");
    engine::require(!request.image || !request.image->filename.empty(),
                    "[ERROR - BVShare] Image table must have fields 'filename' and 'baseDir'.");
    for (const std::string& word : request.hashtags) {
        // Added after the translation, because until then the message is a key. "Play" with the
        // tags a and b becomes "Play #a #b"; without a message the result is "#a #b".
        request.message = request.message ? *request.message + " #" + word : '#' + word;
    }

    const engine::Device& device = core_.runtime.device();
    const engine::SharedItems items{request.image, request.message, request.url};
    if (core_.platform.ios && core_.platform.majorVersion >= kFirstIosWithShareSheet) {
        auto* sheet = device.find<engine::ShareSheet>();
        // A device without the sheet gives false, not the empty result that stands for a network
        // post.
        return sheet && sheet->show(items);
    }
    if (core_.platform.android) {
        auto* popup = device.find<engine::SocialPopup>();
        return popup && popup->show({.service = request.serviceName, .items = items});
    }
    postOnNetwork(request);
    return std::nullopt;
}

void BVShare::postOnNetwork(const ShareRequest& request) {
    const auto tellOutcome = [&device = core_.runtime.device()](const FBEvent& event) {
        // An answer can arrive without the error flag and still carry an "error" field, so both
        // are checked.
        const bool failed = event.isError || event.error || !engine::member(event.response, "error").is_null();
        device.get<engine::Dialogs>().showAlert(
            {"Facebook Share", failed ? "Error sharing on Facebook" : "Facebook shared sucessfully.", {"Ok"}});
    };
    if (request.image) {
        // A photo post takes the image alone: the message, link and caption are not passed on.
        return fb_.postPhotoToUserAlbum({.requestParams = {.source = request.image}, .callback = tellOutcome});
    }
    const auto name = request.appName ? request.appName : BVBuildSettingsInfo::read(core_).appName;
    fb_.postToWall({.requestParams =
                        {.name = name, .caption = request.caption, .link = request.url, .description = request.message},
                    .callback = tellOutcome});
}

}  // namespace bvkit
