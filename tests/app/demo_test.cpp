// The demo in a real window (under Xvfb in CI): what a player sees, and a click on its button.
#include <gtest/gtest.h>

#include "app/demo_hud.h"
#include "app/demo_scene.h"
#include "app/session.h"
#include "engine/core/engine.h"
#include "engine/render/frame_data.h"
#include "engine/render/renderer.h"
#include "scene/free_ride.h"
#include "tests/support/window_game.h"

namespace {

using testsupport::Picture;

class DemoWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!game.open()) GTEST_SKIP() << "no display";
        app::buildDemoScene(game.engine);
        hud = &app::buildDemoHud(game.engine);
    }
    testsupport::WindowGame game{7, 1.0f / 60};
    engine::Engine& engine = game.engine;
    app::DemoHud* hud = nullptr;
};

TEST_F(DemoWindow, ShowsSkyRoadAndHud) {
    game.frames(30);
    Picture pic = game.screenshot("demo_test");
    ASSERT_TRUE(pic.pixels) << "no screenshot at " << pic.path;

    engine::Color sky = pic.at(0.75f, 0.05f);
    EXPECT_GT(sky.b, sky.r + 0.1f) << "blue sky at the top";
    // Grey asphalt across most of the bottom (lane markings are white, the verge green).
    int grey = 0, samples = 0;
    for (float x = 0.2f; x < 0.8f; x += 0.01f, ++samples) {
        engine::Color c = pic.at(x, 0.92f);
        bool isGrey = std::abs(c.r - c.g) < 0.08f && std::abs(c.g - c.b) < 0.08f && c.r > 0.2f && c.r < 0.7f;
        if (isGrey) ++grey;
    }
    EXPECT_GT(grey, samples * 3 / 4) << "road at the bottom";
    // The HUD panel in the top-left corner: dark, with bright title text on it.
    engine::Color panel = pic.at(0.42f, 0.25f);
    EXPECT_LT(panel.r + panel.g + panel.b, 0.6f);
    int bright = 0;
    for (float x = 0.04f; x < 0.38f; x += 0.002f) {
        engine::Color c = pic.at(x, 0.085f);
        if (c.r > 0.85f && c.g > 0.85f && c.b > 0.85f) ++bright;
    }
    EXPECT_GT(bright, 10) << "title text drawn";
}

TEST_F(DemoWindow, ClickOnTheButtonCallsItsBoundMethod) {
    game.frames(5);
    ASSERT_TRUE(game.click("demoHud/panel/slowMotionButton"));
    game.frames(2);
    EXPECT_EQ(hud->clicks, 1);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0.25f);
}

}  // namespace

namespace {

TEST(PhysicsLines, F3SwitchesTheWheelRaysOnAndOff) {
    engine::Engine engine{3};
    app::Session session(engine, true);  // the null renderer gathers the same lines
    rovanta::buildFreeRide(engine, 0);
    auto& input = *engine.system<engine::Input>();
    auto& renderer = session.renderer();
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0f / 60.0f);
    };
    frames(3);
    EXPECT_TRUE(renderer.frame().lines.empty());
    input.tapKey("f3");
    frames(2);
    EXPECT_FALSE(renderer.frame().lines.empty());
    input.tapKey("f3");
    frames(2);
    EXPECT_TRUE(renderer.frame().lines.empty());
}

// A headless run gathers its last frame only, whose figures a report gives: the same as a run
// that gathered every frame.
TEST(HeadlessRun, TheLastFrameIsGatheredAsInARunThatGathersEveryFrame) {
    auto lastFrame = [](bool throughTheSession) {
        engine::Engine engine{3};
        app::Session session(engine, true);
        rovanta::buildFreeRide(engine, 0);
        if (throughTheSession) {
            session.run({.frames = 40});
        } else {
            while (engine.time().frameCount < 40) engine.runFrame(1.0f / 60.0f);
        }
        const engine::RenderStats s = session.renderer().stats();
        return std::pair{s.drawCalls, s.triangles};
    };
    const auto everyFrame = lastFrame(false);
    EXPECT_GT(everyFrame.first, 0);
    EXPECT_EQ(lastFrame(true), everyFrame);
}

}  // namespace
