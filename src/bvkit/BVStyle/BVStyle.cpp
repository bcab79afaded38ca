/*
 * Builds display objects from style records: texts, images, backgrounds, buttons and panels. A
 * method typically resolves its style against the chosen stylesheet or the default one, fills open
 * values from the options or the screen, and then makes the view. Larger objects are put together
 * by the same methods: a box calls `newBackground` and `newBorder`, and their pictures come from
 * `newTiledImage` or `newImage`. Errors go through `fail`, which throws with a common prefix,
 * while an image without a size or an unknown shadow style only prints a warning.
 */
#include "bvkit/BVStyle/BVStyle.hpp"

#include <fmt/format.h>

#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVCore/BVImageUtil.hpp"

namespace bvkit {
namespace {

using engine::Image;

// Since it cannot return, functions with a result, such as `styleSheetFor`, may end in it, and
// code after a failed check needs no other way out.
template <typename... Arguments>
[[noreturn]] void fail(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
    throw engine::Error("ERROR : BVStyle : " + fmt::format(format, std::forward<Arguments>(arguments)...));
}

// The order of the arguments is the order of precedence: `newButton` puts the caller's options
// first, `newStateButton` the style.
template <typename T>
std::optional<T> either(const std::optional<T>& first, const std::optional<T>& second) {
    return first ? first : second;
}

/// Measures only what its sheet holds of a trimmed frame.
class TrimmedImage final : public Image {
public:
    using Image::Image;

    std::optional<Bounds> localBounds() const override {
        const Bounds whole = *Image::localBounds();
        // `frame()` is dereferenced, so this class is for images made from a sheet, as
        // `frameImage` makes them.
        const Size natural = frame()->size;
        // Scales from the frame's natural size to the image's present one and shifts to its
        // corner. A frame 100 wide that spans -100 to 100 has a scale of 2, so a trimmed part from
        // 10 to 60 measures -80 to 20.
        const engine::Transform toLocal{whole.width() / natural.width,   0,          0,
                                        whole.height() / natural.height, whole.xMin, whole.yMin};
        return toLocal.apply(frame()->trimmed);
    }
};

Ref<Image> frameImage(engine::Assets& assets, const ImageStyle& style) {
    const auto sheet = assets.sheet(style.imageSheet);
    if (!sheet->find(style.name)) fail("newImage - cant find image {}", style.name);
    if (style.useTrimmedSize) return std::make_shared<TrimmedImage>(sheet, style.name);
    return std::make_shared<Image>(sheet, style.name);
}

Ref<Image> fileImage(engine::Assets& assets, std::string_view file, Size size) {
    Ref<Image> image;
    try {
        image = std::make_shared<Image>(assets.image(file));
    } catch (const engine::Error&) {
        // The loader's error is replaced by one that names the file in this module's wording;
        // exceptions of other types pass through.
        fail("newImage - cant find image {}", file);
    }
    // The size is the style's and not the picture's own; `newImage` has checked that both sides
    // are set.
    image->setSize(size);
    return image;
}

Size buttonFrameSize(const engine::ImageSheet& sheet, std::string_view name) {
    const engine::Frame* frame = sheet.find(name);
    // The lookup doubles as a check that the frame exists, and some callers ignore the size it
    // returns.
    if (!frame) fail("Cant find button image frame\n{}", name.empty() ? "nil" : name);
    return frame->size;
}

void checkSlices(const engine::ImageSheet& sheet, const NineSlice& slices) {
    // Nine pieces in two press states make 18 lookups. The first missing frame throws, so an
    // incomplete sheet shows up before a button is built.
    for (const auto& piece : {slices.middle, slices.topLeft, slices.topMiddle, slices.topRight, slices.middleRight,
                              slices.bottomRight, slices.bottomMiddle, slices.bottomLeft, slices.middleLeft}) {
        buttonFrameSize(sheet, piece.at(PressState::Default));
        buttonFrameSize(sheet, piece.at(PressState::Over));
    }
}

template <typename Record>
Bounds areaOf(const PanelOptions<Record>& options, const BVScreenDimensions& screen) {
    // `x` and `y` are the center of the area, not a corner. Each open value is filled in on its
    // own, so options without any cover the whole screen.
    return Bounds::around({options.x.value_or(screen.centerX), options.y.value_or(screen.centerY)},
                          {options.width.value_or(screen.screenWidth), options.height.value_or(screen.screenHeight)});
}

/// What the labels of holders and headers have in common.
template <typename Record>
TextOptions plateLabel(const Record& style, const std::string& label, Align align) {
    // `align` is a parameter because the two records keep it under different names. Anchors are
    // not set here; `newHolder` adds them to the result.
    return {.style = style.text,
            .label = label,
            .x = style.xOffset,
            .y = style.yOffset,
            .width = style.textWidth,
            .height = style.textHeight,
            .align = align,
            .shadowStyle = style.shadowText,
            .shadowOffset = style.shadowOffset};
}

}  // namespace

BVStyle::BVStyle(BVCore& core, Stylesheet defaultStyleSheet)
    : core_(core), defaultStyleSheet_(std::move(defaultStyleSheet)) {}

engine::Assets& BVStyle::assets() const {
    return core_.runtime.assets();
}

// Stylesheets

void BVStyle::configureDefaultStyleSheet(std::string_view path) {
    // A failed load throws before the assignment, so the former default stays in force. The sheet
    // is copied, and later changes to the loaded one do not reach it.
    defaultStyleSheet_ = loadStyleSheet(path, "configureDefaultStyleSheet");
}

const Stylesheet& BVStyle::loadStyleSheet(std::string_view path, std::string_view operation) const {
    const auto* sheet = core_.loader.require<Stylesheet>(path);
    // `operation` only serves the message, to name the call that asked for the sheet.
    if (!sheet) fail("{} - module path \"{}\" returned nil instead of a table", operation, path);
    return *sheet;
}

const Stylesheet& BVStyle::styleSheetFor(const StylesheetChoice& choice, std::string_view category) const {
    // A path or sheet that the caller chose must have the category: there is no silent fallback to
    // the default sheet.
    if (const auto* path = std::get_if<std::string_view>(&choice)) {
        const Stylesheet& loaded = loadStyleSheet(*path, "getStyleSheet");
        if (loaded.hasCategory(category)) return loaded;
        fail(R"(getStyleSheet - style sheet loaded from module "{}" has no field "{}")", *path, category);
    }
    const auto* given = std::get_if<const Stylesheet*>(&choice);
    // No choice and a null pointer both mean the default sheet, which is returned without a check
    // of the category.
    if (!given || !*given) return defaultStyleSheet_;
    if ((*given)->hasCategory(category)) return **given;
    fail("getStyleSheet - style sheet {} has no field \"{}\"", fmt::ptr(*given), category);
}

void BVStyle::failToResolve(const StyleId* id, std::string_view label) {
    // A null `id` means there is no name to report, so the two cases get different messages.
    if (!id) fail("{} - Trying to apply a style with ID nil", label);
    fail("{} - Style ID {} gave rise to non-table style nil", label, id->describe());
}

// Texts

/// A text with its styles resolved; it holds no views.
struct BVStyle::TextRecipe {
    engine::TextOptions text;
    Point anchor;
    std::optional<ShadowOptions> shadow;

