// The pause screen in a real window (under Xvfb in CI), as a player sees it: Escape during a race
// shows it over the standing race, and the arrow keys ring its buttons one after the other.
#include <gtest/gtest.h>

#include "engine/ui/ui_system.h"
#include "frontend/on_screen_controls.h"
#include "game/starting_cam_set.h"
#include "scene/game_scene.h"
#include "tests/support/menu_walk.h"
#include "tests/support/window_game.h"

namespace {

using testsupport::Picture;

bool amber(engine::Color c) { return c.r > 0.85f && c.g > 0.5f && c.g < 0.8f && c.b < 0.3f; }

// Amber pixels along a horizontal line between two fractions of the width.
int amberAlong(const Picture& pic, float y, float x0, float x1) {
    int n = 0;
    for (float x = x0; x < x1; x += 0.002f) n += amber(pic.at(x, y));
    return n;
}

TEST(PauseWindow, EscapeShowsThePauseScreenAndTheArrowsRingItsButtons) {
    testsupport::WindowGame game{7};
    rovanta::GameScene scene;
    if (!testsupport::openMenu(game, scene)) GTEST_SKIP() << "no display";
    ASSERT_NO_FATAL_FAILURE(testsupport::rideFromMenu(game, 0));
    game.frames(156);  // through the countdown
    auto& controls = *scene.rig->getComponent<rovanta::onScreenControls>();
    game.input().setKey("escape", true);
    game.frames(1);
    game.input().setKey("escape", false);
    game.frames(2);
    ASSERT_TRUE(controls.isgp);
    Picture plain = game.screenshot("pause_screen");
    ASSERT_TRUE(plain.pixels);

    game.input().setKey("down", true);  // the first walk rings the first button
    game.frames(1);
    game.input().setKey("down", false);
    game.frames(1);
    game.input().setKey("down", true);  // and the next one down
    game.frames(1);
    game.input().setKey("down", false);
    Picture ringed = game.screenshot("pause_screen_focus");
    ASSERT_TRUE(ringed.pixels);
    EXPECT_TRUE(controls.isgp) << "the walk is no key of the race";

    // The panel in the middle, its "PAUSED" in amber; the restart button (second of three)
    // ringed in amber in the second picture only.
    EXPECT_GT(amberAlong(plain, 0.34f, 0.44f, 0.56f), 3) << "the title";
    auto& ui = *game.engine.system<engine::UiSystem>();
    const auto rect = ui.screenRect(*game.engine.scene().find("pauseUi/pauseScreen/panel/restart"));
    ASSERT_TRUE(rect);
    // The rows just above the button: the ring's top edge, where the plain picture has the panel.
    int ringRows = 0, plainRows = 0;
    for (float y = rect->y - 8; y < rect->y; y += 1) {
        const float v = y / static_cast<float>(ui.screenHeight());
        ringRows += amberAlong(ringed, v, 0.42f, 0.58f) > 20;
        plainRows += amberAlong(plain, v, 0.42f, 0.58f) > 20;
    }
    EXPECT_GT(ringRows, 0) << "the ring above the restart button";
    EXPECT_EQ(plainRows, 0);
}

}  // namespace
