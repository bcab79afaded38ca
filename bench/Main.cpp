// Runs the benchmarks that the options select, and ends with the verdict on their limits: it exits with 1 when one is
// not held, or a benchmark failed, with 2 when the options select none, and with 3 when limits were missed only where
// the bench's waits for a core account for the misses.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <span>
#include <streambuf>
#include <string>

#include <fmt/format.h>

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

/// The value of an option of the benchmark library, given as `--name=value` or in the environment as `NAME`, as the
/// library reads it; it reads the options away.
std::string optionOf(std::span<char*> arguments, std::string_view name) {
    std::string value;
    std::string variable(name);
    std::ranges::transform(variable, variable.begin(),
                           [](unsigned char letter) { return static_cast<char>(std::toupper(letter)); });
    if (const char* set = std::getenv(variable.c_str())) value = set;
    const std::string prefix = fmt::format("--{}=", name);
    for (const char* argument : arguments.subspan(1)) {
        if (std::string_view(argument).starts_with(prefix)) value = std::string_view(argument).substr(prefix.size());
    }
    return value;
}

/// The reporter of the file that `--benchmark_out` names, in its format, with each benchmark's waits for a core; none
/// without a file, or in another format, which the library writes as it does.
std::unique_ptr<benchmark::BenchmarkReporter> fileReporter(std::span<char*> arguments,
                                                           const bench::LimitsReporter& limits) {
    if (optionOf(arguments, "benchmark_out").empty()) return nullptr;
    const std::string format = optionOf(arguments, "benchmark_out_format");
    std::unique_ptr<benchmark::BenchmarkReporter> inner;
    if (format.empty() || format == "json") inner = std::make_unique<benchmark::JSONReporter>();
    if (format == "console") inner = std::make_unique<benchmark::ConsoleReporter>(benchmark::ConsoleReporter::OO_None);
    if (!inner) return nullptr;
    return std::make_unique<bench::FileWithWaits>(std::move(inner), limits);
}

}  // namespace

int main(int argc, char** argv) {
    bench::LimitsReporter reporter;
    const std::unique_ptr<benchmark::BenchmarkReporter> file =
        fileReporter(std::span(argv, static_cast<std::size_t>(argc)), reporter);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Before it runs anything, the library warns of each benchmark with over a hundred cases; the sound's have that
    // many by design.
    LinesWithout errors(std::cerr, "The number of inputs is very large.");
    std::ostream errorStream(&errors);
    reporter.SetErrorStream(&errorStream);
    const std::size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter, file.get());
    benchmark::Shutdown();
    errorStream.flush();
    if (ran == 0) {
        std::cerr << "No benchmark matches the filter: --benchmark_list_tests lists them all." << std::endl;
        return 2;
    }
    const bench::Judgement judgement = reporter.judgement();
    std::cout << judgement.line << std::endl;
    return bench::exitCodeOf(judgement.verdict);
}
