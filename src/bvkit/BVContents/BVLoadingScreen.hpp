/// A loading screen for games that are built on the engine's scene manager: the launch image, and a bar that fills
/// over a set time.
#pragma once

#include <optional>
#include <string>

#include "bvkit/BVCore/Vocabulary.hpp"
#include "engine/render/Assets.hpp"
#include "engine/ui/SceneManager.hpp"

namespace bvkit {

class BVCore;

struct LoadingScreenParams {
    /// The bar's centre; 100 below the screen's when absent.
    std::optional<double> barX, barY;
    Milliseconds loadTime = 5000ms;
    std::string textFont{engine::kSystemFont};
    /// For the scene that is entered.
    engine::SceneParams scene;
};

/// It shows one screen at a time: a second takes the place of the first, and of its target.
class BVLoadingScreen {
public:
    BVLoadingScreen(BVCore& core, engine::SceneManager& scenes) : core_(core), scenes_(scenes) {}
    BVLoadingScreen(const BVLoadingScreen&) = delete;
    BVLoadingScreen& operator=(const BVLoadingScreen&) = delete;
    ~BVLoadingScreen() { hideLoadingScreen(); }

    /// Enters the scene when the bar is full; on anything but iOS and Android, at once.
    void gotoSceneWithLoading(const std::string& target, const LoadingScreenParams& params = {});
    /// It stays until it is hidden.
    void showLoadingScreen(const LoadingScreenParams& params = {}) { show(params, {}); }
    /// A scene that was waiting is not entered.
    void hideLoadingScreen() { engine::removeAndReset(group_); }

private:
    void show(const LoadingScreenParams& params, Callback whenFull);
    void addBackground();
    void addBar(const LoadingScreenParams& params, Callback whenFull);

    BVCore& core_;
    engine::SceneManager& scenes_;
    Ref<engine::Group> group_;
};

}  // namespace bvkit
