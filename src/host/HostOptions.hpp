/// What a program chooses for the host that runs its game.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FileCalls.hpp"
#include "engine/render/Display.hpp"

namespace host {

enum class Profile {
    /// An Android phone with the Google store.
    Phone,
    Simulator,
};

/// Whether the machine is touched: its screen, its sound card, its screen saver, its browser.
enum class Reach { Headless, Desktop };

struct HostOptions {
    /// Of the window.
    std::string title;
    /// The documents directory; it is made when missing.
    std::filesystem::path data;
    /// Searched in turn.
    std::vector<std::filesystem::path> resources;
    /// Overlays the build's "settings.json".
    std::optional<std::filesystem::path> config;
    Profile profile = Profile::Phone;
    engine::Size pixels{640, 960};
    /// The game's content area for a screen of that many pixels.
    std::function<engine::DisplayConfig(engine::Size pixels)> display;
    std::uint64_t seed = 1;
    /// What changes the files goes through these; the system's own when null.
    engine::FileCalls* fileCalls = nullptr;
};

}  // namespace host
