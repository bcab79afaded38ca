/// The translations of every loaded locale in one tree, by locale code and dotted key.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "bvkit/ExternalLibraries/TranslationStore/PluralRules.hpp"
#include "bvkit/ExternalLibraries/TranslationStore/TranslationOptions.hpp"
#include "engine/core/Json.hpp"

namespace bvkit {

/// A leaf is a text or a set of plural forms: an object whose "other" is a text. Empty keys, texts and locale codes,
/// and values of other types, throw.
class TranslationStore {
public:
    using PluralChoice = std::function<PluralCategory(double count, std::string_view locale)>;

    static constexpr std::string_view kVersion = "1.0.0";

    TranslationStore();
    ~TranslationStore();

    /// Replaces what was at `key`, and any text on the way to it.
    void set(std::string_view key, const engine::Json& value);
    /// Stores every text of a nested object under its dotted path.
    void load(const engine::Json& table);
    void loadContext(std::string_view context, const engine::Json& table);
    /// Loads a JSON file.
    void loadFile(const std::filesystem::path& file);

    /// The filled text, else the options' default. A key that names a whole subtree has no text: see `getNode`.
    std::optional<std::string> translate(std::string_view key, const TranslationOptions& options = {}) const;
    std::optional<std::string> operator()(std::string_view key, const TranslationOptions& options = {}) const {
        return translate(key, options);
    }
    /// The text, plural set or subtree as it is stored, or null; valid until the store changes.
    const engine::Json* getNode(std::string_view key, const TranslationOptions& options = {}) const;

    /// Without `pluralChoice`, plural forms follow the rule of their language.
    void setLocale(std::string locale, PluralChoice pluralChoice = {});
    void setFallbackLocale(std::string locale);
    void setDefaultLocale(std::string locale);
    const std::string& getLocale() const { return locale_; }
    const std::string& getFallbackLocale() const { return fallbackLocale_; }

    PluralRules& plural() { return plural_; }

    /// Empties the tree and returns the locale and the fallback to the default locale.
    void reset();

private:
    struct Found {
        const engine::Json* node = nullptr;
        std::string locale;
    };

    Found find(std::string_view key, const TranslationOptions& options) const;
    const engine::Json& chooseForm(const Found& forms, double count) const;

    std::unique_ptr<engine::Json> tree_;
    std::string defaultLocale_ = "en";
    std::string locale_;
    std::string fallbackLocale_;
    PluralChoice pluralChoice_;
    PluralRules plural_;
};

}  // namespace bvkit
