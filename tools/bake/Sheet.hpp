/// Jobs that turn drawings into pictures at every resolution: packed on a sheet, or loose.
#pragma once

#include <string>
#include <vector>

#include "bake/Drawing.hpp"
#include "bake/Job.hpp"

namespace bake {

struct Frame {
    std::string name;
    Drawing drawing;
};

struct Sheet {
    /// The folder of its sources, such as assets/General/General-sheet.
    Path source;
    std::vector<Frame> frames;
};

/// Writes `stem`.png, `stem`-ipad.png, `stem`-ipadhd.png, the descriptor `stem`.json and a captioned contact sheet.
Job sheetJob(Sheet sheet, const Path& stem, const Path& contactSheet);

enum class Resolutions { All, BaseOnly };

/// Writes `stem`.png and, unless told not to, its larger twins.
Job pictureJob(Drawing drawing, const Path& stem, Resolutions resolutions);

}  // namespace bake
