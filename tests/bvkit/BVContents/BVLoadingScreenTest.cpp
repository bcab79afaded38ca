/*
 * Checks when the loading screen changes the scene. The fixture registers a scene that notes the
 * number it is entered with, so the tests can tell whether and how often the change took place. On
 * the default host it comes after a wait, unless the screen is hidden first; under the Simulator
 * profile it comes at once and nothing is drawn.
 */
#include "bvkit/BVContents/BVLoadingScreen.hpp"
#include "support/PresentationTest.hpp"

namespace bvkit {
namespace {

class LoadingScreenTest : public support::PresentationTest {
protected:
    struct Party : engine::Scene {
        explicit Party(std::vector<int>& entries) : entries(entries) {}
        // The cast throws std::bad_any_cast unless the parameter holds exactly an int, which the
        // tests' .scene = 7 does.
        void onEnter(const engine::SceneParams& params) override { entries.push_back(std::any_cast<int>(params)); }
        std::vector<int>& entries;
    };

    explicit LoadingScreenTest(const support::TestOptions& options = {}) : PresentationTest(options) {
        library.scenes().define("party", [this] { return std::make_shared<Party>(entries); });
    }

    std::string launchImage() { return host::visibleNodes(host.runtime()).at(0).image; }

    std::vector<int> entries;
    BVLoadingScreen& loading = library.loadingScreen();
};

TEST_F(LoadingScreenTest, EntersTheSceneWhenTheBarIsFullAndThenForgetsIt) {
    loading.gotoSceneWithLoading("party", {.scene = 7});
    // No loadTime is given, so the default counts: at 4950 ms the screen still stands, and at 4950
    // + 50 = 5000 ms it is gone.
    host.wait(4950ms);
    EXPECT_EQ(launchImage(), "Default.png");
    EXPECT_NEAR(host.findText("Loading...").at(0).bounds.center().y, 340, 1e-6);
    EXPECT_TRUE(entries.empty());
    host.wait(50ms);
    EXPECT_FALSE(host.showsText("Loading..."));

    // Showing the screen again for longer than the load time must not add a second 7, as the first
    // change used up the request.
    loading.showLoadingScreen();
    host.wait(6s);
    EXPECT_TRUE(host.showsText("Loading..."));
    EXPECT_EQ(entries, std::vector{7});
}

TEST_F(LoadingScreenTest, HidingItCallsTheChangeOff) {
    loading.showLoadingScreen();
    loading.gotoSceneWithLoading("party", {.loadTime = 500ms, .scene = 7});
    loading.hideLoadingScreen();
    host.wait(1s);
    EXPECT_TRUE(entries.empty());
    EXPECT_FALSE(host.showsText("Loading..."));
}

struct DesktopLoadingScreenTest : LoadingScreenTest {
    DesktopLoadingScreenTest() : LoadingScreenTest({.profile = host::Profile::Simulator}) {}
};

TEST_F(DesktopLoadingScreenTest, GoesToTheSceneAtOnce) {
    loading.gotoSceneWithLoading("party", {.scene = 7});
    EXPECT_EQ(entries, std::vector{7});
    EXPECT_TRUE(host::visibleNodes(host.runtime()).empty());
}

struct LoadingScreenGallery : LoadingScreenTest {
    LoadingScreenGallery() : LoadingScreenTest({.pixels = {640, 1136}}) {}
};

TEST_F(LoadingScreenGallery, OnATallScreen) {
    loading.showLoadingScreen();
    host.wait(3s);
    EXPECT_EQ(launchImage(), "Default-568h@2x.png");
    host.savePicture("widgets/loading-screen");
}

}  // namespace
}  // namespace bvkit
