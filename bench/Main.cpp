// Runs the benchmarks that the options select, and ends with the verdict on their limits.
#include <iostream>

#include "Limits.hpp"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::LimitsReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::cout << reporter.verdict() << std::endl;
    return 0;
}
