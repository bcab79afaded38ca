/*
 * Opens an SDL window with an OpenGL renderer, on the desktop or on SDL's offscreen driver. The
 * constructor chooses the driver before video starts, because SDL reads the hint at that moment,
 * then creates the window and the renderer on top of it. close() releases them in reverse and
 * serves both the destructor and a constructor that fails.
 */
#include "host/Window.hpp"

#include <cstdlib>

#include <SDL.h>
#include <fmt/format.h>

#include "engine/core/Error.hpp"

namespace host {
namespace {

// A variable that is set but empty counts as not set.
bool isSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

/// Left to itself, SDL falls back to a driver that shows nothing, and the game would run unseen.
const char* desktopDrivers() {
    // An explicit choice has to be passed on here, since the hint set from this result overrides
    // the environment.
    if (isSet("SDL_VIDEODRIVER")) return std::getenv("SDL_VIDEODRIVER");
    const bool wayland = isSet("WAYLAND_DISPLAY");
    // SDL tries the drivers in the order listed, so X11 goes first where both are offered.
    if (isSet("DISPLAY")) return wayland ? "x11,wayland" : "x11";
    engine::require(wayland, "there is no display: neither DISPLAY nor WAYLAND_DISPLAY is set");
    return "wayland";
}

void startVideo(Window::Kind kind) {
    const bool onScreen = kind == Window::Kind::OnScreen;
    // The override priority makes the hint win over an SDL_VIDEODRIVER in the environment, so an
    // offscreen window stays offscreen.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, onScreen ? desktopDrivers() : "offscreen", SDL_HINT_OVERRIDE);
    // SDL makes a quit event of SIGTERM and SIGINT, which only the desktop's host reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, onScreen ? "0" : "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw engine::Error(fmt::format("cannot open the display: {}", SDL_GetError()));
    }
}

/// `wanted`, shrunk if need be to leave room for the title bar and the desktop's panels.
engine::Size fittedToDesktop(engine::Size wanted) {
    constexpr double kLargestShare = 0.92;
    SDL_Rect desktop{};
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) return wanted;
    // One scale for both sides keeps the proportions: 1000 by 2000 on a usable area of 1920 by
    // 1000 is scaled by 0.46 to 460 by 920. A window that fits is not enlarged.
    const double scale =
        std::min({1.0, kLargestShare * desktop.w / wanted.width, kLargestShare * desktop.h / wanted.height});
    return {std::round(wanted.width * scale), std::round(wanted.height * scale)};
}

}  // namespace

Window::Window(Kind kind, const std::string& title, engine::Size pixels) {
    startVideo(kind);
    const bool onScreen = kind == Kind::OnScreen;
    const engine::Size size = onScreen ? fittedToDesktop(pixels) : pixels;
    const Uint32 flags = SDL_WINDOW_OPENGL | (onScreen ? SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI : 0);
    // The destructor does not run for a constructor that throws, so the window and the video
    // subsystem are released here.
    try {
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   static_cast<int>(size.width), static_cast<int>(size.height), flags);
        if (window_ == nullptr) throw engine::Error(fmt::format("cannot open a window: {}", SDL_GetError()));
        renderer_ = std::make_unique<engine::Renderer>(
            window_, onScreen ? engine::Renderer::Output::Window : engine::Renderer::Output::Offscreen);
    } catch (...) {
        close();
        throw;
    }
}

Window::~Window() {
    close();
}

// With high DPI allowed, this can be larger than size(), which counts in the desktop's window
// units.
engine::Size Window::pixelSize() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return {static_cast<double>(width), static_cast<double>(height)};
}

engine::Size Window::size() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return {static_cast<double>(width), static_cast<double>(height)};
}

void Window::setIcon(const std::filesystem::path& file) {
    engine::Bitmap icon = engine::Bitmap::load(file);
    constexpr int kBytes = sizeof(engine::Pixel);
    // The surface borrows the bitmap's pixels, so `icon` must outlive it. SDL_SetWindowIcon()
    // makes its own copy, after which both may go.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), icon.width, icon.height, kBytes * 8,
                                                              icon.width * kBytes, SDL_PIXELFORMAT_RGBA32);
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

void Window::close() {
    // The renderer works on the window and has to go first.
    renderer_.reset();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    // SDL counts the starts of a subsystem, so this must run once for each startVideo() that
    // succeeded.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace host
