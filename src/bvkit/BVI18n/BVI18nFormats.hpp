/// The formats of `BVI18n::localizeTable`. Each fits any struct that has the members it names: texts and frame names
/// are strings, text options are `TranslationOptions`, and any of them may be optional.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bvkit/BVI18n/BVI18n.hpp"

namespace bvkit::formats {

/// Replaces a key by its translation; the field's own options win over the call's. An absent or empty text stays.
void localizeText(const BVI18n& i18n, std::string& text, const TranslationOptions& callOptions,
                  const std::optional<TranslationOptions>& ownOptions = {});
void localizeText(const BVI18n& i18n, std::optional<std::string>& text, const TranslationOptions& callOptions,
                  const std::optional<TranslationOptions>& ownOptions = {});

/// Replaces the sheet by a variant that holds those of `frames` that are present. An empty path stays.
void localizeSheet(BVI18n& i18n, std::string& imageSheet, const std::vector<std::optional<std::string>>& frames,
                   const TranslationOptions& callOptions);

inline constexpr auto ButtonStyle = [](BVI18n& i18n, auto& style, const TranslationOptions& options) {
    localizeSheet(i18n, style.imageSheet, {style.defaultImage, style.overImage}, options);
};

inline constexpr auto Image = [](BVI18n& i18n, auto& style, const TranslationOptions& options) {
    localizeSheet(i18n, style.imageSheet, {style.name}, options);
};

/// `states` holds pairs of a state and its frame.
inline constexpr auto StateImage = [](BVI18n& i18n, auto& style, const TranslationOptions& options) {
    const auto frames = std::views::values(style.states);
    localizeSheet(i18n, style.imageSheet, {frames.begin(), frames.end()}, options);
};

inline constexpr auto FacebookShare = [](BVI18n& i18n, auto& post, const TranslationOptions& options) {
    localizeText(i18n, post.name, options);
    localizeText(i18n, post.caption, options, std::exchange(post.captionOptions, {}));
    localizeText(i18n, post.description, options, std::exchange(post.descriptionOptions, {}));
};

inline constexpr auto BVShare = [](BVI18n& i18n, auto& share, const TranslationOptions& options) {
    localizeText(i18n, share.message, options, std::exchange(share.messageOptions, {}));
};

inline constexpr auto LocalNotifications = [](BVI18n& i18n, auto& notification, const TranslationOptions& options) {
    localizeText(i18n, notification.alert, options, std::exchange(notification.alertOptions, {}));
};

inline constexpr auto TwitterShare = [](BVI18n& i18n, auto& post, const TranslationOptions& options) {
    localizeText(i18n, post.message, options, std::exchange(post.descriptionOptions, {}));
    localizeText(i18n, post.url, options);
};

inline constexpr auto Text = [](BVI18n& i18n, auto& text, const TranslationOptions& options) {
    localizeText(i18n, text.label, options, std::exchange(text.labelOptions, {}));
};

}  // namespace bvkit::formats
