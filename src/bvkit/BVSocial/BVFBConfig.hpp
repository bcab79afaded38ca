/// The game's record for the social network.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "bvkit/ExternalLibraries/TranslationStore/TranslationOptions.hpp"
#include "engine/core/Time.hpp"

namespace bvkit {

/// A post on the player's wall. Its three texts are translation keys.
struct FBWallPost {
    std::optional<std::string> name;
    std::optional<std::string> caption;
    std::optional<std::string> link;
    std::optional<std::string> description;
    TranslationOptions captionOptions;
    TranslationOptions descriptionOptions;
    /// Further fields of the dialog.
    std::map<std::string, std::string> others;
};

struct BVFBConfig {
    std::optional<std::string> appId;
    /// Scheme and host of the graph endpoint, without a final slash.
    std::string graphUrl;
    /// Of one request; each version of the client has its own default.
    std::optional<engine::Milliseconds> timeoutTime;
    bool dontReconnectOnStart = false;
    /// The maker's page, in the network's application and on its web site.
    std::string pageId;
    std::string pageUrl;
    /// What the game offers to post; the client itself does not read it.
    FBWallPost shareInfo;
    /// With which the first version of the client posts scores and achievements.
    std::optional<std::string> appToken;
};

}  // namespace bvkit
