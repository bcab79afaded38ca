/// One piece of the bake, and the runner that redoes only the pieces whose sources changed.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "bake/Files.hpp"

namespace bake {

struct Job {
    /// The source that errors are reported against.
    Path source;
    /// The job runs again when the content of one of these files changes...
    std::vector<Path> inputs;
    /// ...or when this text does.
    std::string recipe;
    /// Every file that `run` writes, at least one. Their folders exist when it starts.
    std::vector<Path> outputs;
    /// Runs on any thread, beside other jobs.
    std::function<void()> run;
};

using Jobs = std::vector<Job>;

struct RunOptions {
    /// Remembers what each output was made from. It lies in a folder above all the outputs.
    Path ledger;
    /// Anything that makes all earlier outputs stale when it changes.
    std::string toolVersion;
    unsigned threads = 1;
};

/// Runs the stale jobs, removes the outputs that no job makes any more, and tells how many jobs ran.
/// If some fail, the others are still done and remembered before the failures are thrown together.
std::size_t runJobs(const Jobs& jobs, const RunOptions& options);

/// A job that copies a file as it is.
Job copyJob(const Path& source, const Path& target);

}  // namespace bake
