/// Shares a message, a link and an image in the best way that the device has: its share sheet, its post composer, or a
/// post on the social network.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bvkit/ExternalLibraries/TranslationStore/TranslationOptions.hpp"
#include "engine/core/FileRef.hpp"

namespace bvkit {

class BVCore;
class BVFB;
class BVI18n;

struct ShareRequest {
    /// A translation key. A share needs this or the image.
    std::optional<std::string> message;
    TranslationOptions messageOptions;
    std::vector<std::string> hashtags;
    std::string url;
    std::optional<engine::FileRef> image;
    /// The service that Android's composer opens.
    std::string serviceName;
    // Of a post on the social network. The name is the build's own when absent.
    std::string caption = "Game for %{device_name}";
    std::optional<std::string> appName;
};

class BVShare {
public:
    BVShare(BVCore& core, BVI18n& i18n, BVFB& fb) : core_(core), i18n_(i18n), fb_(fb) {}

    /// Gives whether the system showed its own screen, or nothing when the social network takes the share. Throws for
    /// a request with nothing to share.
    std::optional<bool> share(ShareRequest request);

private:
    void postOnNetwork(const ShareRequest& request);

    BVCore& core_;
    BVI18n& i18n_;
    BVFB& fb_;
};

}  // namespace bvkit
