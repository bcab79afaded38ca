// Reading JSON with the depth guard against reading it with the library alone, and the steps of a game whose addresses
// answer with as much JSON as a reply may hold.
#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Comparison.hpp"
#include "drive/StepStats.hpp"
#include "engine/core/Json.hpp"
#include "engine/core/Time.hpp"
#include "engine/net/HttpClient.hpp"
#include "game/StartUp/Fiestora.hpp"
#include "support/LoopbackServer.hpp"
#include "support/Playthrough.hpp"

namespace bench {
namespace {

/// One object of members `"k0":0, "k1":1, ...`, as a hostile save or reply would send, of about `bytes`; `head` opens
/// it.
std::string flatObject(std::size_t bytes, const std::string& head = "") {
    std::string text = "{" + head;
    for (int member = 0; text.size() < bytes; ++member) {
        if (member > 0 || !head.empty()) text += ',';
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

/// The launch asks the ads and analytics addresses at once, and its loading screen stays for five seconds: replies this
/// late come two seconds into play.
constexpr auto kReplyDelay = std::chrono::seconds(7);

/// Plays for `steps` in real time after the game's screen has come, while the ads and analytics addresses answer with
/// records that the game uses, padded to `bytes`. Gives the times of the steps of play; the one that builds the screen
/// is the launch's.
drive::StepStats playWithReplies(int steps, std::size_t bytes, bool& replied) {
    support::LoopbackServer server;
    const auto later = [](std::string body) {
        return [body = std::move(body)](const support::ServedRequest&) {
            std::this_thread::sleep_for(kReplyDelay);
            return support::ServedReply{.body = body};
        };
    };
    server.replyWith("/ads", later(flatObject(bytes, R"("configs":{"interstitial":{"showAfterCalls":12}})")));
    server.replyWith("/analytics", later(flatObject(bytes, R"("sampleRate":100)")));
    support::Playthrough party({.pixels = {640, 1136},
                                .settings = {{"ads", {{"urlAndroid", server.url("/ads")}}},
                                             {"analytics", {{"url", server.url("/analytics")}}}}});
    drive::StepStats times;
    // In real time, so that the replies arrive and are read while the steps go on.
    auto nextStep = std::chrono::steady_clock::now();
    bool playing = false;
    for (int step = 0; step < steps;) {
        const auto start = std::chrono::steady_clock::now();
        party->step();
        if (playing) {
            times.add(std::chrono::steady_clock::now() - start);
            ++step;
        }
        playing = party.game().screen() != nullptr;
        nextStep += std::chrono::microseconds(1'000'000 / engine::kStepsPerSecond);
        std::this_thread::sleep_until(nextStep);
    }
    replied = server.requests().size() == 2 && party->runtime().http().idle();
    return times;
}

/// The ads and analytics addresses answer with the longest reply that the HTTP client takes: reading them must hold up
/// no step. The same game with short replies shows what the game's own answer to them costs.
void longRepliesDuringPlay(benchmark::State& state) {
    constexpr int steps = 10 * engine::kStepsPerSecond;
    bool replied = false;
    drive::StepStats times;
    while (state.KeepRunning())
        times = playWithReplies(steps, engine::HttpRequest::kDefaultSizeLimit - 64, replied);
    bool shortReplied = false;
    const drive::StepStats shortReplies = playWithReplies(steps, 0, shortReplied);
    if (!replied || !shortReplied) state.SkipWithError("not both replies read");
    state.counters["p99Ms"] = times.percentile(0.99).count();
    state.counters["longestWithShortRepliesMs"] = shortReplies.percentile(1).count();
    report(state, "longestStepMs", times.percentile(1).count(), 16);
}
BENCHMARK(longRepliesDuringPlay)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
