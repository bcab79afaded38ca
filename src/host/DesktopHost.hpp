/// The host that a player uses: a window, the sound card and the machine's clock.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/Host.hpp"
#include "host/WindowInput.hpp"

namespace host {

class DesktopHost : public Host {
public:
    explicit DesktopHost(const HostOptions& options);

    void setIcon(std::string_view resource);
    /// Fills the window, until the first step, with the image whose shape is nearest to the screen's.
    void showLaunchImage(const std::vector<std::string>& resources);

    /// Steps and draws until the window is closed, a signal asks to end or the game does; then sends the exit event.
    /// It does that too before it throws because the scene cannot be drawn.
    void run();

private:
    void play();
    void readEvents();
    void present();

    WindowInput input_;
};

}  // namespace host
