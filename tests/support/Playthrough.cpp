/*
 * Runs the game through a series of launches that share one set of options. A launch builds the
 * host, then the driver, lets the test prepare the host, and only then starts the game. A restart
 * ends the old launch and builds the next on the same data directory with a later clock, and the
 * waits step the host until a condition holds.
 */
#include "support/Playthrough.hpp"

#include <optional>

#include <fmt/ranges.h>

#include "drive/Driver.hpp"
#include "engine/core/Error.hpp"
#include "game/StartUp/Fiestora.hpp"

namespace support {

struct Playthrough::Launch {
    Launch(const TestOptions& options, const Prepare& prepare) : host(options), driver(host) {
        if (prepare) prepare(host);
        game.emplace(host.runtime());
    }

    // Members are destroyed in reverse order, so the game and the driver go before the host they
    // were built on.
    TestHost host;
    drive::Driver driver;
    std::optional<game::Fiestora> game;
};

Playthrough::Playthrough(TestOptions options, Prepare prepare)
    : options_(std::move(options)), prepare_(std::move(prepare)) {
    // Kept in the options, so later launches find the same saves.
    if (!options_.data) options_.data = saves_.path();
    launch_ = std::make_unique<Launch>(options_, prepare_);
}

Playthrough::~Playthrough() {
    // Empty when a restart threw while it built the next launch.
    if (launch_) host().runtime().exit();
}

TestHost& Playthrough::host() {
    return launch_->host;
}

game::Fiestora& Playthrough::game() {
    return *launch_->game;
}

engine::Json Playthrough::command(std::string_view line) {
    engine::Json answer = launch_->driver.execute(line);
    if (const auto error = engine::textAt(answer, "error")) throw engine::Error(fmt::format("{}: {}", line, *error));
    return answer;
}

void Playthrough::waitUntil(const std::function<bool()>& done, engine::Milliseconds limit) {
    waitFor("a condition", done, limit);
}

void Playthrough::waitForText(std::string_view text, engine::Milliseconds limit) {
    const auto shows = [&] { return host().showsText(text); };
    waitFor(text, shows, limit);
}

void Playthrough::waitForFrame(std::string_view frame, engine::Milliseconds limit) {
    const auto shows = [&] { return host().showsFrame(frame); };
    waitFor(frame, shows, limit);
}

void Playthrough::restart(engine::Seconds away) {
    host().runtime().exit();
    crashAndRestart(away);
}

void Playthrough::crashAndRestart(engine::Seconds away) {
    // Read before the reset, which destroys the clock along with the host.
    options_.now = host().runtime().clock().wall() + away;
    launch_.reset();
    launch_ = std::make_unique<Launch>(options_, prepare_);
}

void Playthrough::waitFor(std::string_view what, const std::function<bool()>& done, engine::Milliseconds limit) {
    // The condition is checked before the first step and after the last: a limit of 3 steps allows
    // 4 checks.
    for (int left = TestHost::stepsIn(limit); !done(); --left) {
        if (left == 0) {
            throw engine::Error(fmt::format("waited in vain for {}; the screen's texts are {}", what, host().texts()));
        }
        host().step();
    }
}

}  // namespace support
