/*
 * Resolves the locale, loads its translations and answers lookups of texts and localised files.
 * Setup reads the saved choice, settles the current and fallback locales in the store, then loads
 * each code of the resulting chain from the application's folder and the library's. Changing a
 * locale writes the choice to a file and runs setup again, so the file is the way a new code gets
 * in. Image and sheet lookups walk the same kind of chain and remember their answers until the
 * next reset.
 */
#include "bvkit/BVI18n/BVI18n.hpp"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVI18n/BVI18nJsonBackend.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToFile.hpp"
#include "bvkit/ExternalLibraries/TranslationStore/LocaleVariants.hpp"
#include "engine/Runtime.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/Files.hpp"
#include "engine/device/Device.hpp"
#include "engine/render/Assets.hpp"
#include "engine/render/ImageSheet.hpp"

namespace bvkit {
namespace {

using engine::Json;

constexpr const char* kChoiceFile = "BVI18n.json";
constexpr const char* kLocaleField = "locale";
constexpr const char* kFallbackField = "fallbackLocale";
constexpr const char* kDefaultLocale = "en";
constexpr std::size_t kLanguageCodeLength = 2;

/// Codes go into paths.
bool isLocaleCode(std::string_view code) {
    // With neither a dot nor a slash, a code can only be one plain folder name.
    constexpr std::string_view kAllowed = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    return !code.empty() && code.find_first_not_of(kAllowed) == std::string_view::npos;
}

// A saved code that is malformed counts as absent, so setup goes on to the configured one.
std::optional<std::string> localeAt(const Json& choice, std::string_view field) {
    std::optional<std::string> code = engine::textAt(choice, field);
    return code && isLocaleCode(*code) ? code : std::nullopt;
}

std::string libraryLocalesFolder(const BVConfig& config) {
    std::string folder = config.libPath;
    std::ranges::replace(folder, '.', '/');
    // A library path of "a.b." gives "a/b/localization/". The folder, when set, is used as it is
    // and so needs its own closing slash.
    return config.libFolder.value_or(folder) + "localization/";
}

bool holdsFrames(engine::Assets& assets, const std::string& imageSheet, const std::vector<std::string>& frames) {
    try {
        const auto sheet = assets.sheet(imageSheet);
        return std::ranges::all_of(frames, [&](const std::string& frame) { return sheet->find(frame) != nullptr; });
    } catch (const engine::Error&) {
        // A sheet that can't be loaded is just no match, and the search goes on to the next code.
        return false;
    }
}

}  // namespace

BVI18n::BVI18n(BVCore& core, BVI18nConfig config) : core_(core), config_(std::move(config)) {
    if (!config_.backend) {
        // The bound function owns its copy of the backend, so the temporary may go.
        config_.backend = std::bind_front(&BVI18nJsonBackend::getLocaleData, BVI18nJsonBackend(core));
    }
    // Needs the backend, which setup calls to load the translations.
    setup();
}

void BVI18n::setup() {
    reset();
    const Json choice = readChoice();
    // The saved choice comes first, then the configured locale, then the system's.
    const std::string wanted = localeAt(choice, kLocaleField).value_or(config_.currentLocale.value_or(systemLocale()));
    const std::string fallback = localeAt(choice, kFallbackField).value_or(config_.fallbackLocale);
    store_.setFallbackLocale(fallback);
    // Used when neither the wanted locale nor its fallbacks are supported, even if the default is
    // not in the supported set itself.
    store_.setLocale(getNearestSupportedLocale(wanted, fallback).value_or(kDefaultLocale));
    // Reads both locales back from the store, so they have to be set before this loop.
    for (const std::string& code : fallbackIterator()) {
        store_.loadContext(code, config_.backend(config_.localesFolder, code));
        store_.loadContext(code, config_.backend(libraryLocalesFolder(core_.config), code));
    }
}

void BVI18n::reset() {
    variants_.clear();
    store_.reset();
}

void BVI18n::setLocale(const std::string& locale) {
    // Has to precede setup, which reads the file again. A malformed code throws here, before
    // anything is changed.
    saveChoice(kLocaleField, locale);
    setup();
}

void BVI18n::setFallbackLocale(const std::string& locale) {
    saveChoice(kFallbackField, locale);
    setup();
}

std::optional<std::string> BVI18n::getNearestSupportedLocale(std::string_view locale, std::string_view fallback) const {
    for (const std::string& code : variants::fallbacks(locale, fallback)) {
        // If the chain were de-AT, de, en and just de and en were supported, the answer would be
        // de.
        if (config_.supportedLocales.contains(code)) return code;
    }
    return std::nullopt;
}

std::vector<std::string> BVI18n::fallbackIterator(const TranslationOptions& options) const {
    return variants::fallbacks(options.locale.value_or(getLocale()),
                               options.fallbackLocale.value_or(store_.getFallbackLocale()));
}

std::string BVI18n::translate(std::string_view key, const TranslationOptions& options) const {
    if (std::optional<std::string> text = store_.translate(key, options)) return std::move(*text);
    // A key may be any text, such as a store's error message, so it is no format for the positional values.
    TranslationOptions named = options;
    named.list.clear();
    return named.fill(key);
}

std::string BVI18n::localizeImagePath(const std::string& path, const TranslationOptions& options) {
    // No frame list means an image, for which existence is enough; an empty list would still
    // require a sheet that loads.
    return findVariant({fallbackIterator(options), path, std::nullopt});
}

std::string BVI18n::localizeImageSheet(const std::vector<std::string>& frames, const std::string& imageSheet,
                                       const TranslationOptions& options) {
    return findVariant({fallbackIterator(options), imageSheet, frames});
}

Json BVI18n::readChoice() const {
    const std::optional<Json> choice = BVTableToFile(core_).read(kChoiceFile, engine::Directory::Documents);
    // A missing file or any other kind of value becomes an empty object, so callers can look up
    // and set fields.
    return choice && choice->is_object() ? *choice : Json::object();
}

void BVI18n::saveChoice(const std::string& field, const std::string& locale) {
    engine::require(isLocaleCode(locale), fmt::format("ERROR : BVI18n : invalid locale code '{}'", locale));
    // Starts from the saved record, so that setting one locale keeps the other.
    Json choice = readChoice();
    choice[field] = locale;
    BVTableToFile(core_).write(choice, kChoiceFile, engine::Directory::Documents);
}

// Some systems give the language's name in place of its code.
std::string BVI18n::systemLocale() const {
    const engine::DeviceInfo& device = core_.runtime.device().info;
    // The length of the root tells a code from a name: "en" has two letters, "English" does not.
    return variants::root(device.language).size() == kLanguageCodeLength ? device.language : device.locale;
}

const std::string& BVI18n::findVariant(const Lookup& lookup) {
    const auto& [codes, path, frames] = lookup;
    // Enters the plain path first, so a search that finds nothing is remembered as well and not
    // repeated. The chain of codes is part of the key, which keeps the answers of different
    // locales apart.
    const auto [entry, isNew] = variants_.try_emplace(lookup, path);
    if (!isNew) return entry->second;
    engine::Assets& assets = core_.runtime.assets();
    for (const std::string& code : codes) {
        const std::string candidate = fmt::format("{}{}/{}", config_.localesFolder, code, path);
        // Codes can also come from a caller's options, so they are checked before the path is
        // looked up. With a folder "i18n/", the code "de" and the path "ui/logo.png", this tries
        // "i18n/de/ui/logo.png". The sheet is loaded only if its image exists.
        if (isLocaleCode(code) && assets.hasImage(candidate) && (!frames || holdsFrames(assets, candidate, *frames))) {
            entry->second = candidate;
            break;
        }
    }
    return entry->second;
}

}  // namespace bvkit
