/*
 * Drives a SceneManager through screens and an overlay and checks which hooks run, and in what
 * order, with one string comparison. Every TellingScene made by the factories appends its name and
 * the event to the same shared string.
 */
#include <gtest/gtest.h>

#include "engine/core/Error.hpp"
#include "engine/ui/SceneManager.hpp"

namespace engine {
namespace {

class TellingScene final : public Scene {
public:
    TellingScene(std::string& story, std::string name) : story_(story), name_(std::move(name)) {}

    void onCreate(const SceneParams&) override { tell("create"); }
    void onEnter(const SceneParams& params) override { tell(params.has_value() ? "enter+" : "enter"); }
    void onExit() override { tell("exit"); }
    void onDestroy() override { tell("destroy"); }
    void onOverlayBegan() override { tell("covered"); }
    void onOverlayEnded() override { tell("uncovered"); }

private:
    void tell(const std::string& event) { story_ += name_ + ":" + event + " "; }

    // Held by reference, so the string has to outlive the scenes that write to it.
    std::string& story_;
    std::string name_;
};

TEST(SceneManagerTest, BuildsAScreenOnceAndAnOverlayEachTime) {
    std::string story;
    Group parent;
    SceneManager scenes(parent);
    for (const char* name : {"a", "b", "o"}) {
        scenes.define(name, [&story, name] { return std::make_shared<TellingScene>(story, name); });
    }
    // Defer puts nothing in the story: b is created when gotoScene first asks for it.
    scenes.loadScene("b", SceneManager::View::Defer);
    scenes.gotoScene("a");
    scenes.showOverlay("o");
    EXPECT_THROW(scenes.gotoScene("missing"), Error);
    // The 7 arrives as params, hence "enter+". Going back to a enters it again without a second
    // create.
    scenes.gotoScene("b", 7);
    scenes.gotoScene("a");
    EXPECT_EQ(story,
              "a:create a:enter o:create a:covered o:enter o:exit o:destroy a:uncovered a:exit b:create b:enter+ "
              "b:exit a:enter ");
    EXPECT_EQ(scenes.currentSceneName(), "a");
}

}  // namespace
}  // namespace engine