    // Can be called repeatedly and makes a new view each time, which `newLineSpacedText` relies
    // on.
    Ref<engine::Text> make(engine::Assets& assets) const {
        const auto made =
            shadow ? std::make_shared<ShadowText>(assets, text, *shadow) : std::make_shared<engine::Text>(assets, text);
        made->setAnchor(anchor);
        return made;
    }
};

BVStyle::TextRecipe BVStyle::textRecipe(const TextOptions& options, std::string_view label, bool withShadow) const {
    // `label` is the name of the calling method and only goes into messages. A text style that
    // cannot be resolved is an error, unlike the shadow style further down.
    const TextStyle style = resolve(options.style, options.styleSheet, label);
    // An empty font becomes the system font. A reference point, when given, goes before `anchorX`
    // and `anchorY`.
    TextRecipe recipe{.text = {.text = options.label,
                               .position = {options.x, options.y},
                               .width = options.width,
                               .height = options.height,
                               .font = std::string(style.font.empty() ? engine::kSystemFont : style.font),
                               .fontSize = style.size,
                               .align = options.align,
                               .color = style.color},
                      .anchor = options.referencePoint ? convertReferencePointConstantsToAnchor(*options.referencePoint)
                                                       : Point{options.anchorX, options.anchorY}};
    // The caller's shadow style goes before the one that the text style names.
    const Style<ShadowStyle>& wanted = options.shadowStyle ? options.shadowStyle : style.shadowStyle;
    if (!withShadow || !wanted) return recipe;

    // The shadow is looked up among the text styles, and only its font, size and color are used.
    // If it is not found, the text is still made, without a shadow.
    const auto shadow = find<TextStyle>(wanted, styleSheetFor(options.styleSheet, TextStyle::kCategory));
    if (!shadow) {
        core_.print(fmt::format("WARNING : BVStyle : {} (shadow) - Style Id {} gave rise to non-table style nil", label,
                                wanted.as<StyleId>()->describe()));
        return recipe;
    }
    // The caller's offsets replace the style's as a whole when there are any; the two lists are
    // not merged.
    const auto offsets = (options.shadowOffset.points().empty() ? style.shadowOffset : options.shadowOffset).points();
    recipe.shadow = {
        .shadowOffset = {offsets.begin(), offsets.end()}, .shadowSize = shadow->size, .color = shadow->color};
    // An empty font is not passed on, so `shadowFont` stays unset.
    if (!shadow->font.empty()) recipe.shadow->shadowFont = shadow->font;
    return recipe;
}

Ref<engine::Text> BVStyle::newText(const TextOptions& options) const {
    return textRecipe(options, "newText").make(assets());
}

Ref<engine::Text> BVStyle::newMultilineText(const TextOptions& options) const {
    return textRecipe(options, "newMultilineText").make(assets());
}

Ref<engine::Text> BVStyle::newAlignedText(const TextOptions& options) const {
    // Neither the style's shadow nor the caller's is used, and the alignment from the options is
    // overwritten with left.
    TextRecipe recipe = textRecipe(options, "newAlignedText", false);
    recipe.text.align = Align::Left;
    return recipe.make(assets());
}

Ref<UpdatableText> BVStyle::newUpdatableText(const TextOptions& options, Counter counter) const {
    TextRecipe recipe = textRecipe(options, "newUpdatableText");
    // A shadow that was resolved reaches the text with at least one offset, here (0, 0). Without a
    // shadow, default options are passed instead.
    if (recipe.shadow && recipe.shadow->shadowOffset.empty()) recipe.shadow->shadowOffset.push_back({0, 0});
    const auto text = std::make_shared<UpdatableText>(core_.runtime, recipe.text, std::move(counter),
                                                      recipe.shadow.value_or(ShadowOptions{}));
    text->setAnchor(recipe.anchor);
    return text;
}

Ref<LineSpacedText> BVStyle::newLineSpacedText(const TextOptions& options, double lineSpacing) const {
    const auto text = std::make_shared<LineSpacedText>(
        [&assets = assets(), recipe = textRecipe(options, "newMultilineText")] { return recipe.make(assets); },
        lineSpacing);
    text->setText(options.label);
    return text;
}

// Images

Ref<Image> BVStyle::newImage(const ImageStyle& style, Point position) const {
    // A builder replaces everything below: the style's sheet, size, color and rotation are not
    // applied to its image. The position is added to where the builder put the image, not set, and
    // a null result is passed on.
    if (style.builder) {
        const auto built = style.builder(core_);
        if (built) built->translate(position);
        return built;
    }
    // An image from a file needs both width and height, as `fileImage` sizes it by them; a sheet's
    // frame brings its own size. The result here is null and not an error, so callers have to
    // expect that.
    if (style.imageSheet.empty() && !(style.width && style.height)) {
        core_.print(fmt::format("WARNING : BVStyle : newImage - could not create image \"{}\"", style.name));
        return nullptr;
    }
    const auto image = style.imageSheet.empty() ? fileImage(assets(), style.name, {*style.width, *style.height})
                                                : frameImage(assets(), style);
    if (style.color) image->setFillColor(*style.color);
    image->setRotation(style.rotation);
    image->setPosition(position);
    return image;
}

std::optional<Size> BVStyle::getImageSize(const ImageStyle& style) const {
    // The record's size counts only when both sides are set; with one alone, the frame's size is
    // used. An image from a file without a full size gives nothing, and the picture is not loaded
    // to find out.
    if (style.width && style.height) return Size{*style.width, *style.height};
    if (style.imageSheet.empty() || style.name.empty()) return std::nullopt;
    return assets().sheet(style.imageSheet)->frame(style.name).size;
}

Ref<Image> BVStyle::newBackgroundImage(const ImageStyle& style) const {
    // The sources are tried in the same order as in `newImage`, but the record's size, color and
    // rotation are not used for a sheet or file.
    if (style.builder) return style.builder(core_);
    if (style.imageSheet.empty()) return bgImageFromImageName(core_, style.name);
    return bgImageFromImageSheet(core_, assets().sheet(style.imageSheet), style.name);
}

Ref<engine::Node> BVStyle::newBackground(const BackgroundOptions& options) const {
    const BackgroundStyle style = resolve(options.style, options.styleSheet, "newBackground");
    // The caller's size goes before the style's, side by side. `fullScreen` only fills what is
    // still open: a width of 300 and no height gives 300 by the screen's height.
    auto width = either(options.width, style.width);
    auto height = either(options.height, style.height);
    if (style.fullScreen) {
        width = width.value_or(core_.screen.screenWidth);
        height = height.value_or(core_.screen.screenHeight);
    }
    // Tiles go before an image and an image before a color; the first that is set decides. The
    // size worked out above reaches the tiles and the colored rectangle, but not the image.
    if (style.tiled) return newTiledImage(style.tiled->sized(width, height));
    if (style.image) return style.constrainScale ? newImage(*style.image) : newBackgroundImage(*style.image);
    // With nothing to draw, or a color without a full size, the result is null, which `newBox`
    // turns into an error.
    if (!style.color || !width || !height) return nullptr;
    return std::make_shared<engine::Rect>(Point{}, Size{*width, *height}, *style.color);
}

Ref<TiledImage> BVStyle::newTiledImage(const TiledImageStyle& style) const {
    // The tiles come from `newImage`, so they may be built, cut from a sheet or loaded from a file
    // like any other image.
    return std::make_shared<TiledImage>(style, [&] { return newImage(style.image); });
}

Ref<TiledSprite> BVStyle::newTiledSprite(const TiledSpriteOptions& options) const {
    return std::make_shared<TiledSprite>(core_, options);
}

Ref<engine::Rect> BVStyle::newGradient(const GradientOptions& options) const {
    const GradientStyle style = resolve(options.style, options.styleSheet, "newGradient");
    // Each open side takes the screen's. The rectangle is made around the default point, and
    // placing it is left to the caller.
    const Size size{options.width.value_or(core_.screen.screenWidth),
                    options.height.value_or(core_.screen.screenHeight)};
    const auto rect = std::make_shared<engine::Rect>(Point{}, size);
    rect->setGradient({style.initialColor, style.finalColor, style.orientation});
    return rect;
}

// Buttons

WidgetButtonOptions BVStyle::getButtonParamsForStyle(const Style<ButtonStyle>& style,
                                                     const StylesheetChoice& styleSheet) const {
    // `look` is a copy, so the changes below do not reach the stylesheet.
    ButtonStyle look = resolve(style, styleSheet, "getButtonParamsForStyle");
    if (look.imageSheet.empty()) return {.style = look};

    const auto sheet = assets().sheet(look.imageSheet);
    // Unless both whole images are named, the button is drawn from nine slices. Both names are
    // then cleared, so that a single one left over is not taken for a whole image.
    if (look.defaultImage.empty() || look.overImage.empty()) {
        checkSlices(*sheet, look.nineSlice.value_or(NineSlice{}));
        look.defaultImage = look.overImage = {};
        return {.style = look};
    }
    // The default image's frame sets the size and overwrites the style's width and height. The
    // over image is only checked to exist.
    const Size size = buttonFrameSize(*sheet, look.defaultImage);
    buttonFrameSize(*sheet, look.overImage);
    look.width = size.width;
    look.height = size.height;
    return {.style = look};
}

WidgetButtonOptions BVStyle::buttonParams(const ButtonOptions& options) const {
    // Holds what plain and state buttons share. Sizes and label alignment are left to the callers,
    // since the two differ in which side goes first.
    WidgetButtonOptions params = getButtonParamsForStyle(options.style, options.styleSheet);
    params.id = options.id;
    params.label = options.label;
    params.callbacks = {options.onPress, options.onRelease, options.onDrag, options.onEvent};
    params.extraContent = options.extraContent;
    return params;
}

Ref<WidgetButton> BVStyle::newButton(const ButtonOptions& options) const {
    WidgetButtonOptions params = buttonParams(options);
    ButtonStyle& look = params.style;
    // The caller's size replaces even the one taken from the frame above; a side left open keeps
    // it.
    look.width = either(options.width, look.width);
    look.height = either(options.height, look.height);
    look.labelWidth = either(options.labelWidth, look.labelWidth);
    look.labelHeight = either(options.labelHeight, look.labelHeight);
    look.labelAlign = options.labelAlign;
    params.placement = {.x = options.x, .y = options.y};
    return std::make_shared<WidgetButton>(assets(), params);
}

Ref<BVStateButton> BVStyle::newStateButton(const StateButtonOptions& options) const {
    std::vector<ButtonState> states;
    for (const ButtonOptions& state : options.states) {
        // The reference leads into `states` and is valid only until the next `emplace_back`, so it
        // must not outlast this pass. A state's own position, width and height are not used.
        ButtonStyle& look = states.emplace_back(state.state, buttonParams(state)).button.style;
        // The style goes first here, the other way round from `newButton`: the state's label
        // values only fill what the style leaves open.
        look.labelWidth = either(look.labelWidth, state.labelWidth);
        look.labelHeight = either(look.labelHeight, state.labelHeight);
        look.labelAlign = either(look.labelAlign, state.labelAlign);
    }
    const auto button = std::make_shared<BVStateButton>(assets(), states, options.initialState);
    button->setPosition({options.x, options.y});
    return button;
}

// Panels

Ref<engine::Node> BVStyle::newPicture(const ImageStyle& image, const std::optional<TiledImageStyle>& tiled,
                                      std::optional<double> width, std::optional<double> height,
                                      std::string_view failure) const {
    try {
        // `width` and `height` apply to tiles alone; a single image keeps the size of its record.
        if (tiled) return newTiledImage(tiled->sized(width, height));
        const auto picture = newImage(image);
        // `newImage` may give null after a mere warning. Raised as an error inside the `try`, it
        // gets `failure` put before it like the rest, and callers never receive a null picture.
        engine::require(picture != nullptr, "the record names no image");
        return picture;
    } catch (const std::exception& error) {
        fail("{}\n{}", failure, error.what());
    }
}

Ref<Border> BVStyle::newBorder(const BorderOptions& options) const {
    const Bounds area = areaOf(options, core_.screen);
    // The border decides on its pieces and their sizes, and asks this factory for the picture of
    // each, which keeps the image lookup out of it.
    const auto border = std::make_shared<Border>(
        resolve(options.style, options.styleSheet, "newBorder"), area.size(), [this](const BorderPiece& piece) {
            return newPicture(piece.image, piece.tiled, piece.width, piece.height,
                              "newBorder - cant find border image");
        });
    border->setPosition(area.center());
    return border;
}

Ref<Box> BVStyle::newBox(const BoxOptions& options) const {
    const BoxStyle style = resolve(options.style, options.styleSheet, "newBox");
    // The box sits at the center of the area, so the positions of its parts below are relative to
    // that center.
    const Bounds area = areaOf(options, core_.screen);
    const Inset& inset = style.inset;
    const auto box = std::make_shared<Box>();
    box->setPosition(area.center());

    // Without a background style, the box's plain color serves as one. The insets shrink it: an
    // area 200 wide with 30 left and 10 right leaves 160.
    box->background =
        newBackground({.style = style.background ? style.background : BackgroundStyle{.color = style.color},
                       .width = area.width() - inset.left - inset.right,
                       .height = area.height() - inset.top - inset.bottom});
    if (!box->background) fail("newBox - the style has neither a background nor a color");
    // Half the difference of the insets moves the center. With 30 left and 10 right it is shifted
    // by 10, so the 160 wide background spans -70 to 90 within -100 to 100.
    box->insert(box->background)->setPosition({(inset.left - inset.right) / 2, (inset.top - inset.bottom) / 2});
    // The zeros keep the border on the box's center; left open, `areaOf` would fill in the
    // screen's center on top of the box's own position.
    if (style.border) box->border = box->insert(newBorder({style.border, 0, 0, area.width(), area.height()}));
    return box;
}

Ref<Plate> BVStyle::newHolder(const HolderOptions& options) const {
    const HolderStyle style = resolve(options.style, options.styleSheet, "newHolder");
    const auto picture = newPicture(style.image, {}, {}, {}, "newHolder - Cant find holder background");
    TextOptions label = plateLabel(style, options.label, style.align);
    // Anchors and the reference point are added here, since only holder styles are read for them;
    // `textRecipe` prefers the reference point when it is set.
    label.anchorX = style.anchorX;
    label.anchorY = style.anchorY;
    label.referencePoint = style.referencePoint;
    const auto holder = std::make_shared<Plate>(picture, newText(label));
    // An open coordinate falls back to the top right corner of the screen, each on its own.
    holder->setPosition({options.x.value_or(core_.screen.screenRight), options.y.value_or(core_.screen.screenTop)});
    return holder;
}

Ref<Plate> BVStyle::newHeader(const HeaderOptions& options) const {
    const HeaderStyle style = resolve(options.style, options.styleSheet, "newHeader");
    // The size from the options only affects a tiled header, as `newPicture` ignores it for a
    // single image.
    const auto picture = newPicture(style.image, style.tiled, options.width, options.height,
                                    "newHeader - Cant find header background image");
    const auto header = std::make_shared<Plate>(picture, newText(plateLabel(style, options.label, style.textAlign)));
    // Unlike a holder, a header falls back to the middle of the screen's top edge.
    header->setPosition({options.x.value_or(core_.screen.centerX), options.y.value_or(core_.screen.screenTop)});
    return header;
}

}  // namespace bvkit
