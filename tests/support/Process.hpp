/// Another program, started by a test. It is killed if it outlives this object.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

#include "support/Folders.hpp"

namespace support {

/// Waits, for up to 10 s, until this process runs on one thread alone, before it forks: a thread of finished work may
/// still be on its way out, and one that holds a lock of the allocator at the fork leaves it held in the child for
/// good. Gives whether it is alone.
bool awaitOneThread();

struct ProcessOptions {
    /// All of its standard input.
    std::string input;
    /// Changes to this process's environment; a variable without a value is taken out.
    std::map<std::string, std::optional<std::string>> environment;
};

class Process {
public:
    /// The program is looked for on the path. Throws when it cannot be started.
    explicit Process(std::vector<std::string> command, const ProcessOptions& options = {});
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    /// Blocks until it has written one more line to its standard output; nothing once that is closed.
    std::optional<std::string> readLine();
    void signal(int number) const;
    /// Gives its exit code, or 128 plus the signal that killed it. Unread output is dropped.
    int wait();
    /// Its standard error so far.
    std::string errors() const;

private:
    TemporaryDirectory files_;
    pid_t id_ = 0;
    int output_ = -1;
    std::optional<int> exitCode_;
};

}  // namespace support
