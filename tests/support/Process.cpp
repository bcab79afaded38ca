/*
 * Runs a child program with its input and error stream in files of a temporary folder and its
 * output on a pipe. The input is written in full before the start and the errors go to a file, so
 * the pipe alone can fill up and block the child; `wait` empties it before it collects the exit
 * code. That code is then kept, and `signal` and `wait` look at it first, because the system may
 * give the id to another process once the child is collected.
 */
#include "support/Process.hpp"

#include <array>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <iterator>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Error.hpp"
#include "engine/core/Files.hpp"

namespace support {
namespace {

std::vector<std::string> environmentWith(const ProcessOptions& options) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        // A variable that the options name is left out here, with or without a value; the loop
        // below adds those with one, so a changed variable does not appear twice.
        if (!options.environment.contains(text.substr(0, text.find('=')))) entries.push_back(text);
    }
    for (const auto& [name, value] : options.environment) {
        if (value) entries.push_back(name + "=" + *value);
    }
    return entries;
}

// The pointers lead into `texts`, which must stay alive and unchanged while they are used. The
// null at the end marks where the list stops.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

bool awaitOneThread() {
    const auto threads = [] {
        std::error_code error;
        const std::filesystem::directory_iterator tasks("/proc/self/task", error);
        // A folder that cannot be read, as on a system without /proc, counts as one thread and
        // ends the wait at once.
        return error ? 1 : std::distance(tasks, std::filesystem::directory_iterator());
    };
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (threads() > 1) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::yield();
    }
    return true;
}

Process::Process(std::vector<std::string> command, const ProcessOptions& options) {
    const auto input = files_.path() / "input";
    const auto errors = files_.path() / "errors";
    engine::replaceFile(input, options.input);
    std::array<int, 2> pipe{};
    // Both ends close by themselves in the child; the copy made for its standard output does not
    // carry the flag and stays open.
    engine::require(pipe2(pipe.data(), O_CLOEXEC) == 0, "cannot make a pipe");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT, S_IRUSR | S_IWUSR);
    std::vector<std::string> environment = environmentWith(options);
    const int failure = posix_spawnp(&id_, command.front().c_str(), &actions, nullptr, pointersTo(command).data(),
                                     pointersTo(environment).data());
    posix_spawn_file_actions_destroy(&actions);
    // While this process held the writing end, a read would not see the end of the output, even
    // after the child's exit.
    close(pipe[1]);
    output_ = pipe[0];
    if (failure != 0) {
        close(output_);
        throw engine::Error("cannot start " + command.front());
    }
}

Process::~Process() {
    // The kill comes first, or `wait` could block on a child that is still running.
    signal(SIGKILL);
    wait();
    close(output_);
}

std::optional<std::string> Process::readLine() {
    std::string line;
    // Reading byte by byte takes nothing beyond the line break from the pipe. A last line without
    // a break is dropped.
    for (char next = 0; read(output_, &next, 1) == 1; line += next) {
        if (next == '\n') return line;
    }
    return std::nullopt;
}

void Process::signal(int number) const {
    if (!exitCode_) kill(id_, number);
}

int Process::wait() {
    if (exitCode_) return *exitCode_;
    // A child that is blocked on a full pipe could not exit, so its output is read to the end
    // first.
    while (readLine()) {
    }
    int status = 0;
    waitpid(id_, &status, 0);
    // A child killed by SIGKILL, which is 9, gives 137.
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return *exitCode_;
}

std::string Process::errors() const {
    return engine::readFile(files_.path() / "errors").value_or("");
}

}  // namespace support
