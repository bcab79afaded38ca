// fiestora-bake ASSETS BUILD: makes BUILD/resources and the contact sheets in BUILD/gallery from the sources in ASSETS.
#include <cstdlib>
#include <exception>
#include <iostream>
#include <thread>

#include "bake/Plan.hpp"

// Plans the jobs from the two folders and runs them, and any exception on the way ends as a
// message on stderr and a failure code.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: fiestora-bake ASSETS_FOLDER BUILD_FOLDER\n";
        return EXIT_FAILURE;
    }
    try {
        // Comes first, because `canonical` fails on a path that does not exist.
        std::filesystem::create_directories(argv[2]);
        const bake::Path build = std::filesystem::canonical(argv[2]);
        const bake::Jobs jobs = bake::planJobs({.assets = std::filesystem::canonical(argv[1]),
                                                .resources = build / "resources",
                                                .gallery = build / "gallery"});
        // Hashes the running executable itself, so a rebuilt baker with different content makes
        // all earlier outputs stale.
        const auto program = std::hash<std::string>()(bake::readFile("/proc/self/exe"));
        const std::size_t done = bake::runJobs(jobs, {.ledger = build / "bake-ledger.txt",
                                                      .toolVersion = std::to_string(program),
                                                      .threads = std::thread::hardware_concurrency()});
        // Stays silent when everything was fresh.
        if (done > 0) std::cout << "Baked " << done << " of " << jobs.size() << " resources\n";
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
