/// A file that a stand-in keeps beside the saves, written and synced off the frame's thread: it stands for the
/// bookkeeping of a platform service, which never holds up the game's frame.
#pragma once

#include <deque>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "engine/core/Json.hpp"
#include "engine/core/Listeners.hpp"
#include "engine/core/Subscription.hpp"

namespace engine {
class Runtime;
}

namespace host {

/// Each write replaces the whole file, and lands after the writes before it. What each came to is heard on the frame's
/// thread at the end of a step: no sooner than the second after it began, by when the driver and the test host have
/// waited for it, so that a headless run hears it in the same step every time. When the application leaves, and when
/// the file is destroyed, what is under way is waited for.
class StandInFile {
public:
    /// Hears whether the file keeps the write numbered `write`, and whether it is the last one under way.
    using Outcome = std::function<void(int write, bool kept, bool last)>;

    StandInFile(engine::Runtime& runtime, std::string filename, Outcome outcome);
    ~StandInFile();
    StandInFile(const StandInFile&) = delete;
    StandInFile& operator=(const StandInFile&) = delete;

    /// Begins to write `record`; gives its number, counted from 1.
    int write(const engine::Json& record);
    /// Calls `then` once every write so far has been heard: at once when none is under way.
    void afterWrites(engine::Callback then);

private:
    struct Write {
        int number;
        /// The ends of steps heard before it began.
        int stepEnds;
        /// Why it failed; empty once it is kept.
        std::shared_future<std::string> landed;
        std::vector<engine::Callback> then;
    };

    /// Hears the writes that have landed, in order; all of them when `wait` is set, waiting for them.
    void hear(bool wait);

    engine::Runtime& runtime_;
    std::string filename_;
    Outcome outcome_;
    std::deque<Write> writes_;
    int written_ = 0;
    int stepEnds_ = 0;
    engine::Subscription stepEnd_;
};

}  // namespace host
