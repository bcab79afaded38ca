/*
 * Plays a draw list through SDL's OpenGL renderer. Layers are drawn into textures of their own,
 * from the highest number down to 0, which is the window; each batch sets its blend mode and clip
 * before its triangles go out. Pictures are uploaded when a batch first needs them and kept until
 * their texture changes or dies. They are uploaded with their opacity multiplied in, and the blend
 * modes count on that, so the two must change together. A capture belongs between drawing and
 * presenting.
 */
#include "engine/render/Renderer.hpp"

#include <cstddef>
#include <map>
#include <tuple>

#include <SDL.h>
#include <fmt/format.h>

#include "engine/core/Error.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/Surface.hpp"
#include "engine/render/Texture.hpp"

namespace engine {
namespace {

using Source = DrawList::State::Source;

// The backend hands its vertices to SDL by a cast, without a copy, so both structs must have the
// same layout.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex) && offsetof(Vertex, color) == offsetof(SDL_Vertex, color) &&
              offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));

struct Destroy {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
using NativeTexture = std::unique_ptr<SDL_Texture, Destroy>;

/// For colours whose opacity is multiplied in.
SDL_BlendMode blendModeOf(const DrawList::State& state) {
    const auto mode = [](SDL_BlendFactor source, SDL_BlendFactor target) {
        return SDL_ComposeCustomBlendMode(source, target, SDL_BLENDOPERATION_ADD, source, target,
                                          SDL_BLENDOPERATION_ADD);
    };
    // A mask adds no colour of its own but scales what is there: opacity 0 wipes the target, full
    // opacity leaves it as it was.
    if (state.source == Source::Mask) return mode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA);
    switch (state.material.blend) {
        // Half-opaque black over 0.8 gives 0 x 0.8 + 0.8 x (1 - 0.5) = 0.4.
        case Blend::Multiply: return mode(SDL_BLENDFACTOR_DST_COLOR, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
        case Blend::Screen: return mode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR);
        default: return mode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
    }
}

// Opacity is multiplied in before any halving, so a fully clear pixel is already black and its
// hidden colour cannot reach the smaller picture.
Bitmap pixelsFor(const DrawList::State& state) {
    Bitmap bitmap = state.material.texture->pixels();
    const bool isMask = state.source == Source::Mask;
    for (Pixel& pixel : bitmap.pixels) {
        // Adding 127 rounds to the nearest: 200 at opacity 128 gives 25727 / 255, so 100.
        const auto covered = [opacity = pixel.a](int value) {
            return static_cast<std::uint8_t>((value * opacity + 127) / 255);
        };
        // A mask's opacity comes from its brightness too: an opaque (90, 120, 150) gets 120, and
        // black gets 0.
        pixel = {covered(pixel.r), covered(pixel.g), covered(pixel.b),
                 isMask ? covered((pixel.r + pixel.g + pixel.b) / 3) : pixel.a};
    }
    for (int i = 0; i < state.material.halvings; ++i)
        bitmap = bitmap.halved();
    return bitmap;
}

}  // namespace

class Renderer::Backend {
public:
    Backend(SDL_Window* window, Output output) {
        // SDL reads both hints while it creates the renderer, so they come first. Naming a driver
        // turns batching off unless it is asked for.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        const Uint32 sync = output == Output::Window ? SDL_RENDERER_PRESENTVSYNC : 0;
        renderer_.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | sync));
        if (!renderer_) throw Error(fmt::format("cannot draw with OpenGL: {}", SDL_GetError()));
        if (output == Output::Offscreen) {
            // The lookup needs the OpenGL context that came with the renderer.
            finish_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
            if (finish_ == nullptr) throw Error(fmt::format("cannot draw with OpenGL: {}", SDL_GetError()));
        }
    }

    SDL_Renderer* native() const { return renderer_.get(); }

    void present() {
        SDL_RenderPresent(native());
        // Presenting an offscreen surface does nothing, not even send the frame's commands on, and the driver would
        // keep every frame's commands and vertices without end; nor does a screen's refresh hold the frames back. So
        // each frame is drawn before the next is made.
        if (finish_ != nullptr) finish_();
    }

    void draw(const DrawList& list) {
        // Uploads are found by address, and a new texture may get the address of a dead one, so
        // the entries of dead textures go before any lookup.
        std::erase_if(uploads_, [](const auto& entry) { return entry.second.original.expired(); });
        // Layers are as big as the target, so a new size discards them and `layer` makes them
        // again on demand.
        if (std::exchange(layerSize_, list.target()) != list.target()) layers_.clear();
        const auto layers = list.layers();
        // A layer must be finished before another shows it, so a batch can only show layers with
        // higher numbers than its own.
        for (std::size_t number = layers.size(); number-- > 0;) {
            SDL_SetRenderTarget(native(), number == 0 ? nullptr : layer(number));
            SDL_RenderSetClipRect(native(), nullptr);
            // The window starts opaque black; a layer starts clear, so that it hides nothing where
            // nothing is drawn on it.
            SDL_SetRenderDrawColor(native(), 0, 0, 0, number == 0 ? 255 : 0);
            SDL_RenderClear(native());
            for (const auto& batch : std::span(layers[number].batches).first(layers[number].used))
                draw(batch);
        }
        SDL_RenderSetClipRect(native(), nullptr);
    }

