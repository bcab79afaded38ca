/*
 * Builds jobs that render drawings at three scales. A sheet is packed once in content units, and
 * the same layout is multiplied by each scale, so a single JSON descriptor fits all its pages. The
 * jobs carry their drawings with them and list no input files: the SVG text goes into the recipe,
 * and a changed drawing makes the job stale through that.
 */
#include "bake/Sheet.hpp"

#include <algorithm>
#include <array>
#include <set>
#include <span>
#include <utility>

#include <fmt/format.h>

#include "bake/ContactSheet.hpp"
#include "bake/Packing.hpp"

namespace bake {

namespace {

struct Resolution {
    int scale;
    const char* ending;
};

// The largest scale has to stay last, because bakeSheet takes the size limit from it, and the base
// first, because pictureJob takes only the first entry for BaseOnly.
constexpr std::array kResolutions{Resolution{1, ".png"}, Resolution{2, "-ipad.png"}, Resolution{4, "-ipadhd.png"}};
constexpr int kMaxPixels = 4096;
/// Content units around each frame, filled with its own edge so that filtering never reaches a neighbour.
constexpr int kMargin = 2;

Path withEnding(Path stem, const char* ending) {
    return stem += ending;
}

void requireSoundNames(const Sheet& sheet) {
    std::set<std::string> names;
    for (const auto& [name, drawing] : sheet.frames) {
        // Names are put into the JSON without escaping, so a quote or a backslash would break it.
        if (name.find_first_of("\"\\<&") != std::string::npos) throw SourceError(drawing.origin(), "bad frame name");
        if (!names.insert(name).second) {
            throw SourceError(drawing.origin(), fmt::format("duplicate frame \"{}\"", name));
        }
    }
}

std::string describe(const Sheet& sheet, const std::vector<Size>& sizes, const Packing& packing) {
    std::vector<std::string> frames;
    frames.reserve(sizes.size());
    for (std::size_t index = 0; index < sizes.size(); ++index) {
        frames.push_back(fmt::format(R"({{"name":"{}","x":{},"y":{},"width":{},"height":{}}})",
                                     sheet.frames[index].name, packing.corners[index].x, packing.corners[index].y,
                                     sizes[index].width, sizes[index].height));
    }
    return fmt::format("{{\"sheetContentWidth\":{},\"sheetContentHeight\":{},\"frames\":[\n{}\n]}}\n",
                       packing.page.width, packing.page.height, fmt::join(frames, ",\n"));
}

void bakeSheet(const Sheet& sheet, const Path& stem, const Path& contactSheet) {
    requireSoundNames(sheet);
    std::vector<Size> sizes;
    sizes.reserve(sheet.frames.size());
    for (const Frame& frame : sheet.frames) {
        sizes.push_back(frame.drawing.size());
    }
    // The limit holds for the largest page: 4096 / 4 leaves 1024 content units a side.
    const auto packing = pack(sizes, kMargin, kMaxPixels / kResolutions.back().scale);
    if (!packing) throw SourceError(sheet.source, fmt::format("does not fit in {} pixels a side", kMaxPixels));

    std::vector<CaptionedImage> exhibits;
    for (const auto [scale, ending] : kResolutions) {
        Image page({packing->page.width * scale, packing->page.height * scale});
        for (std::size_t index = 0; index < sizes.size(); ++index) {
            const auto& [name, drawing] = sheet.frames[index];
            const auto [x, y] = packing->corners[index];
            Image image = drawing.render(scale);
            // The extrusion fills just the margin that packing kept free: at scale 4 it is 8
            // pixels, and a corner at 2 becomes 8, so the border starts at pixel 0.
            page.paste(image, {x * scale, y * scale}, kMargin * scale);
            // The contact sheet shows the middle resolution. The image is moved away, so this has
            // to follow the paste.
            if (scale == 2) exhibits.push_back({name, std::move(image)});
        }
        page.save(withEnding(stem, ending));
    }
    writeFile(withEnding(stem, ".json"), describe(sheet, sizes, *packing));
    contactSheetOf(exhibits).save(contactSheet);
}

}  // namespace

Job sheetJob(Sheet sheet, const Path& stem, const Path& contactSheet) {
    // Sorting makes the recipe and the layout independent of the order in which the frames were
    // collected.
    std::ranges::stable_sort(sheet.frames, {}, &Frame::name);
    Job job{.source = sheet.source, .outputs = {withEnding(stem, ".json"), contactSheet}};
    for (const auto& [name, drawing] : sheet.frames) {
        job.recipe += name + drawing.svg();
    }
    for (const Resolution resolution : kResolutions) {
        job.outputs.push_back(withEnding(stem, resolution.ending));
    }
    // `sheet` is moved into the closure, so the recipe has to be gathered before this.
    job.run = [sheet = std::move(sheet), stem, contactSheet] { bakeSheet(sheet, stem, contactSheet); };
    return job;
}

Job pictureJob(Drawing drawing, const Path& stem, Resolutions resolutions) {
    const auto wanted = std::span(kResolutions).first(resolutions == Resolutions::All ? kResolutions.size() : 1);
    Job job{.source = drawing.origin(), .recipe = drawing.svg()};
    for (const Resolution resolution : wanted) {
        job.outputs.push_back(withEnding(stem, resolution.ending));
    }
    // `wanted` is a view of the constant kResolutions, so a copy of it stays valid however late
    // the job runs.
    job.run = [drawing = std::move(drawing), stem, wanted] {
        for (const auto [scale, ending] : wanted) {
            drawing.render(scale).save(withEnding(stem, ending));
        }
    };
    return job;
}

}  // namespace bake
