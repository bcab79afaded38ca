// Reading JSON with the depth guard against reading it with the library alone.
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Comparison.hpp"
#include "engine/core/Json.hpp"
#include "engine/core/Time.hpp"

namespace bench {
namespace {

/// One object of members `"k0":0, "k1":1, ...`, as a hostile save or reply would send, of about `bytes`.
std::string flatObject(std::size_t bytes) {
    std::string text = "{";
    for (int member = 0; text.size() < bytes; ++member) {
        if (member > 0) text += ',';
        text += fmt::format(R"("k{}":{})", member, member);
    }
    return text += '}';
}

template <typename Parse>
double millisecondsOf(const Parse& parse) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(parse());
    return engine::Milliseconds(std::chrono::steady_clock::now() - start).count();
}

void parsedAgainstTheLibrary(benchmark::State& state, std::size_t bytes) {
    const std::string text = flatObject(bytes);
    std::vector<double> ratios;
    std::vector<double> ours;
    while (state.KeepRunning()) {
        ours.push_back(millisecondsOf([&] { return engine::parseJson(text).has_value(); }));
        const double library = millisecondsOf([&] { return !engine::Json::parse(text).is_discarded(); });
        ratios.push_back(ours.back() / library);
    }
    std::ranges::sort(ratios);
    std::ranges::sort(ours);
    state.counters["ms"] = ours.at(ours.size() / 2);
    report(state, "ratio", ratios.at(ratios.size() / 2), 1.2);
}

void flatObjectOf1Mb(benchmark::State& state) {
    parsedAgainstTheLibrary(state, 1 << 20);
}
BENCHMARK(flatObjectOf1Mb)->Iterations(21)->Unit(benchmark::kMillisecond);

/// As large as the HTTP client lets a reply be.
void flatReplyOf8Mb(benchmark::State& state) {
    parsedAgainstTheLibrary(state, 8 << 20);
}
BENCHMARK(flatReplyOf8Mb)->Iterations(7)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
