// Runs the benchmarks that the options select, and ends with the verdict on their limits: it exits with 1 when one is
// not held, or a benchmark failed, and with 2 when the options select none.
#include <iostream>

#include "Limits.hpp"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::LimitsReporter reporter;
    const std::size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (ran == 0) {
        std::cerr << "No benchmark matches the filter: --benchmark_list_tests lists them all." << std::endl;
        return 2;
    }
    std::cout << reporter.verdict() << std::endl;
    return reporter.held() ? 0 : 1;
}
