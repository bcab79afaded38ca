/// Localisation: translates texts by key, and finds the per-locale variants of images, sheets and stylesheets.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <ranges>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "bvkit/BVI18n/BVI18nConfig.hpp"
#include "bvkit/ExternalLibraries/TranslationStore/TranslationOptions.hpp"
#include "bvkit/ExternalLibraries/TranslationStore/TranslationStore.hpp"
#include "engine/core/Json.hpp"

namespace bvkit {

class BVCore;

/// A stylesheet, and what each locale changes in it.
template <typename Stylesheet>
struct LocalizedStylesheet {
    Stylesheet base;
    std::map<std::string, std::function<void(Stylesheet&)>> changes;
};

class BVI18n {
public:
    /// Runs `setup`.
    explicit BVI18n(BVCore& core, BVI18nConfig config = {});

    /// Resolves the locale and loads its translations.
    void setup();
    /// Forgets every translation and variant until the next `setup`.
    void reset();

    const std::set<std::string>& getAvailableLocales() const { return config_.supportedLocales; }
    const std::string& getLocale() const { return store_.getLocale(); }
    /// Both save the choice and set up again. They throw on a code that is not letters, digits, "-" and "_".
    void setLocale(const std::string& locale);
    void setFallbackLocale(const std::string& locale);
    std::optional<std::string> getNearestSupportedLocale(std::string_view locale, std::string_view fallback) const;
    /// The codes to try in order, for the options' locales or the current ones.
    std::vector<std::string> fallbackIterator(const TranslationOptions& options = {}) const;

    /// A key without a translation is its own text: `t("Hi, %{name}!", {.values = {{"name", "Ann"}}})`.
    std::string translate(std::string_view key, const TranslationOptions& options = {}) const;
    const engine::Json* getNode(std::string_view key, const TranslationOptions& options = {}) const {
        return store_.getNode(key, options);
    }

    /// The first per-locale variant of the image that exists, else `path`.
    std::string localizeImagePath(const std::string& path, const TranslationOptions& options = {});
    /// The first per-locale variant of the sheet that holds all of `frames`, else `imageSheet`. A sheet's descriptor
    /// lies beside its image, so this one path names both.
    std::string localizeImageSheet(const std::vector<std::string>& frames, const std::string& imageSheet,
                                   const TranslationOptions& options = {});

    /// A copy of `record`, localised field by field: `lt(formats::BVShare, request)`, with a format of BVI18nFormats.
    template <typename Format, typename Record>
    Record localizeTable(const Format& format, Record record, const TranslationOptions& options = {}) {
        format(*this, record, options);
        return record;
    }

    /// The current locale's changes win over the fallback's.
    template <typename Stylesheet>
    Stylesheet localizeStylesheet(const LocalizedStylesheet<Stylesheet>& sheet,
                                  const TranslationOptions& options = {}) const {
        Stylesheet merged = sheet.base;
        const std::vector<std::string> codes = fallbackIterator(options);
        for (const std::string& code : std::views::reverse(codes)) {
            if (const auto change = sheet.changes.find(code); change != sheet.changes.end()) change->second(merged);
        }
        return merged;
    }

    // Short names.
    std::string t(std::string_view key, const TranslationOptions& options = {}) const {
        return translate(key, options);
    }
    std::string li(const std::string& path, const TranslationOptions& options = {}) {
        return localizeImagePath(path, options);
    }
    std::string ls(const std::vector<std::string>& frames, const std::string& imageSheet,
                   const TranslationOptions& options = {}) {
        return localizeImageSheet(frames, imageSheet, options);
    }
    template <typename Format, typename Record>
    Record lt(const Format& format, Record record, const TranslationOptions& options = {}) {
        return localizeTable(format, std::move(record), options);
    }

private:
    /// The fallback chain, the path, and for a sheet the frames.
    using Lookup = std::tuple<std::vector<std::string>, std::string, std::optional<std::vector<std::string>>>;

    engine::Json readChoice() const;
    void saveChoice(const std::string& field, const std::string& locale);
    std::string systemLocale() const;
    const std::string& findVariant(const Lookup& lookup);

    BVCore& core_;
    BVI18nConfig config_;
    TranslationStore store_;
    std::map<Lookup, std::string> variants_;
};

}  // namespace bvkit
