/// The mail with which a player would send feedback to the maker.
#pragma once

#include <string>

#include "engine/core/Json.hpp"

namespace engine {
struct DeviceInfo;
}

namespace bvkit {
struct BVBuildSettingsInfo;
}

namespace game {

struct FeedbackMail {
    std::string to;
    std::string subject;
    std::string body;
    bool isBodyHtml = false;
};

/// Its body lists what is known of the build and the device, with "-" for what is not.
FeedbackMail feedbackMail(const engine::Json& settings, const bvkit::BVBuildSettingsInfo& build,
                          const engine::DeviceInfo& device);

}  // namespace game
