#include "bvkit/ExternalLibraries/TranslationStore/TranslationOptions.hpp"

namespace bvkit {

TranslationOptions TranslationOptions::completedBy(const TranslationOptions& others) const {
    TranslationOptions all = *this;
    if (!locale) all.locale = others.locale;
    if (!fallbackLocale) all.fallbackLocale = others.fallbackLocale;
    if (!count) all.count = others.count;
    if (!defaultText) all.defaultText = others.defaultText;
    all.values.insert(others.values.begin(), others.values.end());
    for (std::size_t i = list.size(); i < others.list.size(); ++i) {
        all.list.push_back(others.list[i]);
    }
    return all;
}

std::string TranslationOptions::fill(std::string_view text) const {
    NamedValues named = values;
    if (count) named.emplace("count", *count);
    if (locale) named.emplace("locale", *locale);
    return interpolate(text, named, list);
}

}  // namespace bvkit
