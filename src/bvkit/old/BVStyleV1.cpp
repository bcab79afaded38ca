/*
 * Builds styled display objects with the current builders while keeping to an older, smaller set
 * of features. Most methods resolve the style from the options and the style sheet, reset the
 * fields that this set lacks, have builders_ or a widget's constructor make the object, and then
 * adjust its pivot, position or anchor. Style records are changed as local copies before building,
 * since the builders act on whatever they are given. Buttons are first translated into the style
 * of the current push button.
 */
#include "bvkit/old/BVStyleV1.hpp"

#include <fmt/format.h>

#include "bvkit/BVCore/BVCore.hpp"

namespace bvkit {
namespace {

// Each `plain` gives a record without what this version does not know, so that the current builders can draw it.

ImageStyle plain(ImageStyle image) {
    image.rotation = 0;
    return image;
}

TiledImageStyle plain(TiledImageStyle tiles) {
    tiles.image = plain(tiles.image);
    tiles.mirrorHorizontally = tiles.mirrorVertically = false;
    return tiles;
}

// An absent record stays absent. The overloads for images and tiles must stand above this
// template, because argument-dependent lookup does not reach into an unnamed namespace.
template <typename Record>
std::optional<Record> plain(const std::optional<Record>& record) {
    return record ? std::optional(plain(*record)) : std::nullopt;
}

BackgroundStyle plain(BackgroundStyle background) {
    background.tiled = plain(background.tiled);
    background.image = plain(background.image);
    background.fullScreen = false;
    return background;
}

BorderStyle plain(BorderStyle border) {
    for (auto* slot :
         {&border.topBorder, &border.bottomBorder, &border.leftBorder, &border.rightBorder, &border.topLeftCorner,
          &border.topRightCorner, &border.bottomRightCorner, &border.bottomLeftCorner}) {
        // Pieces the style leaves out stay out; the others lose their scaling as well as what the
        // image and tile overloads reset.
        if (!*slot) continue;
        BorderPiece& piece = **slot;
        piece.image = plain(piece.image);
        piece.tiled = plain(piece.tiled);
        piece.xScale = piece.yScale = 1;
    }
    return border;
}

/// Like a reference point, the centre is taken once: it does not follow later changes of the children.
template <typename Kind>
Ref<Kind> centered(Ref<Kind> group) {
    group->setAnchorChildren(false);
    // A group without bounds takes the centre of a default Bounds. The pivot depends on the
    // children present now, so callers must finish whatever should count towards the size before
    // this.
    group->setPivot(group->localBounds().value_or(Bounds{}).center());
    return group;
}

void putCornerAtOrigin(engine::Node& node) {
    // A node of 100 by 40 goes to (50, 20), so if it is placed by its centre, its corner lies on
    // the parent's origin.
    node.setPosition({node.width() / 2, node.height() / 2});
}

/// The push button tells of a release outside only through `onEvent`, so all phases then go through that.
ButtonCallbacks withReleaseOutside(const ButtonCallbacks& callbacks, const ButtonCallback& onReleaseOutside) {
    // With an onEvent of the caller's own, the callbacks stay as they are, as it already hears
    // every phase.
    if (!onReleaseOutside || callbacks.onEvent) return callbacks;
    // The result holds onEvent alone, because the push button calls nothing when onEvent stands
    // beside onPress or onRelease. The caller's callbacks are captured and called from inside it.
    return {.onEvent = [callbacks, onReleaseOutside](const ButtonEvent& event) {
        // Events outside a held press reach none of the callbacks.
        if (!event.heldPress) return;
        if (event.phase == TouchPhase::Began) return engine::call(callbacks.onPress, event);
        if (event.phase == TouchPhase::Moved) return engine::call(callbacks.onDrag, event);
        // Every phase other than Began and Moved counts as the release, and the position decides
        // who hears of it.
        engine::call(event.withinBounds ? callbacks.onRelease : onReleaseOutside, event);
    }};
}

}  // namespace

// ui_ repeats the given services but carries this object's own builders, so widgets made with it
// draw on the same default style sheet.
BVStyleV1::BVStyleV1(const Presentation& ui, Stylesheet defaultStyleSheet)
    : builders_(ui.core, std::move(defaultStyleSheet)), ui_{ui.core, builders_, ui.audio, ui.i18n, ui.backKey} {}

void BVStyleV1::requireCategory(std::string_view category, const StylesheetChoice& choice) const {
    const auto* given = std::get_if<const Stylesheet*>(&choice);
    // A null sheet pointer counts as no choice, while a sheet given by name always counts as one.
    // Only without a choice must the default sheet have the category.
    const bool isChosen = (given && *given) || std::holds_alternative<std::string_view>(choice);
    if (isChosen || defaultStyleSheet().hasCategory(category)) return;
    throw engine::Error(fmt::format(
        "ERROR : BVStyle : getStyleSheet - default style sheet {} has the value nil in the field \"{}\", expected a "
        "table instead",
        fmt::ptr(&defaultStyleSheet()), category));
}

// Texts

TextOptions BVStyleV1::textOptions(TextOptions options, std::string_view label) const {
    options.style = resolve(options.style, options.styleSheet, label);
    options.referencePoint = options.referencePoint.value_or(ReferencePoint::Center);
    // The caller's alignment is dropped for every kind of text; newText puts it back by itself
    // where it applies.
    options.align = Align::Left;
    return options;
}

Ref<engine::Text> BVStyleV1::newText(const TextOptions& options) const {
    const TextOptions unaligned = textOptions(options, "newText");
    TextOptions aligned = unaligned;
    // textOptions has forced the alignment to the left, so the one asked for is restored in this
    // copy.
    aligned.align = options.align;
    // Only the built text tells whether its shadow style was found.
    const auto text = builders_.newText(aligned);
    // A text that turns out to be a ShadowText is built a second time, aligned left. With
    // Align::Right, a text without a shadow is thus kept from the first build, and one with a
    // shadow comes from the second.
    const bool asAsked = options.align == Align::Left || !dynamic_cast<ShadowText*>(text.get());
    return asAsked ? text : builders_.newText(unaligned);
}

Ref<engine::Text> BVStyleV1::newMultilineText(const TextOptions& options) const {
    return builders_.newMultilineText(textOptions(options, "newMultilineText"));
}

Ref<engine::Text> BVStyleV1::newAlignedText(const TextOptions& options) const {
    return builders_.newAlignedText(textOptions(options, "newAlignedText"));
}

Ref<UpdatableText> BVStyleV1::newUpdatableText(const TextOptions& options, Counter counter) const {
    return builders_.newUpdatableText(textOptions(options, "newUpdatableText"), std::move(counter));
}

// Images

Ref<engine::Image> BVStyleV1::newImage(const ImageStyle& style) const {
    return builders_.newImage(plain(style));
}

Ref<TiledImage> BVStyleV1::newTiledImage(const TiledImageStyle& style) const {
    return builders_.newTiledImage(plain(style));
}

Ref<engine::Rect> BVStyleV1::newGradient(const GradientOptionsV1& options) const {
    const auto gradient = builders_.newGradient(
        {resolve(options.style, options.styleSheet, "newGradient"), options.width, options.height});
    // The gradient is moved by half its size, so callers who set a position afterwards replace
    // this one.
    putCornerAtOrigin(*gradient);
    return gradient;
}

Ref<engine::Node> BVStyleV1::newBackground(const BackgroundOptions& options) const {
    const BackgroundStyle style = plain(resolve(options.style, options.styleSheet, "newBackground"));
    const auto background = builders_.newBackground({style, options.width, options.height});
    // A background with tiles or an image keeps the position the builder gave it. The builder may
    // also return null, which is passed on.
    if (background && !style.tiled && !style.image) putCornerAtOrigin(*background);
    return background;
}

// Panels

Ref<Border> BVStyleV1::newBorder(const BorderOptions& options) const {
    BorderOptions border = options;
    border.style = plain(resolve(options.style, options.styleSheet, "newBorder"));
    return centered(builders_.newBorder(border));
}

Ref<Box> BVStyleV1::newBox(const BoxOptions& options) const {
    BoxStyle style = resolve(options.style, options.styleSheet, "newBox");
    // The nested styles are resolved here, without a choice of sheet, because plain can only reset
    // the fields of a finished record. The same goes for the border below.
    if (style.background) style.background = plain(resolve(style.background, {}, "newBackground"));
    if (style.border) style.border = plain(resolve(style.border, {}, "newBorder"));
    const auto box = builders_.newBox({style, options.x, options.y, options.width, options.height});
    // Only the border gets a new pivot; the box itself is left as built.
    if (box->border) centered(box->border);
    return box;
}

Ref<Plate> BVStyleV1::newHeader(const HeaderOptions& options) const {
    HeaderStyle style = resolve(options.style, options.styleSheet, "newHeader");
    // The default sheet must have the text category even when the header's style comes from
    // another sheet; otherwise this throws before anything is built.
    requireCategory(TextStyle::kCategory);
    style.tiled = plain(style.tiled);
    style.image = plain(style.image);
    style.textWidth = style.textHeight = 0;
    style.textAlign = Align::Left;
    return centered(builders_.newHeader({style, options.label, options.x, options.y, options.width, options.height}));
}

Ref<Plate> BVStyleV1::newHolder(const HolderOptions& options) const {
    HolderStyle style = resolve(options.style, options.styleSheet, "newHolder");
    requireCategory(TextStyle::kCategory);
    style.image = plain(style.image);
    style.align = Align::Left;
    // A reference point in the style is kept, and the centre stands in for a missing one. The
    // alignment above is overruled in any case.
    style.referencePoint = style.referencePoint.value_or(ReferencePoint::Center);
    const auto holder = builders_.newHolder({style, options.label, options.x, options.y});
    // Unlike a header, a holder keeps the pivot it was built with.
    holder->setAnchorChildren(false);
    return holder;
}

// Buttons

WidgetButtonOptions BVStyleV1::buttonParams(const ButtonStyleV1& style, const ButtonOptionsV1& options) const {
    ButtonStyle look{.width = style.width,
                     .height = style.height,
                     .font = style.font,
                     .fontSize = style.fontSize,
                     .labelColor = style.labelColor,
                     .labelXOffset = style.xOffset,
                     .labelYOffset = style.yOffset,
                     .labelWidth = options.labelWidth,
                     .labelHeight = options.labelHeight,
                     .emboss = style.emboss};
    // The name of the image sheet chooses the look: without one the button is a rounded rectangle
    // with a fill colour for each state, otherwise it shows frames of that sheet.
    if (style.imageSheet.empty()) {
        look.shape = ButtonShape::RoundedRect;
        look.fillColor = {style.defaultColor, style.overColor};
        look.strokeColor = {{style.strokeColor.value_or(engine::kTransparent)}};
        // The outline is 1 wide when the style has a stroke colour, and otherwise both transparent
        // and 0 wide.
        look.strokeWidth = style.strokeColor ? 1 : 0;
    } else {
        const bool hasOver = ui_.core.runtime.assets().sheet(style.imageSheet)->find(style.overImage) != nullptr;
        look.imageSheet = style.imageSheet;
        look.defaultImage = style.defaultImage;
        // The push button throws when its style names missing art, so an over image that the sheet
        // lacks gives way to the default one, and the button then looks the same while pressed.
        look.overImage = hasOver ? style.overImage : style.defaultImage;
    }
    WidgetButtonOptions params = builders_.getButtonParamsForStyle(look);
    params.id = options.id;
    params.label = options.label;
    // The four callbacks are passed on as given; newButton alone adds the release outside.
    params.callbacks = {options.onPress, options.onRelease, options.onDrag, options.onEvent};
    return params;
}

WidgetButtonOptions BVStyleV1::getButtonParamsForStyle(const Style<ButtonStyleV1>& style,
                                                       const StylesheetChoice& styleSheet) const {
    // The options are left at their defaults, so the look in the result comes from the style
    // alone.
    return buttonParams(resolve(style, styleSheet, "getButtonParamsForStyle"), {});
}

Ref<WidgetButton> BVStyleV1::newButton(const ButtonOptionsV1& options) const {
    const ButtonStyleV1 style = resolve(options.style, options.styleSheet, "getButtonParamsForStyle");
    WidgetButtonOptions params = buttonParams(style, options);
    params.callbacks = withReleaseOutside(params.callbacks, options.onReleaseOutside);
    // Each axis falls back by itself: with x = 100 and no y, the button sits at 100 across and in
    // the middle of the screen's height.
    params.placement = {.x = options.x.value_or(ui_.core.screen.centerX),
                        .y = options.y.value_or(ui_.core.screen.centerY)};
    const auto button = std::make_shared<WidgetButton>(ui_.core.runtime.assets(), params);
    // The label exists only once the button is built, so its anchor is set afterwards.
    button->label().setAnchor(convertReferencePointConstantsToAnchor(style.labelReferencePoint));
    return button;
}

Ref<BVStateButton> BVStyleV1::newStateButton(const StateButtonOptionsV1& options) const {
    std::vector<ButtonState> states;
    for (const ButtonOptionsV1& state : options.states) {
        // Each state is resolved with its own style and sheet, so the states of one button may
        // look entirely different.
        const ButtonStyleV1 style = resolve(state.style, state.styleSheet, "getButtonParamsForStyle");
        states.push_back({state.state, buttonParams(style, state)});
    }
    const auto button = std::make_shared<BVStateButton>(ui_.core.runtime.assets(), states, options.initialState);
    button->setPosition({options.x, options.y});
    return button;
}

// Lists and meters

Ref<engine::ScrollView> BVStyleV1::newScrollView(const ScrollViewOptionsV1& options) const {
    const ScrollViewStyleV1 style = resolve(options.style, options.styleSheet, "newScrollView");
    engine::ScrollViewOptions view = options.view;
    // The style wins over the background and mask settings in the caller's view; everything else
    // in the view is kept.
    view.hideBackground = style.hideBackground;
    view.maskFile = style.maskFile;
    view.backgroundColor = style.bgColor;
    // The namespace has to be written out, as the plain name would find this method and not the
    // free function.
    return bvkit::newScrollView(builders_, {ScrollViewStyle{view}, options.top, options.left, options.width,
                                            options.height, view.scrollWidth, view.scrollHeight});
}

Ref<BVScrollList> BVStyleV1::newTableView(const StyledListOptions& options) const {
    TableViewStyle style = resolve(options.style, options.styleSheet, "newTableView");
    ScrollListOptions list = options.list;
    style.disableFocus = false;
    // The header offsets come from the list options and overwrite those of the resolved style.
    style.headerPreviousOffSet = list.headerPreviousOffSet;
    style.headerNextOffSet = list.headerNextOffSet;
    // Borders given in the list options are cleared, so the table is built without them.
    list.leftBorder = list.rightBorder = list.topBorder = list.bottomBorder = std::nullopt;
    return bvkit::newTableView(builders_, {style, std::move(list), options.x, options.y});
}

Ref<BVParallax> BVStyleV1::newParallax(const ParallaxOptions& options) const {
    // The style is handed over as resolved, with nothing reset.
    return std::make_shared<BVParallax>(builders_, resolve(options.style, options.styleSheet, "newParallax"));
}

Ref<LevelBar> BVStyleV1::newLevelBar(const LevelBarOptions& options) const {
    const LevelBarStyle style = resolve(options.style, options.styleSheet, "newLevelBar");
    requireCategory(TextStyle::kCategory);
    const auto bar = std::make_shared<LevelBar>(
        ui_, LevelBarStyle{style.text, plain(style.background), plain(style.fill), style.mask}, options);
    // It is measured with the fill inside the bar, since the mask hides whatever lies outside.
    bar->levelTextLabel().setText({});
    bar->fill().setX(0);
    // The text is empty and the fill stands at 0 at this moment, so neither affects the pivot.
    // With minX = -200 set earlier, the bounds could stretch to the left and take the centre with
    // them. The level and the fill's real place therefore follow only now.
    centered(bar)->setLevelString(options.initialLevel);
    bar->fill().setX(options.minX);
    bar->setPercentComplete(options.initialPercent);
    return bar;
}

Ref<PageMarker> BVStyleV1::newPageMarker(const PageMarkerOptions& options) const {
    const PageMarkerStyle style = resolve(options.style, options.styleSheet, "newPageMarker");
    // The pivot comes from the marker as constructed, with both of its images already reduced by
    // plain.
    return centered(std::make_shared<PageMarker>(
        builders_, PageMarkerStyle{plain(style.defaultImage), plain(style.overImage)}, options));
}

}  // namespace bvkit
