/// A game's choices for localisation.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Json.hpp"

namespace bvkit {

/// Answers the translations of one locale from one folder.
using BVI18nBackend = std::function<engine::Json(const std::string& folder, const std::string& locale)>;

struct BVI18nConfig {
    /// When empty, the "Strings.json" files among the resources.
    BVI18nBackend backend;
    /// The game's per-locale resources.
    std::string localesFolder = "localization/";
    /// Any other locale gives way to "en".
    std::set<std::string> supportedLocales;
    /// Until the player chooses one; when absent, the system's.
    std::optional<std::string> currentLocale;
    std::string fallbackLocale = "en";
};

}  // namespace bvkit
