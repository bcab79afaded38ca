/*
 * Turns one line of text into an action on a headless game and a JSON answer. Parsing comes first
 * and yields a closure holding the arguments it read; the closure runs only when no word is left
 * over. Time commands share one stepping loop, whose timings and draw calls pile up until they are
 * asked for. After the action the clock is kept, and an exit the game asked for ends the driver,
 * which then refuses further commands.
 */
#include "drive/Driver.hpp"

#include <chrono>
#include <map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "drive/Arguments.hpp"
#include "drive/ClockRecord.hpp"
#include "engine/audio/Mixer.hpp"
#include "engine/core/Background.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/net/HttpClient.hpp"
#include "host/HeadlessHost.hpp"
#include "host/SceneReport.hpp"
#include "host/StandIns/DialogStandIn.hpp"
#include "host/StandIns/Journal.hpp"

namespace drive {
namespace {

using engine::Json;
using engine::TouchPhase;

constexpr double kFarthestAwaySeconds = 1e11;

double toThousandths(double value) {
    return engine::roundHalfUp(value * 1000) / 1000;
}

Json describe(const host::VisibleNode& node) {
    // x and y give the centre of the bounds, not a corner.
    Json entry{{"x", toThousandths(node.bounds.center().x)},
               {"y", toThousandths(node.bounds.center().y)},
               {"w", toThousandths(node.bounds.width())},
               {"h", toThousandths(node.bounds.height())},
               {"alpha", toThousandths(node.alpha)}};
    if (!node.text.empty()) entry["text"] = node.text;
    if (!node.frame.empty()) entry["frame"] = node.frame;
    if (!node.image.empty()) entry["image"] = node.image;
    return entry;
}

Json describeScene(host::Host& host) {
    Json scene{{"nodes", Json::array()}, {"dialog", nullptr}};
    for (const host::VisibleNode& node : host::visibleNodes(host.runtime())) {
        scene["nodes"].push_back(describe(node));
    }
    if (const engine::Alert* alert = host.dialogs().topmost()) {
        scene["dialog"] = {{"title", alert->title}, {"message", alert->message}, {"buttons", alert->buttons}};
    }
    return scene;
}

/// With "ok" in front, where a person looks for it.
std::string toLine(Json answer) {
    const bool ok = answer["ok"];
    answer.erase("ok");
    // Cuts the opening brace off the dumped text and keeps the closing one: {"time":20} gives
    // {"ok":true,"time":20}, while an empty {} leaves just the closing brace and takes no comma.
    return fmt::format("{{\"ok\":{}{}{}", ok, answer.empty() ? "" : ",", engine::toJsonText(answer).substr(1));
}

}  // namespace

Json Driver::execute(std::string_view line) {
    try {
        engine::require(!ended_, "the game has ended");
        Arguments arguments(line);
        const std::string_view command = arguments.word("the command");
        const Action action = parse(command, arguments);
        engine::require(arguments.empty(), fmt::format("too many arguments for \"{}\"", command));

        Json answer{{"ok", true}};
        action(answer);
        // An action that throws skips this, so the clock is kept only after a command that
        // succeeded.
        keepClock();
        // `quit` has set ended_ by now, so "exited" marks only an exit the game itself asked for.
        if (host_.runtime().isExitRequested() && !ended_) {
            end();
            answer["exited"] = true;
        }
        return answer;
    } catch (const std::exception& error) {
        return {{"ok", false}, {"error", error.what()}};
    }
}

void Driver::serve(std::istream& commands, std::ostream& answers) {
    for (std::string line; !ended_ && answers && std::getline(commands, line);) {
        answers << toLine(execute(line)) << '\n' << std::flush;
    }
    end();
}

Driver::Action Driver::parse(std::string_view command, Arguments& arguments) {
    for (const auto parser : {&Driver::parseTimeCommand, &Driver::parseInputCommand, &Driver::parseReportCommand}) {
        // An empty Action means that the parser does not know the command, and the next one is
        // asked. Bad arguments throw instead, so they are not reported as an unknown command.
        if (Action action = (this->*parser)(command, arguments)) return action;
    }
    throw engine::Error(fmt::format("unknown command \"{}\"", command));
}

Driver::Action Driver::parseTimeCommand(std::string_view command, Arguments& arguments) {
    if (command == "wait" || command == "render") {
        const Drawing drawing = command == "render" ? Drawing::Rasterised : Drawing::ListOnly;
        // The capture's initialiser runs while the closure is built, so a bad time throws during
        // parsing, before any step is played.
        return [this, drawing, time = arguments.time()](Json& answer) {
            run(time, drawing);
            answer["time"] = host_.runtime().now().count();
        };
    }
    if (command == "record") {
        // Read in a statement of its own because file() takes all that is left, and the order in
        // which captures are initialised is unspecified.
        const engine::Milliseconds time = arguments.time();
        return [this, time, file = arguments.file()](Json& answer) {
            record(time, file);
            answer["time"] = host_.runtime().now().count();
        };
    }
    if (command == "away") {
        const engine::Seconds time(arguments.number("SECONDS", -kFarthestAwaySeconds, kFarthestAwaySeconds));
        return [this, time](Json&) { host_.away(time); };
    }
    if (command == "suspend") return [this](Json&) { host_.runtime().suspend(); };
    if (command == "resume") return [this](Json&) { host_.runtime().resume(); };
    if (command == "quit") return [this](Json&) { end(); };
    return {};
}

Driver::Action Driver::parseInputCommand(std::string_view command, Arguments& arguments) {
    const std::map<std::string_view, TouchPhase> phases{
        {"down", TouchPhase::Began}, {"move", TouchPhase::Moved}, {"up", TouchPhase::Ended}};
    if (const auto found = phases.find(command); found != phases.end()) {
        const engine::Point point = arguments.point();
        const engine::TouchId id = arguments.empty() ? 1 : arguments.wholeNumber("ID");
        // The phase is copied, as the map is gone when the closure runs.
        return [this, phase = found->second, point, id](Json&) { host_.runtime().touch(phase, point, id); };
    }
    if (command == "tap") return [this, point = arguments.point()](Json&) { host_.tap(point); };
    if (command == "back") return [this](Json&) { host_.back(); };
    if (command == "answer") {
        return [this, button = arguments.wholeNumber("N")](Json&) { host_.dialogs().answer(button); };
    }
    return {};
}

Driver::Action Driver::parseReportCommand(std::string_view command, Arguments& arguments) {
    if (command == "scene") return [this](Json& answer) { answer.update(describeScene(host_)); };
    if (command == "journal") return [this](Json& answer) { answer["entries"] = host_.journal().take(); };
    if (command == "stats") return [this](Json& answer) { answer.update(takeStats()); };
    if (command == "screenshot") return [this, file = arguments.file()](Json&) { host_.screenshot().savePng(file); };
    return {};
}

void Driver::run(engine::Milliseconds time, Drawing drawing) {
    engine::Runtime& runtime = host_.runtime();
    for (int left = host::HeadlessHost::stepsIn(time); left > 0 && !runtime.isExitRequested(); --left) {
        // Replies, decodings and the saves' commits take real time; waiting for them makes the step in which their
        // outcome arrives the same in every run.
        runtime.http().awaitReplies();
        runtime.background().awaitIdle();

        // Timing starts after the waits and stops before drawing: the figures cover the step and
        // its draw list, which is built in both modes, so that `wait` and `render` compare.
        const auto start = std::chrono::steady_clock::now();
        host_.step();
        const engine::DrawList& list = host_.buildDrawList();
        steps_.add(std::chrono::steady_clock::now() - start);

        if (drawing == Drawing::Rasterised) {
            host_.renderer().draw(list);
            host_.renderer().present();
            // Only drawn frames count, so after nothing but `wait` the stats report 0 draw calls.
            mostDrawCalls_ = std::max(mostDrawCalls_, list.drawCalls());
        }
    }
}

// Captures the sound of the steps played here; should the game exit early, the file covers only
// the steps up to then.
void Driver::record(engine::Milliseconds time, const std::string& file) {
    engine::Mixer& mixer = host_.runtime().mixer();
    mixer.startRecording();
    run(time, Drawing::ListOnly);
    engine::writeWav(mixer.stopRecording(), file);
}

Json Driver::takeStats() {
    // Taking the steps out leaves an empty set, so each `stats` covers the steps since the one
    // before. The peak memory is not reset: it belongs to the whole process.
    const StepStats steps = std::exchange(steps_, {});
    return {{"steps", steps.count()},
            {"stepMsP50", steps.percentile(0.5).count()},
            {"stepMsP99", steps.percentile(0.99).count()},
            {"stepMsMax", steps.percentile(1).count()},
            {"drawCalls", std::exchange(mostDrawCalls_, 0)},
            {"nodes", host::countNodes(host_.runtime())},
            {"rssMb", toThousandths(residentMegabytes())},
            {"peakRssMb", toThousandths(peakResidentMegabytes())}};
}

void Driver::keepClock() {
    if (clock_ == nullptr) return;
    try {
        // ClockRecord writes only when the time is later than the one it holds, so commands that
        // leave the clock alone cost no file write.
        clock_->keep(host_.runtime().clock().wall());
    } catch (const std::exception& error) {
        // The command has been carried out all the same; the log tells it once.
        if (!std::exchange(clockUnkept_, true)) {
            host_.runtime().log().print(
                fmt::format("{}; a later run in this folder may start before this one's saves", error.what()));
        }
    }
}

// Reached from `quit`, from the game's own exit and from the end of serve. ended_ is set first, so
// commands are refused even if exit() throws.
void Driver::end() {
    ended_ = true;
    host_.runtime().exit();
}

}  // namespace drive
