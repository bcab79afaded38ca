/*
 * Decides which jobs are stale, runs those on several threads and records the result in a ledger
 * file. Each output is planned with a digest of its job's recipe, its inputs' content and the tool
 * version, and counts as fresh while the ledger holds the same digest and the file exists. The
 * ledger is written twice: before the run with stale outputs marked unfinished, and afterwards
 * with the digests of the jobs that succeeded.
 */
#include "bake/Job.hpp"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <map>
#include <thread>

namespace bake {

namespace {

namespace fs = std::filesystem;

/// From a file to a digest: of its content for inputs, of its job for outputs.
using Digests = std::map<Path, std::size_t>;

/// Marks an output whose job has not finished.
constexpr std::size_t kUnfinished = 0;

Digests readLedger(const Path& file) {
    Digests ledger;
    std::ifstream stream(file);
    std::size_t digest = 0;
    // Streaming a path quotes it, so names with spaces survive the round trip. A missing ledger
    // reads as empty, which makes each job stale.
    for (Path output; stream >> digest >> output;) {
        ledger[file.parent_path() / output] = digest;
    }
    return ledger;
}

void writeLedger(const Path& file, const Digests& ledger) {
    std::ofstream stream(file);
    for (const auto& [output, digest] : ledger) {
        // Paths are stored relative to the ledger's folder, and readLedger joins them to it again.
        stream << digest << ' ' << output.lexically_relative(file.parent_path()) << '\n';
    }
    if (!stream.flush()) throw SourceError(file, "cannot be written");
}

std::size_t digestOf(const Job& job, const std::string& toolVersion, Digests& inputs) {
    const std::hash<std::string> hash;
    std::string all = toolVersion + job.recipe;
    for (const Path& input : job.inputs) {
        // `inputs` is shared by all jobs of one plan, so a file that several of them use is read
        // and hashed once.
        if (!inputs.contains(input)) inputs[input] = hash(readFile(input));
        all += ' ' + std::to_string(inputs[input]);
    }
    return hash(all);
}

/// What the ledger will hold once every job has succeeded.
Digests plannedLedger(const Jobs& jobs, const std::string& toolVersion) {
    Digests inputs;
    Digests planned;
    for (const Job& job : jobs) {
        const std::size_t digest = digestOf(job, toolVersion, inputs);
        for (const Path& output : job.outputs) {
            if (!planned.emplace(output, digest).second) {
                throw SourceError(job.source, "another source also makes " + output.string());
            }
        }
    }
    return planned;
}

// Turns exceptions into text, because one that escaped from a worker thread would end the program.
std::string failureOf(const Job& job) {
    try {
        job.run();
        return {};
    } catch (const SourceError& error) {
        return error.what();
    } catch (const std::exception& error) {
        return SourceError(job.source, error.what()).what();
    }
}

/// Gives each job's error message, which is empty if it succeeded.
std::vector<std::string> runInParallel(const std::vector<const Job*>& jobs, unsigned threads) {
    std::vector<std::string> failures(jobs.size());
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        // The atomic counter hands each index to one worker, so the workers write to different
        // elements of `failures` and need no lock.
        for (std::size_t index = next++; index < jobs.size(); index = next++) {
            failures[index] = failureOf(*jobs[index]);
        }
    };
    std::vector<std::jthread> workers;
    while (workers.size() < std::max(threads, 1U)) {
        workers.emplace_back(work);
    }
    // Destroying the jthreads joins them, so `failures` is complete before it is returned.
    workers.clear();
    return failures;
}

}  // namespace

std::size_t runJobs(const Jobs& jobs, const RunOptions& options) {
    const Digests planned = plannedLedger(jobs, options.toolVersion);
    Digests ledger = readLedger(options.ledger);
    std::erase_if(ledger, [&](const auto& entry) {
        const bool orphan = !planned.contains(entry.first);
        if (orphan) fs::remove(entry.first);
        return orphan;
    });

    // An output new to the ledger gets 0 here, which does not match its planned digest, so its job
    // runs.
    const auto isFresh = [&](const Path& output) { return ledger[output] == planned.at(output) && fs::exists(output); };
    std::vector<const Job*> stale;
    for (const Job& job : jobs) {
        if (std::ranges::all_of(job.outputs, isFresh)) continue;
        stale.push_back(&job);
        for (const Path& output : job.outputs) {
            fs::create_directories(output.parent_path());
            ledger[output] = kUnfinished;
        }
    }
    // An interrupted bake must not leave half-written files that count as fresh.
    writeLedger(options.ledger, ledger);

    const std::vector<std::string> failures = runInParallel(stale, options.threads);
    std::string report;
    for (std::size_t index = 0; index < stale.size(); ++index) {
        if (!failures[index].empty()) {
            report += (report.empty() ? "" : "\n") + failures[index];
            continue;
        }
        // Only successful jobs get here. The outputs of a failed job stay marked as unfinished and
        // are made again next time.
        for (const Path& output : stale[index]->outputs) {
            ledger[output] = planned.at(output);
        }
    }
    writeLedger(options.ledger, ledger);
    if (!report.empty()) throw std::runtime_error(report);
    return stale.size();
}

Job copyJob(const Path& source, const Path& target) {
    return {.source = source, .inputs = {source}, .outputs = {target}, .run = [source, target] {
                writeFile(target, readFile(source));
            }};
}

}  // namespace bake
