/// An SDL window with its renderer.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Geometry.hpp"
#include "engine/render/Renderer.hpp"

namespace host {

class Window {
public:
    enum class Kind { OnScreen, OffScreen };

    /// Throws when there is no display, or no OpenGL.
    Window(Kind kind, const std::string& title, engine::Size pixels);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    engine::Renderer& renderer() { return *renderer_; }
    engine::Size pixelSize() const;
    /// The size in the units of mouse events, which differ from pixels on dense screens.
    engine::Size size() const;
    void setIcon(const std::filesystem::path& file);

private:
    void close();

    SDL_Window* window_ = nullptr;
    std::unique_ptr<engine::Renderer> renderer_;
};

}  // namespace host
