/// Bakes the bitmap font and copies the system fonts, as recipes/font/font.json says.
#pragma once

#include "bake/Job.hpp"

namespace bake {

/// No jobs if there is no such recipe.
Jobs fontJobs(const Path& recipeFile, const Path& resources);

}  // namespace bake
