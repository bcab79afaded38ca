#include "support/VirtualDisplay.hpp"

#include <csignal>
#include <cstdlib>

#include "engine/core/Error.hpp"

namespace support {

VirtualDisplay::VirtualDisplay() {
    setenv("DISPLAY", (":" + server_.readLine().value()).c_str(), 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
}

VirtualDisplay::~VirtualDisplay() {
    server_.signal(SIGTERM);
    server_.wait();
    unsetenv("DISPLAY");
}

void VirtualDisplay::xdotool(std::vector<std::string> actions) {
    actions.insert(actions.begin(), {"timeout", "60", "xdotool", "search", "--sync", "--name", "^Fiestora$"});
    Process tool(actions);
    if (tool.wait() != 0) throw engine::Error("xdotool failed: " + tool.errors());
}

}  // namespace support
