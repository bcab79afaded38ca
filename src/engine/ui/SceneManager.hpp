/// Whole screens by name, one at a time, and one overlay scene above it.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/scene/Group.hpp"

namespace engine {

/// Whatever the caller and the scene agree on.
using SceneParams = std::any;

/// A scene is its own view. A screen is kept, hidden, when another is entered; an overlay goes when it is hidden.
class Scene : public Group {
public:
    /// Builds the view, once.
    virtual void onCreate(const SceneParams&) {}
    virtual void onWillEnter(const SceneParams&) {}
    virtual void onEnter(const SceneParams&) {}
    virtual void onExit() {}
    virtual void onDidExit() {}
    virtual void onDestroy() {}
    // For the screen below an overlay.
    virtual void onOverlayBegan() {}
    virtual void onOverlayEnded() {}
};

/// Every operation throws for a name that is not defined.
class SceneManager {
public:
    using Factory = std::function<Ref<Scene>()>;
    enum class View { Build, Defer };

    /// The scenes go into one group, which is put on top of `parent` when the first is built.
    explicit SceneManager(Group& parent) : parent_(parent) {}
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;
    ~SceneManager() { removeAndReset(root_); }

    void define(std::string name, Factory factory);

    /// Makes the scene in advance, without showing it.
    void loadScene(const std::string& name, View view = View::Build, const SceneParams& params = {});
    /// Hides the overlay and leaves the current scene first.
    void gotoScene(const std::string& name, const SceneParams& params = {});
    /// Replaces the overlay that is showing.
    void showOverlay(const std::string& name, const SceneParams& params = {});
    void hideOverlay();

    /// Empty before the first scene.
    const std::string& currentSceneName() const { return currentName_; }
    bool hasOverlay() const { return overlay_ != nullptr; }

private:
    Ref<Scene> make(const std::string& name) const;
    void build(const Ref<Scene>& scene, const SceneParams& params);

    Group& parent_;
    Ref<Group> root_;
    std::map<std::string, Factory> factories_;
    std::map<std::string, Ref<Scene>> loaded_;
    std::string currentName_;
    Ref<Scene> current_;
    Ref<Scene> overlay_;
};

}  // namespace engine
