/// The platform's way to an application's page in its store. A device may lack it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct RateAppOptions {
    std::string iOSAppId;
    std::optional<std::string> nookAppEAN;
    std::string androidAppPackageName;
    /// "google" or "amazon".
    std::vector<std::string> supportedAndroidStores;
};

class RateAppPopup {
public:
    virtual ~RateAppPopup() = default;

    /// Gives whether it was shown.
    virtual bool show(const RateAppOptions& options) = 0;
};

}  // namespace engine
