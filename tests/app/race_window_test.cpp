// The game in a real window (under Xvfb in CI), as a player starts it: the menu on the first
// frame, a click on a track's button starts the race, and the countdown's amber digits show
// over the track with the place, lap and clock panel.
#include <gtest/gtest.h>
#include <cstdio>
#include <string>

#include "app/session.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/store/memory_store.h"
#include "engine/ui/ui_system.h"
#include "scene/game_scene.h"
#include "game/omni.h"
#include "game/starting_cam_set.h"
#include "tests/support/picture.h"

namespace {

using testsupport::Picture;

Picture screenshot(app::Session& session, engine::Engine& engine, const std::string& name) {
    std::string path = ::testing::TempDir() + name;
    std::remove(path.c_str());
    session.renderer().requestScreenshot(path);
    for (int i = 0; i < 2; ++i) engine.runFrame(1.0f / 30);
    return testsupport::loadPicture(path);
}

bool amber(engine::Color c) { return c.r > 0.85f && c.g > 0.5f && c.g < 0.8f && c.b < 0.3f; }

TEST(RaceWindow, AClickOnTheMenuStartsTheRaceAndTheCountdownShows) {
    rovanta::omniReset();
    engine::Engine engine{7};
    engine.addSystem<engine::MemoryStore>();
    app::Session session(engine, false);
    if (!session.windowed()) GTEST_SKIP() << "no display";
    rovanta::GameScene scene = rovanta::buildGameScene(engine);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0f / 30);
    };
    frames(3);
    ASSERT_TRUE(scene.menu.root->activeInHierarchy()) << "the menu first";
    auto* button = scene.menu.root->find("panel/track0");
    ASSERT_NE(button, nullptr);
    auto rect = engine.system<engine::UiSystem>()->screenRect(*button);
    ASSERT_TRUE(rect.has_value());
    auto& input = *engine.system<engine::Input>();
    input.setMousePosition(rect->center());
    input.setMouseButton(true);
    frames(2);
    input.setMouseButton(false);
    frames(2);
    ASSERT_EQ(scene.camSet->meraSkootar.get(), scene.bikes[0]) << "the click started a race on track 0";
    EXPECT_FALSE(scene.menu.root->activeInHierarchy());

    frames(45);  // 1.5 s: "3" shows
    Picture pic = screenshot(session, engine, "race_window_countdown.png");
    ASSERT_TRUE(pic.pixels);
    int digit = 0;  // the amber "3" across the middle
    for (float x = 0.44f; x < 0.56f; x += 0.005f) digit += amber(pic.at(x, 0.36f)) || amber(pic.at(x, 0.30f));
    EXPECT_GT(digit, 3) << "the countdown's digit in the middle";
    engine::Color panel = pic.at(0.9f, 0.05f);
    EXPECT_LT(panel.r + panel.g + panel.b, 0.7f) << "the dark place, lap and clock panel at the top right";
}

}  // namespace
