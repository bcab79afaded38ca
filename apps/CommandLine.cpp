/*
 * Turns an argument list into one filled Options, hands it to the caller's body and gives an exit
 * code for whatever comes of it. The option callbacks write straight into that object while CLI11
 * parses, so it has to exist before they are registered and live until the parse is over. The
 * driver's own options build on the shared ones. What the arguments leave open, such as the
 * resource folder, the save folder and the game's seed, is settled between the parse and the body.
 */
#include "CommandLine.hpp"

#include <algorithm>
#include <charconv>
#include <csignal>
#include <random>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "game/DisplayConfig.hpp"
#include "host/HeadlessHost.hpp"

namespace apps {
namespace {

namespace fs = std::filesystem;

constexpr int kFailure = 1;
constexpr int kWrongUsage = 2;

constexpr int kShortestSide = 64;
constexpr int kLongestSide = 8192;
// 1e11 seconds are some 3169 years, so the latest clock accepted lies in the year 5138. A time
// given in milliseconds, such as 1.78e12, is refused.
constexpr double kLatestEpochSeconds = 1e11;

// The text has to be a whole number to its last character: in "640px" from_chars stops at the p,
// so `end` falls short of the text. Empty text, a leading plus or space, and a number too large
// for an int give nothing either.
std::optional<double> parseSide(std::string_view text) {
    int side = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), side);
    if (error != std::errc() || end != text.end() || side < kShortestSide || side > kLongestSide) return std::nullopt;
    return side;
}

engine::Size parseSize(std::string_view text) {
    // Splits at the first x: "640x960" gives 640 and 960, while "640x960x2" leaves "960x2" for the
    // height, which parseSide refuses.
    if (const auto cross = text.find('x'); cross != std::string_view::npos) {
        const auto width = parseSide(text.substr(0, cross));
        const auto height = parseSide(text.substr(cross + 1));
        if (width && height) return {*width, *height};
    }
    throw CLI::ValidationError("--size", fmt::format("\"{}\" is not WIDTHxHEIGHT with sides from {} to {}", text,
                                                     kShortestSide, kLongestSide));
}

void addSharedOptions(CLI::App& app, host::HostOptions& host) {
    using Text = const std::string&;
    app.set_version_flag("--version", "Fiestora " FIESTORA_VERSION);
    app.add_option_function<std::string>(
           "--data", [&host](Text folder) { host.data = folder; }, "The folder of the saves")
        ->type_name("DIR")
        ->check([](Text folder) { return folder.empty() ? "names no folder" : ""; });
    // CLI11 runs the check before the callback, so a name other than "phone" can only be
    // "simulator" there.
    app.add_option_function<std::string>(
           "--profile",
           [&host](Text name) { host.profile = name == "phone" ? host::Profile::Phone : host::Profile::Simulator; },
           "The device to act as (default: phone)")
        ->check(CLI::IsMember({"phone", "simulator"}));
    app.add_option_function<std::string>(
           "--size", [&host](Text size) { host.pixels = parseSize(size); }, "The screen in pixels (default: 640x960)")
        ->type_name("WxH");
    app.add_option_function<std::string>(
           "--config", [&host](Text file) { host.config = file; }, "JSON that overlays the build's settings")
        ->type_name("FILE");
}

void addDriverOptions(CLI::App& app, Options& options) {
    // get_option throws for an unknown name, so addSharedOptions has to come first.
    app.get_option("--data")->required();
    app.add_option("--seed", options.host.seed, "Starts the random numbers (default: 1)")->type_name("N");
    app.add_option_function<double>(
           "--now",
           [&options](double seconds) {
               // A NaN compares false with both bounds and is thus refused as well.
               const bool plausible = seconds >= 0 && seconds <= kLatestEpochSeconds;
               if (!plausible) throw CLI::ValidationError("--now", "not a number of seconds since 1970");
               options.now = engine::Seconds(seconds);
           },
           "The wall clock at the start (default: where the last run in this folder left it, and no earlier than noon "
           "on 1 June 2026, UTC)")
        ->type_name("EPOCH_SECONDS");
    app.add_option_function<std::string>(
           "--resources", [&options](const std::string& folder) { options.host.resources.emplace_back(folder); },
           "A folder that is searched before the baked resources")
        ->type_name("DIR");
}

fs::path bakedResources() {
    // Goes by the running binary, not the working folder: /opt/party/bin/fiestora finds
    // /opt/party/resources. An unreadable link throws, which ends in kFailure.
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "resources";
}

int fail(std::string_view program, std::string message, int code) {
    std::ranges::replace(message, '\n', ' ');
    fmt::print(stderr, "{}: {}\n", program, message);
    return code;
}

}  // namespace

int run(Program program, int argc, char** argv, const std::function<void(const Options&)>& body) {
    const bool isDriver = program == Program::Driver;
    const std::string name = isDriver ? "fiestora-drive" : "fiestora";
    CLI::App app(isDriver ? "Plays Fiestora without a display, by commands on standard input (see docs/driver.md)."
                          : "Fiestora: tap to the beat and throw a party that never stops growing.",
                 name);
    // A reader that has gone must not end the game before it has saved.
    std::signal(SIGPIPE, SIG_IGN);

    try {
        Options options{.host = {.title = "Fiestora", .display = game::displayConfig}};
        addSharedOptions(app, options.host);
        if (isDriver) addDriverOptions(app, options);
        app.parse(argc, argv);

        // Added after the parse, so that a folder from --resources stands ahead of it.
        options.host.resources.push_back(bakedResources());
        if (options.host.data.empty()) options.host.data = host::DataDirectory::defaultFor("fiestora");
        if (!isDriver) options.host.seed = std::random_device()();
        body(options);
        return 0;
    } catch (const CLI::Success& request) {
        // --help and --version arrive here. Success derives from ParseError, so its handler has to
        // come first, or both would end as wrong usage.
        return app.exit(request);
    } catch (const CLI::ParseError& error) {
        return fail(name, fmt::format("{} (see --help)", error.what()), kWrongUsage);
    } catch (const std::exception& error) {
        return fail(name, error.what(), kFailure);
    }
}

}  // namespace apps
