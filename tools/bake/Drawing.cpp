/*
 * Makes an SVG text self-contained and renders it with librsvg into straight-alpha pixels. The
 * constructor folds in the files that the text refers to, so `size` and `render` need only the
 * stored text, which each of them parses afresh. Rendering first checks the references by id, then
 * draws into a Cairo surface over a local buffer and converts that to an image. Problems surface
 * as a `SourceError` that names the drawing or the shared file at fault.
 */
#include "bake/Drawing.hpp"

#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include <librsvg/rsvg.h>

namespace bake {

namespace {

using Handle = std::unique_ptr<RsvgHandle, decltype(&g_object_unref)>;
using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

constexpr std::string_view kExternalReference = ".svg#";

// Copies the message before freeing the error that owns it.
[[noreturn]] void fail(const Path& origin, GError* error) {
    const std::string message = error->message;
    g_error_free(error);
    throw SourceError(origin, message);
}

Handle parse(const std::string& svg, const Path& origin) {
    GError* error = nullptr;
    Handle handle(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error),
                  g_object_unref);
    if (!handle) fail(origin, error);
    return handle;
}

// Rounds up so that a fractional edge is not cut off: 10.2 units become 11.
Size sizeOf(RsvgHandle* handle, const Path& origin) {
    double width = 0;
    double height = 0;
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height) == 0 || width <= 0 || height <= 0) {
        throw SourceError(origin, "needs a width and a height");
    }
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

/// Turns each "file.svg#id" into "#id" and gives the root elements of those files, which the renderer would
/// otherwise refuse to read from a parent folder.
std::string takeSharedParts(std::string& svg, const Path& origin, std::set<Path>& taken) {
    std::string parts;
    for (auto at = svg.find(kExternalReference); at != std::string::npos; at = svg.find(kExternalReference)) {
        // In href="../_parts.svg#hat" the name starts after the quote and ends before the "#", so
        // erasing it leaves "#hat". Each round removes one match, so the search can begin at the
        // front again and still ends.
        const auto start = svg.find_last_of("\"'( ", at) + 1;
        const auto length = at + kExternalReference.size() - 1 - start;
        const Path file = (origin.parent_path() / svg.substr(start, length)).lexically_normal();
        svg.erase(start, length);
        // A file is marked before it is read, so files that refer to each other do not recurse for
        // ever, and a repeated reference only loses its file name.
        if (!taken.insert(file).second) continue;

        if (!exists(file)) throw SourceError(origin, "refers to the missing " + file.string());
        std::string shared = readFile(file);
        const std::string nested = takeSharedParts(shared, file, taken);
        const auto root = shared.find("<svg");
        if (root == std::string::npos) throw SourceError(file, "is not an SVG drawing");
        // Starting at the root element drops an XML declaration, which may not stand in the middle
        // of a document.
        parts += shared.substr(root) + nested;
    }
    return parts;
}

/// The renderer draws nothing for a misspelt id, which is easily overlooked.
void requireReferencedIds(RsvgHandle* handle, const std::string& svg, const Path& origin) {
    for (const std::string_view opening : {"href=\"#", "url(#"}) {
        for (auto at = svg.find(opening); at != std::string::npos; at = svg.find(opening, at + 1)) {
            // Keeps the "#", which librsvg expects in front of an id.
            const auto start = at + opening.size() - 1;
            const std::string id = svg.substr(start, svg.find_first_of("\")", start) - start);
            if (rsvg_handle_has_sub(handle, id.c_str()) == 0) throw SourceError(origin, "refers to the unknown " + id);
        }
    }
}

// Undoes Cairo's premultiplied alpha, rounding to nearest: a channel of 64 at alpha 128 gives (64
// * 255 + 64) / 128 = 128. Alpha 0 has no colour to recover and would divide by zero.
Pixel straightened(std::uint32_t premultipliedArgb) {
    const std::uint32_t alpha = premultipliedArgb >> 24;
    if (alpha == 0) return {};
    const auto channel = [&](int shift) {
        return static_cast<std::uint8_t>((((premultipliedArgb >> shift) & 0xff) * 255 + alpha / 2) / alpha);
    };
    return {channel(16), channel(8), channel(0), static_cast<std::uint8_t>(alpha)};
}

}  // namespace

Drawing Drawing::load(const Path& file) {
    return {readFile(file), file};
}

Drawing::Drawing(std::string svg, Path origin) : svg_(std::move(svg)), origin_(std::move(origin)) {
    // The drawing itself counts as taken, so a shared part that refers back to it does not fold it
    // in again.
    std::set<Path> taken{origin_.lexically_normal()};
    const std::string parts = takeSharedParts(svg_, origin_, taken);
    const auto end = svg_.rfind("</svg>");
    // Within <defs> the shared parts are not drawn until something refers to them.
    if (end != std::string::npos && !parts.empty()) svg_.insert(end, "<defs>" + parts + "</defs>");
}

Size Drawing::size() const {
    return sizeOf(parse(svg_, origin_).get(), origin_);
}

Image Drawing::render(int scale) const {
    const Handle handle = parse(svg_, origin_);
    requireReferencedIds(handle.get(), svg_, origin_);
    const Size units = sizeOf(handle.get(), origin_);
    // Scaling the rounded units keeps the sizes exact multiples: 10.2 units at scale 2 give 22
    // pixels, not 21.
    const Size size{units.width * scale, units.height * scale};

    std::vector<std::uint32_t> argb(static_cast<std::size_t>(size.width) * size.height);
    // The surface writes straight into `argb` without owning it, so the buffer is declared first
    // to outlive it.
    const Surface surface(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(argb.data()),
                                                              CAIRO_FORMAT_ARGB32, size.width, size.height,
                                                              size.width * static_cast<int>(sizeof(std::uint32_t))),
                          cairo_surface_destroy);
    const Context context(cairo_create(surface.get()), cairo_destroy);
    cairo_scale(context.get(), scale, scale);
    const RsvgRectangle viewport{0, 0, static_cast<double>(units.width), static_cast<double>(units.height)};
    GError* error = nullptr;
    if (rsvg_handle_render_document(handle.get(), context.get(), &viewport, &error) == 0) fail(origin_, error);
    // Cairo may hold back drawing until the flush, so the buffer is read only after it.
    cairo_surface_flush(surface.get());

    Image image(size);
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            image.at(x, y) = straightened(argb[y * size.width + x]);
        }
    }
    image.spreadColorUnderTransparency();
    return image;
}

}  // namespace bake
