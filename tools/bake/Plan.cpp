/*
 * Walks the assets folder and sorts each file into one of three fates: skipped as an ingredient,
 * collected as a frame of a sheet, or turned into a job of its own. The recipes then add fonts,
 * sounds and guest frames. Sheet jobs are made last, once their frames are complete.
 */
#include "bake/Plan.hpp"

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <utility>

#include "bake/Fonts.hpp"
#include "bake/Guests.hpp"
#include "bake/Sheet.hpp"
#include "bake/sound/SoundJobs.hpp"

namespace bake {

namespace {

/// Sheets by the folder of their sources.
using Sheets = std::map<Path, std::vector<Frame>>;

/// Recipes, shared parts (named with a leading "_") and hidden files make no output of their own.
bool isIngredient(const Path& relative) {
    // Any part of the path counts, so a file inside a folder such as "_shared" is skipped too.
    return *relative.begin() == "recipes" || std::ranges::any_of(relative, [](const Path& part) {
        return part.native().starts_with('_') || part.native().starts_with('.');
    });
}

std::optional<Path> sheetFolderOf(const Path& relative) {
    // Climbs from the innermost folder: "A/A-sheet/icons/x.svg" belongs to "A/A-sheet".
    for (Path folder = relative.parent_path(); !folder.empty(); folder = folder.parent_path()) {
        if (folder.native().ends_with("-sheet")) return folder;
    }
    return std::nullopt;
}

Job looseFileJob(const Path& file, Path target) {
    if (file.extension() != ".svg") return copyJob(file, target);
    // "logo.base.svg" becomes "logo.base" and then "logo", and is drawn at the base resolution
    // only.
    target.replace_extension();
    if (target.extension() != ".base") return pictureJob(Drawing::load(file), target, Resolutions::All);
    return pictureJob(Drawing::load(file), target.replace_extension(), Resolutions::BaseOnly);
}

void append(Jobs& jobs, Jobs more) {
    std::ranges::move(more, std::back_inserter(jobs));
}

}  // namespace

Path Folders::targetOf(const Path& source) const {
    const Path relative = source.lexically_relative(assets);
    // "root/a.txt" goes to resources/a.txt, while "General/a.txt" goes to
    // resources/assets/General/a.txt.
    if (*relative.begin() == "root") return resources / relative.lexically_relative("root");
    return resources / "assets" / relative;
}

Jobs planJobs(const Folders& folders) {
    if (!is_directory(folders.assets)) throw SourceError(folders.assets, "is not a folder");
    Jobs jobs;
    Sheets sheets;
    for (const Path& file : filesBelow(folders.assets)) {
        const Path relative = file.lexically_relative(folders.assets);
        if (isIngredient(relative)) continue;
        if (const auto folder = sheetFolderOf(relative)) {
            if (file.extension() != ".svg") throw SourceError(file, "a sheet holds only SVG drawings");
            // The name is the bare stem, so files with equal stems in different subfolders of a
            // sheet clash when it is baked.
            sheets[folders.assets / *folder].push_back({file.stem(), Drawing::load(file)});
        } else {
            jobs.push_back(looseFileJob(file, folders.targetOf(file)));
        }
    }

    // Each recipe adds frames to `sheets` or jobs to `jobs`.
    append(jobs, fontJobs(folders.recipes() / "font/font.json", folders.resources));
    append(jobs, soundJobs(folders.recipes() / "sounds", folders.resources / "assets/Sounds"));
    if (const Path looks = folders.recipes() / "guests/looks.json"; exists(looks)) {
        // Joins any drawings already found in that folder, or starts the sheet if there are none.
        std::ranges::move(guestFrames(looks), std::back_inserter(sheets[folders.assets / "Guests/Guests-sheet"]));
    }

    for (auto& [folder, frames] : sheets) {
        // Sheets share one gallery folder, so two sheet folders with the same last name would
        // claim the same contact sheet, which runJobs rejects.
        const Path contactSheet = folders.gallery / (folder.filename() += ".png");
        jobs.push_back(sheetJob({folder, std::move(frames)}, folders.targetOf(folder), contactSheet));
    }
    return jobs;
}

}  // namespace bake
