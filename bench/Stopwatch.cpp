#include "Stopwatch.hpp"

#include <algorithm>
#include <array>
#include <charconv>

#include <fcntl.h>
#include <unistd.h>

namespace bench {
namespace {

/// The thread's own line of the scheduler's figures, open for as long as the thread runs.
class Schedstat {
public:
    Schedstat() : descriptor_(::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC)) {}
    ~Schedstat() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    Schedstat(const Schedstat&) = delete;
    Schedstat& operator=(const Schedstat&) = delete;

    /// The second of its three numbers: nanoseconds spent ready to run, but waiting for a core.
    std::chrono::nanoseconds waited() const {
        std::array<char, 96> text{};
        const ssize_t size = descriptor_ < 0 ? -1 : ::pread(descriptor_, text.data(), text.size() - 1, 0);
        if (size <= 0) return {};
        const char* const begin = text.data();
        const char* const end = begin + size;
        const char* const gap = std::find(begin, end, ' ');
        long long nanoseconds = 0;
        if (gap == end || std::from_chars(gap + 1, end, nanoseconds).ec != std::errc()) return {};
        return std::chrono::nanoseconds(nanoseconds);
    }

private:
    int descriptor_;
};

}  // namespace

engine::Milliseconds waitedForACore() {
    thread_local const Schedstat schedstat;
    return schedstat.waited();
}

}  // namespace bench
