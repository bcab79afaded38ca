/*
 * Plays the game in real time: each round reads the events, runs the steps that are due and draws
 * one frame if there were any, until an exit is requested. A suspended loop waits for events
 * instead of stepping. Pointer positions take the path of drawing backwards, from window units
 * over pixels to content.
 */
#include "host/DesktopHost.hpp"

#include <algorithm>
#include <cmath>
#include <thread>

#include <SDL.h>

#include "engine/core/Clock.hpp"
#include "engine/core/Files.hpp"
#include "engine/render/Texture.hpp"
#include "engine/scene/Image.hpp"
#include "engine/scene/Stage.hpp"
#include "host/StepPacer.hpp"

namespace host {
namespace {

/// A signal that arrives just before the wait begins does not end it, so it must end by itself.
constexpr int kLongestWaitMs = 500;

double aspectOf(engine::Size size) {
    return size.width / size.height;
}

}  // namespace

DesktopHost::DesktopHost(const HostOptions& options)
    : Host(options, std::make_unique<engine::SystemClock>(), Reach::Desktop), input_(runtime()) {
    // Lets the click that gives the window its focus reach the game as well.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
}

void DesktopHost::setIcon(std::string_view resource) {
    window().setIcon(runtime().files().path(resource, engine::Directory::Resources));
}

void DesktopHost::showLaunchImage(const std::vector<std::string>& resources) {
    const engine::Bounds screen = runtime().display().visibleBounds();
    engine::Assets& assets = runtime().assets();
    // Needs at least one name, as an empty range has no minimum. Of equally near shapes the first
    // wins.
    const std::string nearest = std::ranges::min(resources, {}, [&](const std::string& name) {
        return std::abs(aspectOf(assets.image(name).texture->size()) - aspectOf(screen.size()));
    });

    const auto image = runtime().overlay().add<engine::Image>(assets.image(nearest));
    image->setPosition(screen.center());
    // The larger ratio fills the screen and lets the rest hang over: a 320x400 image on a 640x960
    // screen gets 2.4, not 2, and is 768 wide.
    image->setScale(std::max(screen.width() / image->width(), screen.height() / image->height()));
    present();
    image->removeSelf();
}

void DesktopHost::run() {
    try {
        play();
    } catch (...) {
        // A picture that cannot be read must not take the player's unsaved progress with it.
        runtime().exit();
        throw;
    }
    runtime().exit();
}

void DesktopHost::play() {
    StepPacer pacer(clock().monotonic());
    for (readEvents(); !runtime().isExitRequested(); readEvents()) {
        if (runtime().loop().isSuspended()) {
            // Without an event to fill, SDL leaves the one that ended the wait in the queue, where
            // readEvents finds it.
            SDL_WaitEventTimeout(nullptr, kLongestWaitMs);
            continue;
        }
        const int steps = pacer.takeSteps(clock().monotonic());
        for (int step = 0; step < steps; ++step) {
            runtime().step();
        }
        if (steps > 0) present();
        std::this_thread::sleep_for(pacer.untilNextStep(clock().monotonic()));
    }
}

void DesktopHost::readEvents() {
    for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
        const engine::Size size = window().size();
        const engine::Size pixels = window().pixelSize();
        // With 1280 pixels across a window 640 wide, x is doubled before the inverse takes it to
        // the content.
        const auto toPixels = engine::Transform::of({}, 0, pixels.width / size.width, pixels.height / size.height);
        input_.handle(event, {size, contentToTarget(pixels).inverse() * toPixels});
    }
}

void DesktopHost::present() {
    window().renderer().draw(frameFor(window().pixelSize()));
    window().renderer().present();
}

}  // namespace host
