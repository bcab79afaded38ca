#include "host/Host.hpp"

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>

#include <fmt/format.h>

#include "engine/RuntimeOptions.hpp"
#include "engine/core/Clock.hpp"
#include "engine/net/HttpClient.hpp"
#include "host/StandIns/DialogStandIn.hpp"
#include "host/StandIns/Journal.hpp"
#include "host/StandIns/StandIns.hpp"

namespace host {
namespace {

namespace fs = std::filesystem;
using engine::Json;

constexpr std::string_view kSettingsFile = "settings.json";

// The caller builds its message before it knows whether the read went well, so Problem::None needs
// an answer too.
std::string whyUnread(const engine::FileContents& contents) {
    using Problem = engine::FileContents::Problem;
    switch (contents.problem) {
        case Problem::None: break;
        case Problem::Missing: return std::generic_category().message(ENOENT);
        case Problem::NotAFile: return "not a regular file";
        case Problem::TooLarge: return fmt::format("larger than {} bytes", engine::kLargestReadFile);
        case Problem::Unreadable: return std::generic_category().message(contents.cause);
    }
    return "";
}

Json readSettingsFile(const fs::path& file) {
    const engine::FileContents contents = engine::readRegularFile(file);
    engine::require(contents.text.has_value(),
                    fmt::format("cannot read the settings file {}: {}", file.string(), whyUnread(contents)));
    const auto settings = engine::parseJson(*contents.text);
    engine::require(settings && settings->is_object(),
                    fmt::format("the settings file {} does not hold a JSON object", file.string()));
    return *settings;
}

fs::path findSettings(const std::vector<fs::path>& resources) {
    // With an error code these calls return false instead of throwing, so a folder that cannot be
    // examined ends in the messages below.
    std::error_code ignored;
    // Every folder must exist, even when an earlier one already holds the settings.
    for (const fs::path& folder : resources) {
        engine::require(fs::is_directory(folder, ignored),
                        fmt::format("the resources are missing: there is no folder {}", folder.string()));
    }
    // The first folder that has the file wins; those of later folders are not merged in.
    for (const fs::path& folder : resources) {
        if (fs::exists(folder / kSettingsFile, ignored)) return folder / kSettingsFile;
    }
    throw engine::Error(fmt::format("the resources are missing: they lack {}", kSettingsFile));
}

Json readSettings(const HostOptions& options) {
    Json settings = readSettingsFile(findSettings(options.resources));
    // A merge patch goes into nested objects, replaces arrays whole and removes a key whose new
    // value is null: {"a": {"x": 1, "y": 2}} patched with {"a": {"y": null}} leaves {"a": {"x":
    // 1}}.
    if (options.config) settings.merge_patch(readSettingsFile(*options.config));
    return settings;
}

engine::DeviceInfo describeDevice(Profile profile, engine::Size pixels) {
    if (profile == Profile::Simulator) {
        return {.platformName = "Linux",
                .platformVersion = "1.0",
                .model = "Simulator",
                .architecture = "x86_64",
                .simulator = true,
                .deviceId = "0000000000000002"};
    }
    constexpr double kDiagonalInches = 5;
    // The size in inches follows from the pixels and a fixed diagonal: 640x960 has a diagonal of
    // about 1154 pixels, so 231 dots per inch and a screen of about 2.77 by 4.16 inches.
    const double dotsPerInch = std::hypot(pixels.width, pixels.height) / kDiagonalInches;
    return {.platformName = "Android",
            .platformVersion = "13",
            .model = "Test Phone",
            .architecture = "arm64",
            .deviceId = "0000000000000001",
            .advertisingId = "00000000-0000-4000-8000-000000000001",
            .widthInInches = pixels.width / dotsPerInch,
            .heightInInches = pixels.height / dotsPerInch,
            .dotsPerInch = dotsPerInch};
}

/// The name by which the game asked for `file`, which is the same on every machine.
std::string resourceName(const fs::path& file, const std::vector<fs::path>& resources) {
    // With the folder "/res", "/res/sounds/a.wav" becomes "sounds/a.wav". A relative path that
    // starts with ".." lies outside the folder, so the next one is tried; a file outside them all
    // keeps only its last part.
    for (const fs::path& folder : resources) {
        const fs::path name = file.lexically_normal().lexically_relative(folder.lexically_normal());
        if (!name.empty() && *name.begin() != "..") return name;
    }
    return file.filename();
}

}  // namespace

Host::Host(const HostOptions& options, std::unique_ptr<engine::Clock> clock, Reach reach) : clock_(std::move(clock)) {
    Json settings = readSettings(options);
    // Holds the folder before the runtime is given it, so a second game fails here and not after
    // its engine has started.
    data_ = std::make_unique<DataDirectory>(options.data);
    if (reach == Reach::Desktop) {
        window_ = std::make_unique<Window>(Window::Kind::OnScreen, options.title, options.pixels);
    }

    // An empty std::function throws when called, so a host without one takes the default display.
    const engine::DisplayConfig display = options.display ? options.display(options.pixels) : engine::DisplayConfig{};
    runtime_ = std::make_unique<engine::Runtime>(
        *clock_, engine::RuntimeOptions{
                     .files = {options.resources, options.data,
                               options.fileCalls ? *options.fileCalls : engine::systemFileCalls()},
                     .display = {display, options.pixels},
                     .device = describeDevice(options.profile, options.pixels),
                     .settings = std::move(settings),
                     .audio = reach == Reach::Desktop ? engine::AudioOutput::Device : engine::AudioOutput::Memory,
                     .seed = options.seed});
    keepJournal(options.resources);

    dialogs_ = std::make_shared<DialogStandIn>(*runtime_, *journal_);
    runtime_->device().provide<engine::Dialogs>(dialogs_);
    provideStandIns({.runtime = *runtime_, .journal = *journal_, .dialogs = *dialogs_, .reach = reach});
}

// Defined here because the header only declares Journal and DialogStandIn, and a unique_ptr needs
// the whole type to delete it. Members go in reverse order: the runtime before the journal that
// its callbacks refer to, and the data directory's lock after both.
Host::~Host() = default;

Window& Host::window() {
    if (!window_) window_ = std::make_unique<Window>(Window::Kind::OffScreen, "", runtime_->display().pixelSize());
    return *window_;
}

// The result is the host's only draw list, so the next call overwrites it.
const engine::DrawList& Host::frameFor(engine::Size pixels) {
    const engine::Transform toTarget = contentToTarget(pixels);
    drawList_.begin(pixels, toTarget.apply(runtime_->display().visibleBounds()));
    runtime_->draw(drawList_, toTarget);
    return drawList_;
}

engine::Transform Host::contentToTarget(engine::Size pixels) const {
    const engine::Display& display = runtime_->display();
    const engine::Size screen = display.pixelSize();
    // The smaller ratio keeps the whole screen in view: a 640x960 screen in a target of 1280x960
    // gets scale 1 and starts at x = 320. The corner is floored to a whole pixel.
    const double scale = std::min(pixels.width / screen.width, pixels.height / screen.height);
    const engine::Point corner{std::floor((pixels.width - screen.width * scale) / 2),
                               std::floor((pixels.height - screen.height * scale) / 2)};
    // Read from the right: content becomes screen pixels first, and these are then scaled and
    // moved into the target.
    return engine::Transform::of(corner, 0, scale, scale) * display.contentToPixels();
}

void Host::keepJournal(const std::vector<fs::path>& resources) {
    journal_ = std::make_unique<Journal>(runtime_->loop());
    Journal& journal = *journal_;
    // Comes before the callbacks below are set, so that none of them can add an entry ahead of it.
    journal.maskSecretsIn(runtime_->settings());

    // The folders are copied, since the caller's options may be gone when a sound plays. The
    // journal is held by reference and must outlive the runtime's use of these callbacks.
    runtime_->mixer().onPlay([&journal, resources](const fs::path& file, int channel) {
        journal.add("sound", {{"file", resourceName(file, resources)}, {"channel", channel}});
    });
    runtime_->http().onRequest([&journal](const std::string& method, const std::string& url) {
        journal.add("http", {{"method", method}, {"url", url}});
    });
    const auto noteError = [&journal](const engine::UnhandledErrorEvent& error) {
        journal.add("unhandledError", {{"text", error.errorMessage}});
    };
    runtime_->loop().subscribe<engine::UnhandledErrorEvent>(noteError).release();
}

}  // namespace host
