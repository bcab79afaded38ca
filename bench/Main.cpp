// Runs the benchmarks that the options select, and ends with the verdict on their limits: it exits with 1 when one is
// not held, or a benchmark failed.
#include <iostream>

#include "Limits.hpp"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::LimitsReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::cout << reporter.verdict() << std::endl;
    return reporter.held() ? 0 : 1;
}