private:
    struct Upload {
        Lifetime::Watch original;
        int revision = 0;
        NativeTexture texture;
    };

    void draw(const DrawList::Batch& batch) {
        const DrawList::State& state = batch.state;
        SDL_Texture* texture = state.source == Source::Layer ? layer(state.layer) : upload(state);
        // SDL takes the blend mode from the texture if there is one, else from the renderer. It is
        // set for each batch because batches with different modes may share an upload.
        if (texture) {
            SDL_SetTextureBlendMode(texture, blendModeOf(state));
        } else {
            SDL_SetRenderDrawBlendMode(native(), blendModeOf(state));
        }
        const SDL_Rect clip{static_cast<int>(state.clip.xMin), static_cast<int>(state.clip.yMin),
                            static_cast<int>(state.clip.width()), static_cast<int>(state.clip.height())};
        SDL_RenderSetClipRect(native(), &clip);
        SDL_RenderGeometry(native(), texture, reinterpret_cast<const SDL_Vertex*>(batch.vertices.data()),
                           static_cast<int>(batch.vertices.size()), batch.indices.data(),
                           static_cast<int>(batch.indices.size()));
    }

    SDL_Texture* upload(const DrawList::State& state) {
        const Texture* original = state.material.texture;
        if (!original) return nullptr;
        // A miss adds an empty entry, which the next check fills. Halvings and source are part of
        // the key because they change the pixels.
        Upload& upload = uploads_[{original, state.material.halvings, state.source}];
        if (!upload.texture || upload.revision != original->revision()) {
            const Bitmap bitmap = pixelsFor(state);
            upload = {original->lifetime().watch(), original->revision(),
                      create(SDL_TEXTUREACCESS_STATIC, bitmap.width, bitmap.height)};
            SDL_UpdateTexture(upload.texture.get(), nullptr, bitmap.pixels.data(), bitmap.width * kBytesPerPixel);
            SDL_SetTextureScaleMode(upload.texture.get(), SDL_ScaleModeLinear);
        }
        return upload.texture.get();
    }

    SDL_Texture* layer(std::size_t number) {
        NativeTexture& texture = layers_[number];
        if (!texture) {
            texture = create(SDL_TEXTUREACCESS_TARGET, static_cast<int>(layerSize_.width),
                             static_cast<int>(layerSize_.height));
        }
        return texture.get();
    }

    NativeTexture create(SDL_TextureAccess access, int width, int height) const {
        NativeTexture texture(SDL_CreateTexture(native(), SDL_PIXELFORMAT_RGBA32, access, width, height));
        if (!texture) throw Error(fmt::format("cannot make a texture of {} x {}: {}", width, height, SDL_GetError()));
        return texture;
    }

    // Declared before the textures so that it is destroyed after them: SDL frees a renderer's
    // textures along with it, and they must not be freed twice.
    std::unique_ptr<SDL_Renderer, Destroy> renderer_;
    /// glFinish, where it is needed.
    void (*finish_)() = nullptr;
    std::map<std::tuple<const Texture*, int, Source>, Upload> uploads_;
    std::map<std::size_t, NativeTexture> layers_;
    Size layerSize_;
};

Renderer::Renderer(SDL_Window* window, Output output) : backend_(std::make_unique<Backend>(window, output)) {}

// Defaulted here because the header only declares Backend, and a unique_ptr cannot delete an
// incomplete type.
Renderer::~Renderer() = default;

void Renderer::draw(const DrawList& list) {
    backend_->draw(list);
}

void Renderer::present() {
    backend_->present();
}

// Call it after `draw` and before `present`, which leaves the contents of the back buffer
// undefined.
Bitmap Renderer::capture() {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(native(), &width, &height);
    Bitmap bitmap(width, height);
    if (SDL_RenderReadPixels(native(), nullptr, SDL_PIXELFORMAT_RGBA32, bitmap.pixels.data(), width * kBytesPerPixel)) {
        throw Error(fmt::format("cannot read the screen: {}", SDL_GetError()));
    }
    // Blending can lower the opacity stored in the window, as a mask does, but a screen shows it
    // opaque.
    for (Pixel& pixel : bitmap.pixels)
        pixel.a = 255;
    return bitmap;
}

SDL_Renderer* Renderer::native() {
    return backend_->native();
}

}  // namespace engine
