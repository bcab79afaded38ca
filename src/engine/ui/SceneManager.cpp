/*
 * Makes scenes through their factories and drives their events as they come and go. Screens stay
 * in `loaded_` and are reused, while an overlay is made afresh each time. Events may call back
 * into the manager, so state is changed before they run and checked again afterwards.
 */
#include "engine/ui/SceneManager.hpp"

#include "engine/core/Error.hpp"

namespace engine {
namespace {

// Both take their own reference: a scene may ask for another from inside its events.
void enter(const Ref<Scene> scene, const SceneParams& params) {
    scene->onWillEnter(params);
    scene->setVisible(true);
    scene->toFront();
    scene->onEnter(params);
}

void leave(const Ref<Scene> scene) {
    scene->onExit();
    scene->setVisible(false);
    scene->onDidExit();
}

}  // namespace

void SceneManager::define(std::string name, Factory factory) {
    factories_.insert_or_assign(std::move(name), std::move(factory));
}

void SceneManager::loadScene(const std::string& name, View view, const SceneParams& params) {
    if (!loaded_.contains(name)) loaded_.emplace(name, make(name));
    if (view == View::Build) build(loaded_.at(name), params);
}

void SceneManager::gotoScene(const std::string& name, const SceneParams& params) {
    // Fails for an unknown name before the overlay or the current scene is touched.
    loadScene(name, View::Defer);
    const Ref<Scene> next = loaded_.at(name);
    hideOverlay();
    if (current_) leave(std::move(current_));
    current_ = next;
    currentName_ = name;
    build(next, params);
    // `onCreate` may have gone to another scene; entering this one too would show both.
    if (current_ == next) enter(next, params);
}

void SceneManager::showOverlay(const std::string& name, const SceneParams& params) {
    const Ref<Scene> overlay = make(name);
    hideOverlay();
    overlay_ = overlay;
    build(overlay, params);
    if (current_) current_->onOverlayBegan();
    if (overlay_ == overlay) enter(overlay, params);
}

void SceneManager::hideOverlay() {
    // Taken out before the events run, so a nested call finds no overlay to hide.
    const Ref<Scene> overlay = std::move(overlay_);
    if (!overlay) return;
    leave(overlay);
    overlay->onDestroy();
    overlay->removeSelf();
    if (current_) current_->onOverlayEnded();
}

Ref<Scene> SceneManager::make(const std::string& name) const {
    const auto found = factories_.find(name);
    require(found != factories_.end(), "there is no scene named '" + name + "'");
    return found->second();
}

void SceneManager::build(const Ref<Scene>& scene, const SceneParams& params) {
    // Having a parent marks a scene as built, which keeps `onCreate` to one call.
    if (scene->parent()) return;
    if (!root_) root_ = parent_.add<Group>();
    scene->setVisible(false);
    root_->insert(scene);
    scene->onCreate(params);
}

}  // namespace engine
