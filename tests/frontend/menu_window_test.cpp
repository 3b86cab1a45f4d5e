// The menu in a real window (under Xvfb in CI) at three window sizes: a player's walk from launch
// to a started race by mouse clicks on the real buttons, with a screenshot of each screen on the
// way (kept in ROVANTA_SHOTS when that names a folder) and, on each, every button's caption inside
// its button and every button inside the window.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/config.h"
#include "engine/store/memory_store.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_system.h"
#include "game/omni.h"
#include "game/starting_cam_set.h"
#include "game/stored_keys.h"
#include "scene/game_scene.h"
#include "tests/support/menu_walk.h"
#include "tests/support/window_game.h"

namespace {

struct Size {
    int width, height;
};

class MenuWindow : public ::testing::TestWithParam<Size> {};

// Every shown button lies inside the window, and its caption's text inside the button.
void expectLaidOut(testsupport::WindowGame& game, const std::string& screen) {
    auto& ui = *game.engine.system<engine::UiSystem>();
    const float w = static_cast<float>(ui.screenWidth()), h = static_cast<float>(ui.screenHeight());
    for (engine::UiButton* b : game.engine.scene().find("menuKaAzab")->getComponentsInChildren<engine::UiButton>()) {
        const auto rect = ui.screenRect(b->object());
        if (!rect) continue;
        EXPECT_TRUE(rect->x >= -1 && rect->y >= -1 && rect->right() <= w + 1 && rect->bottom() <= h + 1)
            << screen << ": " << b->object().name() << " outside the window";
        const engine::SceneObject* caption = b->object().find("caption");
        auto* text = caption ? caption->getComponent<engine::UiText>() : nullptr;
        if (!text || text->text.empty()) continue;
        const auto scale = rect->height / b->object().getComponent<engine::UiRect>()->sizeDelta.y;
        const engine::Vector2 size = ui.measureText(text->text, text->fontSize, text->bold);
        EXPECT_LE(size.x * scale, rect->width - 4)
            << screen << ": the caption \"" << text->text << "\" is wider than its button";
    }
}

TEST_P(MenuWindow, APlayerClicksFromLaunchToARace) {
    const Size size = GetParam();
    rovanta::omniReset();
    testsupport::WindowGame game{7};
    game.engine.addSystem<engine::MemoryStore>();
    game.engine.config().set("window.width", std::to_string(size.width));
    game.engine.config().set("window.height", std::to_string(size.height));
    if (!game.open()) GTEST_SKIP() << "no display";
    rovanta::GameScene scene = rovanta::buildGameScene(game.engine);
    game.frames(3);
    const std::string tag = std::to_string(size.width) + "x" + std::to_string(size.height) + "_";
    auto look = [&](const std::string& screen) {
        testsupport::Picture shot = game.screenshot("menu_" + tag + screen);
        EXPECT_TRUE(shot.ok()) << screen;
        expectLaidOut(game, screen);
    };
    auto click = [&](const std::string& path, int after = 8) { return testsupport::menuClick(game, path, after); };

    look("main");
    ASSERT_TRUE(click("mainPanel/garage"));
    look("garage");
    ASSERT_TRUE(click("garagePanel/colours/colour1"));
    look("garage_no_cash");
    ASSERT_TRUE(click("garagePanel/incPanel/box/ok"));
    ASSERT_TRUE(click("garagePanel/back"));
    ASSERT_TRUE(click("mainPanel/bottomPanel/b0"));
    look("settings");
    ASSERT_TRUE(click("settingsPanel/box/done"));
    ASSERT_TRUE(click("mainPanel/profile"));
    look("profile");
    ASSERT_TRUE(click("profilePanel/box/done"));
    ASSERT_TRUE(click("mainPanel/bottomPanel/b5"));
    look("quit");
    ASSERT_TRUE(click("quitPanel/box/no"));

    ASSERT_TRUE(click("mainPanel/play"));
    look("countries");
    ASSERT_TRUE(click("mulkPanel/page0/3"));
    look("tracks");
    ASSERT_TRUE(click("trackPanel/track2"));
    look("levels");
    ASSERT_TRUE(click("lvlPanel/back"));
    ASSERT_TRUE(click("trackPanel/track0"));
    look("laps");
    ASSERT_TRUE(click("lapPanel/laps2", 36));
    look("pre_race");
    ASSERT_TRUE(click("ftSettings/start", 36));
    look("instructions");
    ASSERT_TRUE(game.click(std::string(testsupport::kMenu) + testsupport::kRide));
    // The track is built behind the loading view over a few frames, with its colliders' trees on
    // worker threads: a loaded machine takes more frames for it.
    for (int frame = 0; frame < 300 && scene.camSet->meraSkootar.get() != scene.bikes[0]; ++frame) game.frames(1);
    game.frames(10);
    ASSERT_EQ(scene.camSet->meraSkootar.get(), scene.bikes[0]) << "the race started";
    EXPECT_FALSE(scene.menu.root->activeInHierarchy());
    EXPECT_TRUE(game.screenshot("menu_" + tag + "race").ok());
}

INSTANTIATE_TEST_SUITE_P(Sizes, MenuWindow, ::testing::Values(Size{1280, 720}, Size{1920, 1080}, Size{800, 600}),
                         [](const ::testing::TestParamInfo<Size>& p) {
                             return std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
                         });

}  // namespace
