#include "bvkit/ExternalLibraries/TranslationStore/TranslationStore.hpp"

#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "bvkit/ExternalLibraries/TranslationStore/LocaleVariants.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/Files.hpp"

namespace bvkit {
namespace {

using engine::Json;

[[noreturn]] void refuse(std::string_view operation, std::string_view parameter, std::string_view expected,
                         const Json& received) {
    throw engine::Error(fmt::format("ERROR : TranslationStore : {} - {} must be {}, got {} ({})", operation, parameter,
                                    expected, engine::toJsonText(received), received.type_name()));
}

void requireText(std::string_view operation, std::string_view parameter, std::string_view text) {
    if (text.empty()) refuse(operation, parameter, "a non-empty text", "");
}

bool isText(const Json& value) {
    return value.is_string() && !value.get_ref<const std::string&>().empty();
}

bool isPluralSet(const Json& value) {
    return engine::member(value, "other").is_string();
}

/// An empty list counts as an empty record.
bool isTable(const Json& value) {
    return value.is_object() || (value.is_array() && value.empty());
}

}  // namespace

TranslationStore::TranslationStore() {
    reset();
}

TranslationStore::~TranslationStore() = default;

void TranslationStore::set(std::string_view key, const Json& value) {
    const std::vector<std::string> segments = variants::partsOf(key, ".");
    if (segments.empty()) refuse("set", "key", "a non-empty text", key);
    if (!isText(value) && !isPluralSet(value)) refuse("set", "value", "a non-empty text or plural forms", value);
    Json* node = tree_.get();
    for (const std::string& segment : segments) {
        if (!node->is_object()) *node = Json::object();
        node = &(*node)[segment];
    }
    *node = value;
}

void TranslationStore::load(const Json& table) {
    loadContext("", table);
}

void TranslationStore::loadContext(std::string_view context, const Json& table) {
    if (!isTable(table))
        refuse("load", fmt::format("the value of '{}'", context), "a non-empty text or a table", table);
    for (const auto& [name, value] : table.items()) {
        requireText("load", "key", name);
        const std::string key = context.empty() ? name : fmt::format("{}.{}", context, name);
        if (isText(value)) {
            set(key, value);
        } else {
            loadContext(key, value);
        }
    }
}

void TranslationStore::loadFile(const std::filesystem::path& file) {
    const std::optional<Json> table = engine::parseJson(engine::readFile(file).value_or(""));
    if (!table) refuse("loadFile", "path", "a JSON file", file.string());
    load(*table);
}

std::optional<std::string> TranslationStore::translate(std::string_view key, const TranslationOptions& options) const {
    requireText("translate", "key", key);
    const Found found = find(key, options);
    if (found.node == nullptr) return options.defaultText;
    const Json& text = isPluralSet(*found.node) ? chooseForm(found, options.count.value_or(1)) : *found.node;
    return text.is_string() ? options.fill(text.get_ref<const std::string&>()) : options.defaultText;
}

const Json* TranslationStore::getNode(std::string_view key, const TranslationOptions& options) const {
    return find(key, options).node;
}

void TranslationStore::setLocale(std::string locale, PluralChoice pluralChoice) {
    requireText("setLocale", "locale", locale);
    locale_ = std::move(locale);
    pluralChoice_ = std::move(pluralChoice);
}

void TranslationStore::setFallbackLocale(std::string locale) {
    requireText("setFallbackLocale", "locale", locale);
    fallbackLocale_ = std::move(locale);
}

void TranslationStore::setDefaultLocale(std::string locale) {
    requireText("setDefaultLocale", "locale", locale);
    defaultLocale_ = std::move(locale);
}

void TranslationStore::reset() {
    tree_ = std::make_unique<Json>(Json::object());
    plural_.reset();
    setLocale(defaultLocale_);
    setFallbackLocale(defaultLocale_);
}

TranslationStore::Found TranslationStore::find(std::string_view key, const TranslationOptions& options) const {
    const std::vector<std::string> segments = variants::partsOf(key, ".");
    for (const std::string& code : variants::fallbacks(options.locale.value_or(locale_), fallbackLocale_)) {
        const Json* node = &engine::member(*tree_, code);
        for (const std::string& segment : segments) {
            node = &engine::member(*node, segment);
        }
        if (!node->is_null()) return {node, code};
    }
    return {};
}

const Json& TranslationStore::chooseForm(const Found& forms, double count) const {
    const PluralCategory category =
        pluralChoice_ ? pluralChoice_(count, forms.locale) : plural_.get(variants::root(forms.locale), count);
    const Json& form = engine::member(*forms.node, toText(category));
    return form.is_string() ? form : engine::member(*forms.node, toText(PluralCategory::Other));
}

}  // namespace bvkit
