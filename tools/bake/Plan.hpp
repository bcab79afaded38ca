/// Reads the assets folder and lists the jobs that make the resource directory from it.
#pragma once

#include "bake/Job.hpp"

namespace bake {

struct Folders {
    Path assets;
    Path resources;
    /// Where the contact sheets go.
    Path gallery;

    /// Inputs of the baker that are not copied.
    Path recipes() const { return assets / "recipes"; }
    /// Where a file or folder of the assets belongs in the resource directory.
    Path targetOf(const Path& source) const;
};

Jobs planJobs(const Folders& folders);

}  // namespace bake
