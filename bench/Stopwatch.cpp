#include "Stopwatch.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <new>
#include <utility>

#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace bench {
namespace {

/// The first two of the three numbers of a line of the scheduler's figures: nanoseconds spent on a core, and ready
/// to run but waiting for one.
CoreTime readSchedstat(int descriptor) {
    std::array<char, 96> text{};
    const ssize_t size = descriptor < 0 ? -1 : ::pread(descriptor, text.data(), text.size() - 1, 0);
    if (size <= 0) return {};
    const char* const end = text.data() + size;
    long long ran = 0;
    long long waited = 0;
    const auto [gap, ranRead] = std::from_chars(text.data(), end, ran);
    if (ranRead != std::errc() || gap == end || *gap != ' ') return {};
    if (std::from_chars(gap + 1, end, waited).ec != std::errc()) return {};
    return {.ran = std::chrono::nanoseconds(ran), .waited = std::chrono::nanoseconds(waited)};
}

CoreTime readSchedstat(const char* path) {
    const int descriptor = ::open(path, O_RDONLY | O_CLOEXEC);
    const CoreTime time = readSchedstat(descriptor);
    if (descriptor >= 0) ::close(descriptor);
    return time;
}

/// The thread's own line of the scheduler's figures, open for as long as the thread runs.
class Schedstat {
public:
    Schedstat() : descriptor_(::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC)) {}
    ~Schedstat() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    Schedstat(const Schedstat&) = delete;
    Schedstat& operator=(const Schedstat&) = delete;

    CoreTime read() const { return readSchedstat(descriptor_); }

private:
    int descriptor_;
};

std::int64_t nanosecondsOf(engine::Milliseconds time) {
    return std::chrono::round<std::chrono::nanoseconds>(time).count();
}

/// What the threads that have ended waited for a core; the kernel forgets a thread's figures when it ends.
std::atomic<std::int64_t> endedWaited{0};
/// How long the threads that timed with stopwatches were blocked inside them, and how many stopwatches they made.
std::atomic<std::int64_t> blockedWhileTimed{0};
std::atomic<long long> stopwatches{0};
/// How many stopwatches this thread has running, one inside another.
thread_local int runningStopwatches = 0;

struct Start {
    void* (*routine)(void*);
    void* argument;
};

/// Adds its thread's waits to the ended threads' as the thread ends: after its routine returns, or as it unwinds from
/// pthread_exit or a cancellation.
struct CountedAtItsEnd {
    CountedAtItsEnd() = default;
    ~CountedAtItsEnd() { endedWaited += nanosecondsOf(readSchedstat("/proc/thread-self/schedstat").waited); }
    CountedAtItsEnd(const CountedAtItsEnd&) = delete;
    CountedAtItsEnd& operator=(const CountedAtItsEnd&) = delete;
};

void* startCounted(void* start) {
    const Start started = *static_cast<Start*>(start);
    delete static_cast<Start*>(start);
    const CountedAtItsEnd counted;
    return started.routine(started.argument);
}

}  // namespace

CoreTime coreTime() {
    thread_local const Schedstat schedstat;
    return schedstat.read();
}

/// What the threads of this process have waited for a core since it began, the ended ones too.
engine::Milliseconds processWaited() {
    std::int64_t waited = endedWaited.load();
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        waited += nanosecondsOf(readSchedstat((task.path() / "schedstat").c_str()).waited);
    }
    return std::chrono::nanoseconds(waited);
}

CoreWaitsSince::CoreWaitsSince()
    : start_(std::chrono::steady_clock::now()),
      own_(coreTime()),
      all_(processWaited()),
      blockedWhileTimed_(std::chrono::nanoseconds(blockedWhileTimed.load())),
      stopwatches_(stopwatches.load()) {}

CoreWaits CoreWaitsSince::waits() const {
    const CoreTime own = coreTime();
    const engine::Milliseconds ran = own.ran - own_.ran;
    const engine::Milliseconds waited = own.waited - own_.waited;
    const engine::Milliseconds clock = std::chrono::steady_clock::now() - start_;
    CoreWaits waits{.own = waited,
                    .ownBlocked = std::max(clock - ran - waited, engine::Milliseconds{}),
                    .others = std::max(processWaited() - all_ - waited, engine::Milliseconds{})};
    if (stopwatches.load() > stopwatches_) {
        waits.blockedWhileTimed =
            std::max(engine::Milliseconds(std::chrono::nanoseconds(blockedWhileTimed.load())) - blockedWhileTimed_,
                     engine::Milliseconds{});
    }
    return waits;
}

Stopwatch::Stopwatch()
    : core_(coreTime()), outermost_(runningStopwatches++ == 0), start_(std::chrono::steady_clock::now()) {
    ++stopwatches;
}

Stopwatch::~Stopwatch() {
    --runningStopwatches;
}

engine::Milliseconds Stopwatch::working() const {
    const engine::Milliseconds clock = onTheClock();
    const CoreTime now = coreTime();
    const engine::Milliseconds waited = now.waited - core_.waited;
    const engine::Milliseconds blocked = clock - (now.ran - core_.ran) - waited;
    // The kernel brings a running thread's time on a core up to date only now and then, so that one stopwatch may read
    // a little too much blocked and the next a little too little: all of them together read true.
    if (outermost_) blockedWhileTimed += nanosecondsOf(blocked - std::exchange(blocked_, blocked));
    return clock - waited;
}

}  // namespace bench

/// Every thread of the bench, the libraries' too, starts through here, so that what it waited for a core still counts
/// after it has ended: the threads that a commit or a frame waits for are often gone by the time the verdict is taken.
extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*routine)(void*),
                              void* argument) noexcept {
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const auto create = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    if (create == nullptr) return EAGAIN;
    auto* start = new (std::nothrow) bench::Start{routine, argument};
    if (start == nullptr) return EAGAIN;
    const int result = create(thread, attributes, &bench::startCounted, start);
    if (result != 0) delete start;
    return result;
}
