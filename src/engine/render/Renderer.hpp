/// Sends draw lists to a window through SDL.
#pragma once

#include <memory>

#include "engine/render/Bitmap.hpp"

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

class DrawList;

class Renderer {
public:
    enum class Output {
        /// Presenting waits for the screen's refresh.
        Window,
        /// Shown to no one: presenting waits until the frame has been drawn.
        Offscreen,
    };

    /// Throws when the window gives no OpenGL renderer.
    Renderer(SDL_Window* window, Output output);
    ~Renderer();

    void draw(const DrawList& list);
    void present();
    /// What has been drawn since the last `present`.
    Bitmap capture();

    /// For benchmarks that compare with plain SDL.
    SDL_Renderer* native();

private:
    class Backend;
    std::unique_ptr<Backend> backend_;
};

}  // namespace engine
