/// What a caller says about one translation: `{.count = 3, .values = {{"name", "Ann"}}}`.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bvkit/ExternalLibraries/TranslationStore/Interpolation.hpp"

namespace bvkit {

struct TranslationOptions {
    /// In place of the current locale.
    std::optional<std::string> locale;
    /// In place of the fallback locale, for images, sheets and stylesheets; texts always use the store's.
    std::optional<std::string> fallbackLocale;
    /// Chooses the plural form (as 1 when absent) and fills "%{count}".
    std::optional<double> count;
    /// Answered as it stands when there is no translation.
    std::optional<std::string> defaultText;
    NamedValues values;
    /// Fills directives such as "%s" in order.
    std::vector<TextValue> list;

    /// These options, with what they lack taken from `others`.
    TranslationOptions completedBy(const TranslationOptions& others) const;
    /// `text` with its placeholders filled.
    std::string fill(std::string_view text) const;
};

}  // namespace bvkit
