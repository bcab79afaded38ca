#include "bvkit/BVI18n/BVI18nFormats.hpp"

namespace bvkit::formats {

void localizeText(const BVI18n& i18n, std::string& text, const TranslationOptions& callOptions,
                  const std::optional<TranslationOptions>& ownOptions) {
    if (!text.empty()) text = i18n.translate(text, ownOptions ? ownOptions->completedBy(callOptions) : callOptions);
}

void localizeText(const BVI18n& i18n, std::optional<std::string>& text, const TranslationOptions& callOptions,
                  const std::optional<TranslationOptions>& ownOptions) {
    if (text) localizeText(i18n, *text, callOptions, ownOptions);
}

void localizeSheet(BVI18n& i18n, std::string& imageSheet, const std::vector<std::optional<std::string>>& frames,
                   const TranslationOptions& callOptions) {
    if (imageSheet.empty()) return;
    std::vector<std::string> present;
    for (const std::optional<std::string>& frame : frames) {
        if (frame && !frame->empty()) present.push_back(*frame);
    }
    imageSheet = i18n.localizeImageSheet(present, imageSheet, callOptions);
}

}  // namespace bvkit::formats
