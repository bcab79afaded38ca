/// The whole game in this process, as a player has it: one set of saves, and any number of launches.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "support/TestHost.hpp"

namespace game {
class Fiestora;
}

namespace support {

/// `play->wait(2s); play->tapFrame("bt_menu_notpressed"); play.restart(1h); play->showsText("Welcome back")`
class Playthrough {
public:
    /// Runs before each start-up: the place to write saves, or to provide a scripted service of the device.
    using Prepare = std::function<void(TestHost&)>;

    /// The start-up has run, and no step yet.
    explicit Playthrough(TestOptions options = {}, Prepare prepare = {});
    ~Playthrough();

    // Of the running launch; references to them end with it.
    TestHost& host();
    TestHost* operator->() { return &host(); }
    game::Fiestora& game();

    /// One command of the driver (docs/driver.md) and its answer; throws when that is not "ok".
    engine::Json command(std::string_view line);

    /// Steps until `done`; throws when `limit` passes first.
    void waitUntil(const std::function<bool()>& done, engine::Milliseconds limit = 10s);
    void waitForText(std::string_view text, engine::Milliseconds limit = 10s);
    void waitForFrame(std::string_view frame, engine::Milliseconds limit = 10s);

    /// Quits, stays away for that long, and launches again on the same saves.
    void restart(engine::Seconds away = 0s);
    /// The same without the exit event, as after a power cut.
    void crashAndRestart(engine::Seconds away = 0s);

    const std::filesystem::path& dataDirectory() const { return *options_.data; }

private:
    struct Launch;

    void waitFor(std::string_view what, const std::function<bool()>& done, engine::Milliseconds limit);

    TemporaryDirectory saves_;
    TestOptions options_;
    Prepare prepare_;
    std::unique_ptr<Launch> launch_;
};

}  // namespace support
