// Runs the benchmarks that the options select, and ends with the verdict on their limits: it exits with 1 when one is
// not held, or a benchmark failed, with 2 when the options select none, and with 3 when limits were missed only where
// the machine was too busy to judge them.
#include <iostream>
#include <streambuf>
#include <string>

#include "Limits.hpp"

namespace {

/// Passes on what is written to it a line at a time, but for the lines that begin with `dropped`.
class LinesWithout final : public std::streambuf {
public:
    LinesWithout(std::ostream& target, std::string dropped) : target_(target), dropped_(std::move(dropped)) {}
    ~LinesWithout() override { forward(); }
    LinesWithout(const LinesWithout&) = delete;
    LinesWithout& operator=(const LinesWithout&) = delete;

protected:
    int_type overflow(int_type character) override {
        if (traits_type::eq_int_type(character, traits_type::eof())) return traits_type::not_eof(character);
        line_ += traits_type::to_char_type(character);
        if (line_.back() == '\n') forward();
        return character;
    }
    int sync() override {
        target_.flush();
        return 0;
    }

private:
    void forward() {
        if (!line_.starts_with(dropped_)) target_ << line_;
        line_.clear();
    }

    std::ostream& target_;
    std::string dropped_;
    std::string line_;
};

int exitCodeOf(bench::Verdict verdict) {
    switch (verdict) {
        case bench::Verdict::Held: return 0;
        case bench::Verdict::NotHeld: return 1;
        case bench::Verdict::TooBusy: return 3;
    }
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::LimitsReporter reporter;
    // Before it runs anything, the library warns of each benchmark with over a hundred cases; the sound's have that
    // many by design.
    LinesWithout errors(std::cerr, "The number of inputs is very large.");
    std::ostream errorStream(&errors);
    reporter.SetErrorStream(&errorStream);
    const std::size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    errorStream.flush();
    if (ran == 0) {
        std::cerr << "No benchmark matches the filter: --benchmark_list_tests lists them all." << std::endl;
        return 2;
    }
    std::cout << reporter.verdict() << std::endl;
    return exitCodeOf(reporter.outcome());
}
