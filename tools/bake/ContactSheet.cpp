/*
 * Lays captioned images out in rows, in two passes over the list. The first picks the corner of
 * each image, writes its caption as SVG text and grows the page, since the backdrop can be
 * rendered only once its final size is known. The second blends the images over the backdrop,
 * finding each corner by index.
 */
#include "bake/ContactSheet.hpp"

#include <algorithm>
#include <cstdint>

#include <fmt/format.h>

#include "bake/Drawing.hpp"

namespace bake {

namespace {

constexpr int kRowWidth = 1600;
constexpr int kGap = 14;
constexpr int kCaptionHeight = 18;
constexpr int kLetterWidth = 6;

// Mixes by the image's alpha and keeps the page's own. Over 0, a channel of 255 with alpha 128
// gives 255 * 128 / 255 = 128.
void blend(Image& page, const Image& image, Position corner) {
    for (int y = 0; y < image.size().height; ++y) {
        for (int x = 0; x < image.size().width; ++x) {
            const Pixel over = image.at(x, y);
            const auto mix = [&](int below, int above) {
                return static_cast<std::uint8_t>(below + (above - below) * over.alpha / 255);
            };
            Pixel& under = page.at(corner.x + x, corner.y + y);
            under = {mix(under.red, over.red), mix(under.green, over.green), mix(under.blue, over.blue), under.alpha};
        }
    }
}

}  // namespace

Image contactSheetOf(const std::vector<CaptionedImage>& exhibits) {
    std::vector<Position> corners;
    std::string captions;
    Position next{kGap, kGap};
    Size size{kGap, kGap};
    for (const auto& [caption, image] : exhibits) {
        const int width = std::max(image.size().width, static_cast<int>(caption.size()) * kLetterWidth);
        // The page's height already includes the gap below its tallest image, so it serves as the
        // top of the next row.
        if (next.x + width > kRowWidth) next = {kGap, size.height};
        corners.push_back({next.x, next.y + kCaptionHeight});
        captions += fmt::format(R"(<text x="{}" y="{}">{}</text>)", next.x, next.y + kCaptionHeight - 6, caption);
        next.x += width + kGap;
        size = {std::max(size.width, next.x), std::max(size.height, corners.back().y + image.size().height + kGap)};
    }

    const std::string backdrop = fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}"><rect width="100%" height="100%" )"
        R"(fill="#27235c"/><g font-family="Lato" font-size="12" fill="#b9b3e6">{}</g></svg>)",
        size.width, size.height, captions);
    Image page = Drawing(backdrop, "contact sheet").render(1);
    for (std::size_t index = 0; index < exhibits.size(); ++index) {
        blend(page, exhibits[index].image, corners[index]);
    }
    return page;
}

}  // namespace bake
