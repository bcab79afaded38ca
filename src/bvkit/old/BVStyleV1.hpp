/// The first style factory. It places by reference points, and does not read what records and options gained later:
/// anchors, rotation, mirroring, `fullScreen`, the scale of border pieces and the alignment of labels.
#pragma once

#include "bvkit/BVGameKit/BVParallax.hpp"
#include "bvkit/BVStyle/BVStyle.hpp"
#include "bvkit/BVWidget/LevelBar.hpp"
#include "bvkit/BVWidget/ListBuilders.hpp"
#include "bvkit/BVWidget/PageMarker.hpp"
#include "bvkit/old/StyleRecordsV1.hpp"

namespace bvkit {

/// Without a stylesheet, a builder throws unless the default one has every category that it consults, even for a style
/// that is given as a record.
class BVStyleV1 {
public:
    /// Its default stylesheet is its own: configuring it leaves that of `ui.style` alone.
    BVStyleV1(const Presentation& ui, Stylesheet defaultStyleSheet);
    BVStyleV1(const BVStyleV1&) = delete;
    BVStyleV1& operator=(const BVStyleV1&) = delete;

    const Stylesheet& defaultStyleSheet() const { return builders_.defaultStyleSheet(); }
    void configureDefaultStyleSheet(Stylesheet sheet) { builders_.configureDefaultStyleSheet(std::move(sheet)); }
    void configureDefaultStyleSheet(std::string_view path) { builders_.configureDefaultStyleSheet(path); }

    // Texts. Only a `newText` without a shadow heeds `align`.
    Ref<engine::Text> newText(const TextOptions& options = {}) const;
    Ref<engine::Text> newMultilineText(const TextOptions& options = {}) const;
    Ref<engine::Text> newAlignedText(const TextOptions& options = {}) const;
    Ref<UpdatableText> newUpdatableText(const TextOptions& options = {}, Counter counter = {}) const;

    // Images.
    /// Null for a record with neither a sheet nor a size.
    Ref<engine::Image> newImage(const ImageStyle& style) const;
    std::optional<Size> getImageSize(const ImageStyle& style) const { return builders_.getImageSize(style); }
    Ref<engine::Image> newBackgroundImage(const ImageStyle& style) const { return builders_.newBackgroundImage(style); }
    Ref<TiledImage> newTiledImage(const TiledImageStyle& style) const;
    Ref<TiledSprite> newTiledSprite(const TiledSpriteOptions& tiles) const { return builders_.newTiledSprite(tiles); }
    template <typename State>
    Ref<StateImage<State>> newStateImage(const StateImageOptions<State>& options) const {
        return builders_.newStateImage(options);
    }
    // A gradient and a plain background have their top left corner at the parent's origin.
    Ref<engine::Rect> newGradient(const GradientOptionsV1& options = {}) const;
    /// Null for a plain style that lacks its colour or its size.
    Ref<engine::Node> newBackground(const BackgroundOptions& options = {}) const;

    // Panels. A border and a header are placed by the centre of what they hold, a box and a holder by their origin.
    Ref<Border> newBorder(const BorderOptions& options = {}) const;
    Ref<Box> newBox(const BoxOptions& options = {}) const;
    Ref<Plate> newHeader(const HeaderOptions& options = {}) const;
    Ref<Plate> newHolder(const HolderOptions& options = {}) const;

    // Buttons.
    WidgetButtonOptions getButtonParamsForStyle(const Style<ButtonStyleV1>& style,
                                                const StylesheetChoice& styleSheet = {}) const;
    Ref<WidgetButton> newButton(const ButtonOptionsV1& options = {}) const;
    Ref<BVStateButton> newStateButton(const StateButtonOptionsV1& options = {}) const;

    // Lists and meters.
    Ref<engine::ScrollView> newScrollView(const ScrollViewOptionsV1& options = {}) const;
    /// The borders are always the style's, and the sections' spacing and `disableFocus` the caller's.
    Ref<BVScrollList> newTableView(const StyledListOptions& options) const;
    template <std::derived_from<CellStyle> Record>
    Record getCellStyle(const Style<Record>& style, const StylesheetChoice& styleSheet = {}) const {
        return resolve(style, styleSheet, "getCellStyle");
    }
    Ref<BVParallax> newParallax(const ParallaxOptions& options = {}) const;
    /// Centred without its label, and busy until the next frame.
    Ref<LevelBar> newLevelBar(const LevelBarOptions& options = {}) const;
    Ref<PageMarker> newPageMarker(const PageMarkerOptions& options = {}) const;

private:
    template <typename Record>
    Record resolve(const Style<Record>& style, const StylesheetChoice& choice, std::string_view label) const {
        requireCategory(Record::kCategory, choice);
        return builders_.resolve(style, choice, label);
    }
    /// A stylesheet other than the default one is checked when a style is looked up in it.
    void requireCategory(std::string_view category, const StylesheetChoice& choice = {}) const;

    TextOptions textOptions(TextOptions options, std::string_view label) const;
    WidgetButtonOptions buttonParams(const ButtonStyleV1& style, const ButtonOptionsV1& options) const;

    BVStyle builders_;
    Presentation ui_;
};

}  // namespace bvkit
