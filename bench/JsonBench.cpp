// Reading JSON with the depth guard against reading it with the library alone, and the steps of a game whose addresses
// answer with as much JSON as a reply may hold.
#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Comparison.hpp"
#include "Stopwatch.hpp"
#include "drive/StepStats.hpp"
#include "engine/core/Json.hpp"
#include "engine/core/Time.hpp"
#include "engine/net/HttpClient.hpp"
#include "game/StartUp/Fiestora.hpp"
#include "support/LoopbackServer.hpp"
#include "support/Playthrough.hpp"

namespace bench {
namespace {

/// Elements of a list or members of a record, `element(0),element(1),...`, of about `bytes`.
template <typename Element>
std::string repeated(std::size_t bytes, const Element& element) {
    std::string text;
    for (int index = 0; text.size() < bytes; ++index) {
        if (index > 0) text += ',';
        text += element(index);
    }
    return text;
}

/// Members `"k0":0,"k1":1,...`, as a hostile save or reply would send.
std::string members(std::size_t bytes) {
    return repeated(bytes, [](int index) { return fmt::format(R"("k{}":{})", index, index); });
}

std::string zeros(std::size_t bytes) {
    return repeated(bytes, [](int /*index*/) { return std::string("0"); });
}

/// One object of `head`, then `members` to make it about `bytes`.
std::string flatObject(std::size_t bytes, const std::string& head = "") {
    const std::string padding = members(bytes);
    return "{" + head + (head.empty() || padding.empty() ? "" : ",") + padding + "}";
}

template <typename Parse>
double millisecondsOf(const Parse& parse) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(parse());
    return engine::Milliseconds(std::chrono::steady_clock::now() - start).count();
}

/// Ours and the library alone in turns, so that the machine's changes of pace fall on both alike. On a machine shared
/// with other builds one parse strays from the next by up to a sixth: the benchmarks take enough turns for the noise to
/// settle well inside the limit's room.
void parsedAgainstTheLibrary(benchmark::State& state, std::size_t bytes) {
    const std::string text = flatObject(bytes);
    std::vector<double> ours;
    Turns turns([&](bool library) {
        if (library) return millisecondsOf([&] { return !engine::Json::parse(text).is_discarded(); });
        ours.push_back(millisecondsOf([&] { return engine::parseJson(text).has_value(); }));
        return ours.back();
    });
    while (state.KeepRunning())
        turns.take();
    std::ranges::sort(ours);
    state.counters["ms"] = ours.at(ours.size() / 2);
    reportRatios(state, "ratio", turns.ratios(), 1.2);
}

void flatObjectOf1Mb(benchmark::State& state) {
    parsedAgainstTheLibrary(state, 1 << 20);
}
BENCHMARK(flatObjectOf1Mb)->Iterations(41)->Unit(benchmark::kMillisecond);

/// As large as the HTTP client lets a reply be.
void flatReplyOf8Mb(benchmark::State& state) {
    parsedAgainstTheLibrary(state, 8 << 20);
}
BENCHMARK(flatReplyOf8Mb)->Iterations(31)->Unit(benchmark::kMillisecond);

/// The launch asks the ads and analytics addresses at once, and its loading screen stays for five seconds: replies this
/// late come two seconds into play.
constexpr auto kReplyDelay = std::chrono::seconds(7);

/// What the ads and the analytics addresses answer with.
struct Replies {
    std::string ads;
    std::string analytics;
};

/// Each shape of reply that may come, of about `bytes`; 0 gives short replies of records that the game uses.
Replies repliesOf(std::string_view shape, std::size_t bytes) {
    if (shape == "object") {
        return {flatObject(bytes, R"("configs":{"interstitial":{"showAfterCalls":12}})"),
                flatObject(bytes, R"("sampleRate":100)")};
    }
    if (shape == "array") return {"[" + zeros(bytes) + "]", "[" + zeros(bytes) + "]"};
    if (shape == "string") return {'"' + std::string(bytes, 'x') + '"', '"' + std::string(bytes, 'x') + '"'};
    if (shape == "number") return {"0." + std::string(bytes, '0') + "1", "0." + std::string(bytes, '0') + "1"};
    if (shape == "screens") {
        // Every screen is used: cached at the start, one after the other, by a network that the game can load.
        const std::string screens = repeated(bytes - 256, [](int index) { return fmt::format(R"("{}":{{}})", index); });
        return {R"({"networks":[{"name":"dummyInterstitial","enabled":true,"type":["interstitial"],"weight":1}],)"
                R"("types":{"interstitials":{)" +
                    screens + "}}}",
                R"({"sampleRate":100})"};
    }
    // The members that the game reads hold the bulk, with room for what surrounds them.
    const std::size_t fifth = (bytes - 256) / 5;
    const std::size_t third = (bytes - 256) / 3;
    const std::string types = repeated(fifth, [](int /*index*/) { return std::string(R"("x")"); });
    const std::string entries =
        repeated(fifth, [](int index) { return fmt::format(R"({{"name":"n{}","type":["banner"]}})", index); });
    return {fmt::format(R"({{"configs":{{"interstitial":{{"showAfterCalls":12,{}}}}},)"
                        R"("networks":[{{"name":"adx","enabled":true,"type":["interstitial",{}],)"
                        R"("networkParams":{{"interstitialId":"id",{}}}}},{}],)"
                        R"("types":{{"interstitials":{{"defaultScreen":{{"networks":["adx",{}]}}}}}}}})",
                        members(fifth), types, members(fifth), entries, zeros(fifth)),
            fmt::format(R"({{"sampleRate":[{}],"nativeSampleRate":{{"android":50,{}}},"velSampleRate":[{}]}})",
                        zeros(third), members(third), zeros(third))};
}

/// Past this much play the replies are taken to be stuck: a slow reader has them read long before.
constexpr auto kLongestWaitForReplies = std::chrono::seconds(30);  // as the messages say

/// The steps of play, without the time that the machine kept them waiting for a core, and when both replies had been
/// read.
struct PlayWithReplies {
    drive::StepStats times;
    /// From the first step of play; nothing when they were not read within `kLongestWaitForReplies`.
    std::optional<engine::Milliseconds> repliesRead;
};

/// Plays in real time after the game's screen has come, for `steps` and then until the ads and analytics addresses'
/// `replies` have been read. The step that builds the screen is the launch's, and is left out.
PlayWithReplies playWithReplies(int steps, const Replies& replies) {
    support::LoopbackServer server;
    const auto later = [](std::string body) {
        return [body = std::move(body)](const support::ServedRequest&) {
            std::this_thread::sleep_for(kReplyDelay);
            return support::ServedReply{.body = body};
        };
    };
    server.replyWith("/ads", later(replies.ads));
    server.replyWith("/analytics", later(replies.analytics));
    support::Playthrough party({.pixels = {640, 1136},
                                .settings = {{"ads", {{"urlAndroid", server.url("/ads")}}},
                                             {"analytics", {{"url", server.url("/analytics")}}}},
                                .awaitsWorkEachStep = false});
    PlayWithReplies play;
    const auto read = [&] { return server.requests().size() == 2 && party->runtime().http().idle(); };
    // In real time, so that the replies arrive and are read while the steps go on.
    auto nextStep = std::chrono::steady_clock::now();
    std::optional<std::chrono::steady_clock::time_point> playStart;
    for (int step = 0; step < steps || !play.repliesRead;) {
        const Stopwatch watch;
        if (playStart && std::chrono::steady_clock::now() - *playStart > kLongestWaitForReplies) break;
        party->step();
        if (playStart) {
            const auto end = std::chrono::steady_clock::now();
            play.times.add(watch.working());
            ++step;
            if (!play.repliesRead && read()) play.repliesRead = end - *playStart;
        } else if (party.game().screen() != nullptr) {
            playStart = std::chrono::steady_clock::now();
        }
        nextStep += std::chrono::microseconds(1'000'000 / engine::kStepsPerSecond);
        std::this_thread::sleep_until(nextStep);
    }
    return play;
}

/// The ads and analytics addresses answer with replies of one shape, as long as the HTTP client takes: reading them
/// must hold up no step by more than a few milliseconds. The same game with short replies shows what a step of play
/// takes: what 99 of 100 of its steps stay within, which no lone spike moves.
void longRepliesDuringPlay(benchmark::State& state, std::string_view shape) {
    constexpr int steps = 10 * engine::kStepsPerSecond;
    PlayWithReplies play;
    while (state.KeepRunning())
        play = playWithReplies(steps, repliesOf(shape, engine::HttpRequest::kDefaultSizeLimit - 64));
    const PlayWithReplies shortReplies = playWithReplies(steps, repliesOf("object", 0));
    if (!play.repliesRead || !shortReplies.repliesRead) {
        state.SkipWithError(play.repliesRead ? "the short replies were not read within 30 s of play: they are stuck"
                                             : "the long replies were not read within 30 s of play: they are stuck");
        return;
    }
    const double longest = play.times.percentile(1).count();
    const double withShortReplies = shortReplies.times.percentile(0.99).count();
    state.counters["p99Ms"] = play.times.percentile(0.99).count();
    state.counters["longestStepMs"] = longest;
    state.counters["p99WithShortRepliesMs"] = withShortReplies;
    state.counters["longestWithShortRepliesMs"] = shortReplies.times.percentile(1).count();
    state.counters["repliesReadAfterMs"] = play.repliesRead->count();
    report(state, "longerThanWithShortRepliesMs", longest - withShortReplies, 4);
}
BENCHMARK_CAPTURE(longRepliesDuringPlay, object, "object")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(longRepliesDuringPlay, array, "array")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(longRepliesDuringPlay, string, "string")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(longRepliesDuringPlay, number, "number")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(longRepliesDuringPlay, usedKeys, "usedKeys")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(longRepliesDuringPlay, screens, "screens")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
