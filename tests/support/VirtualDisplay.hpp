/// A real X server and a silent sound card, which this process and its children use while the object lives.
#pragma once

#include <string>
#include <vector>

#include "support/Process.hpp"

namespace support {

class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();

    /// Waits for the game's window and acts on it ("%1"). Throws when that fails.
    static void xdotool(std::vector<std::string> actions);
    /// Does what a window manager does when the close button of the game's window is pressed.
    static void closeWindow();

private:
    Process server_{{"Xvfb", "-displayfd", "1", "-screen", "0", "1280x1280x24", "-nolisten", "tcp", "-noreset"}};
};

}  // namespace support
