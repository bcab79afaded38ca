/// Turns style records into texts, images, buttons and panels. The caller inserts what a builder gives:
/// `title_ = insert(style.newText({.style = kTitle, .label = "Hello", .x = 160, .y = 40}))`.
#pragma once

#include <optional>
#include <string_view>

#include "bvkit/BVStyle/ButtonOptions.hpp"
#include "bvkit/BVStyle/LineSpacedText.hpp"
#include "bvkit/BVStyle/Panels.hpp"
#include "bvkit/BVStyle/StateImage.hpp"
#include "bvkit/BVStyle/Stylesheet.hpp"
#include "bvkit/BVStyle/TiledImage.hpp"
#include "bvkit/BVText/UpdatableText.hpp"

namespace bvkit {

class BVCore;

/// A style that cannot be found, and art that is missing, throw an `Error` that names them.
class BVStyle {
public:
    explicit BVStyle(BVCore& core, Stylesheet defaultStyleSheet = {});

    BVCore& core() const { return core_; }

    const Stylesheet& defaultStyleSheet() const { return defaultStyleSheet_; }
    void configureDefaultStyleSheet(Stylesheet sheet) { defaultStyleSheet_ = std::move(sheet); }
    /// The stylesheet that the loader holds under `path`.
    void configureDefaultStyleSheet(std::string_view path);

    /// The record that `style` stands for; `label` names the builder in errors.
    template <typename Record>
    Record resolve(const Style<Record>& style, const StylesheetChoice& choice, std::string_view label) const {
        const Stylesheet& sheet = styleSheetFor(choice, Record::kCategory);
        if (const auto record = find<Record>(style, sheet)) return *record;
        failToResolve(style.template as<StyleId>(), label);
    }

    // Texts. One with a shadow style is a `ShadowText`.
    Ref<engine::Text> newText(const TextOptions& options = {}) const;
    Ref<engine::Text> newMultilineText(const TextOptions& options = {}) const;
    /// Without a shadow, and always aligned to the left.
    Ref<engine::Text> newAlignedText(const TextOptions& options = {}) const;
    /// Shows the counter instead of the label.
    Ref<UpdatableText> newUpdatableText(const TextOptions& options = {}, Counter counter = {}) const;
    /// The options shape each line; the caller places the whole.
    Ref<LineSpacedText> newLineSpacedText(const TextOptions& options = {}, double lineSpacing = 20) const;

    // Images, each centred on its position.
    /// Null, after a warning, for a record with neither a sheet nor a size.
    Ref<engine::Image> newImage(const ImageStyle& style, Point position = {}) const;
    std::optional<Size> getImageSize(const ImageStyle& style) const;
    /// Scaled to cover the visible screen. One from a file is placed at the screen's centre.
    Ref<engine::Image> newBackgroundImage(const ImageStyle& style) const;
    /// Null for a plain style that lacks its colour or its size.
    Ref<engine::Node> newBackground(const BackgroundOptions& options = {}) const;
    Ref<TiledImage> newTiledImage(const TiledImageStyle& style) const;
    Ref<TiledSprite> newTiledSprite(const TiledSpriteOptions& options) const;
    Ref<engine::Rect> newGradient(const GradientOptions& options = {}) const;
    template <typename State>
    Ref<StateImage<State>> newStateImage(const StateImageOptions<State>& options) const {
        return std::make_shared<StateImage<State>>(assets(), options);
    }

    // Buttons.
    WidgetButtonOptions getButtonParamsForStyle(const Style<ButtonStyle>& style,
                                                const StylesheetChoice& styleSheet = {}) const;
    Ref<WidgetButton> newButton(const ButtonOptions& options = {}) const;
    Ref<BVStateButton> newStateButton(const StateButtonOptions& options = {}) const;

    // Panels.
    Ref<Border> newBorder(const BorderOptions& options = {}) const;
    Ref<Box> newBox(const BoxOptions& options = {}) const;
    Ref<Plate> newHolder(const HolderOptions& options = {}) const;
    Ref<Plate> newHeader(const HeaderOptions& options = {}) const;

private:
    struct TextRecipe;

    /// Ids name records of the kind `Stored`.
    template <typename Stored, typename Record>
    static std::optional<Record> find(const Style<Record>& style, const Stylesheet& sheet) {
        if (const auto* record = style.template as<Record>()) return *record;
        if (const auto* builder = style.template as<typename Style<Record>::Builder>()) return (*builder)();
        const auto* id = style.template as<StyleId>();
        if (const Stored* stored = id ? sheet.find<Stored>(*id) : nullptr) return static_cast<Record>(*stored);
        return std::nullopt;
    }
    [[noreturn]] static void failToResolve(const StyleId* id, std::string_view label);
    const Stylesheet& styleSheetFor(const StylesheetChoice& choice, std::string_view category) const;
    const Stylesheet& loadStyleSheet(std::string_view path, std::string_view operation) const;

    engine::Assets& assets() const;
    TextRecipe textRecipe(const TextOptions& options, std::string_view label, bool withShadow = true) const;
    WidgetButtonOptions buttonParams(const ButtonOptions& options) const;
    Ref<engine::Node> newPicture(const ImageStyle& image, const std::optional<TiledImageStyle>& tiled,
                                 std::optional<double> width, std::optional<double> height,
                                 std::string_view failure) const;

    BVCore& core_;
    Stylesheet defaultStyleSheet_;
};

}  // namespace bvkit
