// What the scene graph costs on top of the drawing itself.
#include "Comparison.hpp"
#include "engine/core/Random.hpp"
#include "engine/scene/Sprite.hpp"
#include "support/TestHost.hpp"

namespace bench {
namespace {

using namespace engine;

constexpr int kSprites = 2000;
constexpr int kHiddenNodes = 4000;
constexpr int kFrames = 300;
/// The hidden nodes cost little, and their limit leaves little room: more frames narrow their median.
constexpr int kHiddenNodesFrames = 1200;

/// Small sprites that each play, move and turn in every step. Larger ones would hide the engine behind their pixels.
class Swarm {
public:
    Swarm() {
        Runtime& runtime = host.runtime();
        for (int count = 0; count < kSprites; ++count) {
            const Sequence flicker{.name = "flicker", .frames = {"rhythm_blue", "rhythm_green"}, .time = 200ms};
            const auto sprite = host.stage().add<Sprite>(runtime.loop(), sheet, std::vector{flicker});
            sprite->setPosition({runtime.random().uniform(0, kWidth), runtime.random().uniform(0, kHeight)});
            sprite->setScale(0.5);
            sprite->play();
            sprites_.push_back(sprite);
        }
        moving_ = runtime.loop().subscribe<FrameEvent>([this](const FrameEvent&) { move(); });
    }

    const DrawList& stepAndDraw() {
        host.step();
        return host.draw();
    }

    support::TestHost host;
    const std::shared_ptr<const ImageSheet> sheet = host.runtime().assets().sheet("assets/Game/Game-sheet.png");

private:
    static constexpr double kWidth = 320;
    static constexpr double kHeight = 480;

    void move() {
        for (const Ref<Sprite>& sprite : sprites_) {
            sprite->setX(std::fmod(sprite->x() + 1, kWidth));
            sprite->setRotation(sprite->rotation() + 2);
        }
    }

    std::vector<Ref<Sprite>> sprites_;
    Subscription moving_;
};

void movingSpritesAgainstPlainSdl(benchmark::State& state) {
    Swarm swarm;
    SDL_Renderer* renderer = swarm.host.renderer().native();
    PlainSdl plain(renderer);
    const DrawList* list = nullptr;
    compareFrames(
        state, renderer, [&] { list = &swarm.stepAndDraw(); }, [&] { plain.draw(*list); }, 1.25);
}
BENCHMARK(movingSpritesAgainstPlainSdl)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

/// The worst case: each is hidden by itself, not by a group above it.
void hiddenNodesAgainstNone(benchmark::State& state) {
    Swarm swarm;
    const auto hidden = std::make_shared<Group>();
    for (int count = 0; count < kHiddenNodes; ++count) {
        hidden->add<Image>(swarm.sheet, "diamond")->setVisible(false);
    }
    const auto withThem = [&] {
        swarm.host.stage().insert(hidden);
        swarm.stepAndDraw();
        hidden->detach();
    };
    compareFrames(
        state, swarm.host.renderer().native(), withThem, [&] { swarm.stepAndDraw(); }, 1.02);
}
BENCHMARK(hiddenNodesAgainstNone)->Iterations(kHiddenNodesFrames)->Unit(benchmark::kMillisecond);

void movingSpritesUpdateAndDrawList(benchmark::State& state) {
    Swarm swarm;
    while (state.KeepRunning()) {
        swarm.host.step();
        swarm.host.buildDrawList();
    }
}
BENCHMARK(movingSpritesUpdateAndDrawList)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
