/// A headless host for tests: a temporary data directory, a log that can be read, and ways to look at the screen.
/// An unhandled error fails the test.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.hpp"
#include "engine/scene/Stage.hpp"
#include "host/HeadlessHost.hpp"
#include "host/SceneReport.hpp"
#include "host/StandIns/Journal.hpp"
#include "support/Folders.hpp"

namespace support {

using namespace std::chrono_literals;

struct TestOptions {
    host::Profile profile = host::Profile::Phone;
    engine::Size pixels{640, 960};
    /// A folder that outlives the host, for restarts; a temporary one when absent.
    std::optional<std::filesystem::path> data;
    /// Searched before the baked resources.
    std::optional<std::filesystem::path> resources;
    /// Overlays the build's settings when not null.
    engine::Json settings;
    engine::Seconds now = host::HeadlessHost::kDefaultNow;
    std::uint64_t seed = 1;
    /// What changes the files goes through these, when not null: a recorder of them, say. Otherwise the system's, whose
    /// waits for a lock take no time.
    engine::FileCalls* fileCalls = nullptr;
    /// No thread is started for work off the frame: it runs at the first wait for it, on the frame's thread, so that
    /// a recorder of the file calls sees every call in one order.
    bool threadless = false;
    /// Each step waits, before the table store settles at its end, for the work off the frame that began before it, as
    /// the driver does: a commit's outcome then arrives in the same step in every run. Off for a test that holds that
    /// work up itself, to see the frame go on beside it, and for a benchmark of the frame as a device runs it.
    bool awaitsWorkEachStep = true;
};

/// Keeps the temporary folder of a `TestHost` alive for longer than the host in it.
struct TestFolder {
    TemporaryDirectory scratch;
};

class TestHost : private TestFolder, public host::HeadlessHost {
public:
    explicit TestHost(const TestOptions& options = {});
    ~TestHost();

    engine::Stage& stage() { return runtime().stage(); }

    const std::vector<std::string>& logLines() const { return logLines_; }
    /// How many lines of the log hold `text`.
    int logged(std::string_view text) const;
    /// The unhandled errors so far; taking them keeps them from failing the test.
    std::vector<std::string> takeUnhandledErrors();

    /// Presses at `from`, moves to `to` step by step over `time`, and lifts there.
    void drag(engine::Point from, engine::Point to, engine::Milliseconds time = 200ms, engine::TouchId id = 1);

    /// The visible texts that hold `text`, and the visible images of exactly that frame; back to front.
    std::vector<host::VisibleNode> findText(std::string_view text);
    std::vector<host::VisibleNode> findFrame(std::string_view frame);
    bool showsText(std::string_view text) { return !findText(text).empty(); }
    bool showsFrame(std::string_view frame) { return !findFrame(frame).empty(); }
    /// Every visible text, back to front.
    std::vector<std::string> texts();
    /// Tap the middle of the frontmost match, where a text that is exactly `text` goes before one that only holds it.
    /// They throw when there is none.
    void tapText(std::string_view text);
    void tapFrame(std::string_view frame);

    /// The drawn pixel at a point in content coordinates.
    engine::Pixel pixelAt(engine::Point point);
    /// Writes the screen to "gallery/<name>.png" when FIESTORA_GALLERY is set; otherwise only builds its draw list.
    void savePicture(std::string_view name);

private:
    void tapFrontmost(const std::vector<host::VisibleNode>& matches, std::string_view sought);

    std::vector<std::string> logLines_;
    std::vector<std::string> unhandledErrors_;
    engine::Subscription errors_;
    engine::Subscription stepEnd_;
};

/// Whether this run makes the gallery's pictures.
bool isGalleryRun();

}  // namespace support
