#include "Stopwatch.hpp"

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

    /// The first two of its three numbers: nanoseconds spent on a core, and ready to run but waiting for one.
    CoreTime read() const {
        std::array<char, 96> text{};
        const ssize_t size = descriptor_ < 0 ? -1 : ::pread(descriptor_, text.data(), text.size() - 1, 0);
        if (size <= 0) return {};
        const char* const end = text.data() + size;
        long long ran = 0;
        long long waited = 0;
        const auto [gap, ranRead] = std::from_chars(text.data(), end, ran);
        if (ranRead != std::errc() || gap == end || *gap != ' ') return {};
        if (std::from_chars(gap + 1, end, waited).ec != std::errc()) return {};
        return {.ran = std::chrono::nanoseconds(ran), .waited = std::chrono::nanoseconds(waited)};
    }

private:
    int descriptor_;
};

}  // namespace

CoreTime coreTime() {
    thread_local const Schedstat schedstat;
    return schedstat.read();
}

}  // namespace bench
