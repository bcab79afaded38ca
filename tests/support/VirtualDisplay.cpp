/*
 * Starts an X server for the tests, points this process's environment at it and drives the game's
 * window there. The constructor has to run before anything opens a display or a sound device,
 * since both are chosen through environment variables.
 */
#include "support/VirtualDisplay.hpp"

#include <csignal>
#include <cstdlib>

#include <X11/Xlib.h>

#include "engine/core/Error.hpp"

namespace support {
namespace {

const std::vector<std::string> kFindWindow{"timeout", "60", "xdotool", "search", "--sync", "--name", "^Fiestora$"};

}  // namespace

VirtualDisplay::VirtualDisplay() {
    // Xvfb prints its display number once it is ready, so this read also waits for the start. A
    // printed 99 becomes ":99".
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
    // The search goes first in the same command, so that "%1" in the actions means the window it
    // found.
    actions.insert(actions.begin(), kFindWindow.begin(), kFindWindow.end());
    Process tool(actions);
    if (tool.wait() != 0) throw engine::Error("xdotool failed: " + tool.errors());
}

void VirtualDisplay::closeWindow() {
    const Window window = std::stoul(Process(kFindWindow).readLine().value());
    Display* display = XOpenDisplay(nullptr);
    engine::require(display != nullptr, "cannot open the virtual display");
    XEvent request{.xclient = {.type = ClientMessage,
                               .window = window,
                               .message_type = XInternAtom(display, "WM_PROTOCOLS", False),
                               .format = 32}};
    request.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    XSendEvent(display, window, False, NoEventMask, &request);
    XCloseDisplay(display);
}

}  // namespace support
