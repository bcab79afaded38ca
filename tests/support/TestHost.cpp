/*
 * Sets up a headless host from a test's options, and finds and taps what its screen shows. The
 * options are first turned into host options, with any settings written to a file in the scratch
 * folder. From construction on, listeners gather the log lines and the unhandled errors, and the
 * destructor reports as test failures those errors that no test has taken. Finding and tapping
 * both start from the list of visible nodes, filtered by text or frame; a tap then goes to the
 * last match, as the list runs from back to front.
 */
#include "support/TestHost.hpp"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include "engine/core/Background.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/Files.hpp"
#include "game/DisplayConfig.hpp"

namespace support {

namespace {

/// The system's file calls, whose waits for a lock take no time, as on the virtual clock: they keep no state, so that
/// the hosts of one process share them.
class NoLockWaits final : public engine::FileCalls {
public:
    void waitForLock(std::chrono::milliseconds /*time*/) override {}
};

engine::FileCalls& noLockWaits() {
    // Made at the first call and kept until the process ends, so the pointer in the options stays
    // valid for every host.
    static NoLockWaits calls;
    return calls;
}

namespace fs = std::filesystem;
using host::VisibleNode;

host::HostOptions hostOptions(const TestOptions& test, const fs::path& scratch) {
    host::HostOptions options{.data = test.data.value_or(scratch / "data"),
                              .profile = test.profile,
                              .pixels = test.pixels,
                              .display = game::displayConfig,
                              .seed = test.seed,
                              .fileCalls = test.fileCalls ? test.fileCalls : &noLockWaits()};
    if (test.resources) options.resources.push_back(*test.resources);
    options.resources.push_back(resourceDirectory());
    if (!test.settings.is_null()) {
        options.config = scratch / "config.json";
        engine::replaceFile(*options.config, engine::toJsonText(test.settings));
    }
    return options;
}

bool holds(std::string_view whole, std::string_view part) {
    return whole.find(part) != std::string_view::npos;
}

// Takes the nodes by value, so filtering leaves the caller's list whole: `tapText` may still fall
// back on it.
template <typename Predicate>
std::vector<VisibleNode> only(std::vector<VisibleNode> nodes, const Predicate& wanted) {
    std::erase_if(nodes, std::not_fn(wanted));
    return nodes;
}

}  // namespace

// `TestFolder` is the first base, so the scratch folder exists before the host's options name
// paths in it, and is removed only after the host is gone.
TestHost::TestHost(const TestOptions& options) : HeadlessHost(hostOptions(options, scratch.path()), options.now) {
    runtime().background().refuseThreads(options.threadless);
    runtime().log().redirect([this](std::string_view line) { logLines_.emplace_back(line); });
    errors_ = runtime().loop().subscribe<engine::UnhandledErrorEvent>(
        [this](const engine::UnhandledErrorEvent& error) { unhandledErrors_.push_back(error.errorMessage); });
    // Heard before the stores that the test makes later, which listen for the same end.
    if (options.awaitsWorkEachStep) {
        stepEnd_ = runtime().loop().subscribe<engine::StepEndEvent>(
            [this](const engine::StepEndEvent&) { runtime().background().awaitIdle(); });
    }
}

TestHost::~TestHost() {
    for (const std::string& error : unhandledErrors_) {
        ADD_FAILURE() << "Unhandled error: " << error;
    }
    // The engine outlives the lines.
    runtime().log().redirect([](std::string_view) {});
}

int TestHost::logged(std::string_view text) const {
    // Counts lines, not occurrences: a line that holds the text twice counts once.
    return static_cast<int>(std::ranges::count_if(logLines_, [text](const auto& line) { return holds(line, text); }));
}

std::vector<std::string> TestHost::takeUnhandledErrors() {
    // Leaves the list empty, so the destructor finds nothing to report unless more errors come.
    return std::exchange(unhandledErrors_, {});
}

void TestHost::drag(engine::Point from, engine::Point to, engine::Milliseconds time, engine::TouchId id) {
    // At least one step, so that even a drag of no time moves to its end before it lifts.
    const int steps = std::max(stepsIn(time), 1);
    down(from, id);
    for (int done = 1; done <= steps; ++done) {
        step();
        // Each place is worked out from the start, not from the last place, so rounding does not
        // add up: from x 100 to 200 in four steps, the moves go to 125, 150, 175 and 200.
        move(from + (to - from) * done / steps, id);
    }
    up(to, id);
}

std::vector<VisibleNode> TestHost::findText(std::string_view text) {
    // An empty `text` is held by every string, which `texts` uses to get them all; the check for
    // empty node texts keeps the nodes without text out.
    return only(host::visibleNodes(runtime()),
                [text](const VisibleNode& node) { return !node.text.empty() && holds(node.text, text); });
}

std::vector<VisibleNode> TestHost::findFrame(std::string_view frame) {
    return only(host::visibleNodes(runtime()), [frame](const VisibleNode& node) { return node.frame == frame; });
}

std::vector<std::string> TestHost::texts() {
    std::vector<std::string> all;
    std::ranges::transform(findText(""), std::back_inserter(all), &VisibleNode::text);
    return all;
}

void TestHost::tapText(std::string_view text) {
    const auto matches = findText(text);
    // With "Play" sought, a node "Play" wins even if "Play again" lies in front of it.
    const auto exact = only(matches, [text](const VisibleNode& node) { return node.text == text; });
    tapFrontmost(exact.empty() ? matches : exact, text);
}

void TestHost::tapFrame(std::string_view frame) {
    tapFrontmost(findFrame(frame), frame);
}

void TestHost::tapFrontmost(const std::vector<VisibleNode>& matches, std::string_view sought) {
    if (matches.empty()) {
        throw engine::Error(fmt::format("\"{}\" is not on the screen, whose texts are {}", sought, texts()));
    }
    tap(matches.back().shown.center());
}

engine::Pixel TestHost::pixelAt(engine::Point point) {
    const engine::Display& display = runtime().display();
    engine::require(display.visibleBounds().contains(point), "the point is not on the screen");
    const engine::Point pixel = display.contentToPixels().apply(point);
    // The caps keep the indices inside the picture: on a screen 640 pixels wide, a point that maps
    // to x 640 reads column 639.
    const engine::Bitmap screen = screenshot();
    return screen.at(std::min(static_cast<int>(pixel.x), screen.width - 1),
                     std::min(static_cast<int>(pixel.y), screen.height - 1));
}

void TestHost::savePicture(std::string_view name) {
    if (!isGalleryRun()) {
        buildDrawList();
        return;
    }
    const fs::path file = galleryDirectory() / fmt::format("{}.png", name);
    // A name may hold folders, as "shop/open" would, so the file's own parent is created.
    fs::create_directories(file.parent_path());
    screenshot().savePng(file);
}

bool isGalleryRun() {
    // Being set is enough: an empty value counts too.
    return std::getenv("FIESTORA_GALLERY") != nullptr;
}

}  // namespace support
