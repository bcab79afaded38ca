/// Plays whatever runs on a headless host by text commands, and answers each in JSON. See docs/driver.md.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "drive/StepStats.hpp"
#include "engine/core/Json.hpp"

namespace host {
class HeadlessHost;
}

namespace drive {

class Arguments;
class ClockRecord;

class Driver {
public:
    /// After each command, the wall clock goes into `clock` when it is given.
    explicit Driver(host::HeadlessHost& host, ClockRecord* clock = nullptr) : host_(host), clock_(clock) {}

    /// {"ok": true, ...} or {"ok": false, "error": ...}. A command that is malformed changes nothing.
    engine::Json execute(std::string_view line);
    /// Answers line by line until `quit`, the end of the input or the game's own exit; the exit event is always sent.
    void serve(std::istream& commands, std::ostream& answers);

    bool hasEnded() const { return ended_; }

private:
    enum class Drawing { ListOnly, Rasterised };
    /// A command whose arguments have been read; it fills in its answer.
    using Action = std::function<void(engine::Json& answer)>;

    Action parse(std::string_view command, Arguments& arguments);
    Action parseTimeCommand(std::string_view command, Arguments& arguments);
    Action parseInputCommand(std::string_view command, Arguments& arguments);
    Action parseReportCommand(std::string_view command, Arguments& arguments);

    void run(engine::Milliseconds time, Drawing drawing);
    void record(engine::Milliseconds time, const std::string& file);
    engine::Json takeStats();
    void keepClock();
    void end();

    host::HeadlessHost& host_;
    ClockRecord* clock_;
    bool clockUnkept_ = false;
    StepStats steps_;
    int mostDrawCalls_ = 0;
    bool ended_ = false;
};

}  // namespace drive
