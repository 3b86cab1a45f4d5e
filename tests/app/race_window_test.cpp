// The game in a real window (under Xvfb in CI), as a player starts it: the menu on the first
// frame, the clicks through the menu to the instructions' start control start the race, and the countdown's amber
// digits show over the track with the place, lap and clock panel.
#include <gtest/gtest.h>

#include "game/starting_cam_set.h"
#include "scene/game_scene.h"
#include "tests/support/menu_walk.h"
#include "tests/support/window_game.h"

namespace {

using testsupport::Picture;

bool amber(engine::Color c) { return c.r > 0.85f && c.g > 0.5f && c.g < 0.8f && c.b < 0.3f; }

TEST(RaceWindow, AClickOnTheMenuStartsTheRaceAndTheCountdownShows) {
    testsupport::WindowGame game{7};
    rovanta::GameScene scene;
    if (!testsupport::openMenu(game, scene)) GTEST_SKIP() << "no display";
    ASSERT_TRUE(scene.menu.root->activeInHierarchy()) << "the menu first";
    ASSERT_NO_FATAL_FAILURE(testsupport::rideFromMenu(game, 0));
    game.frames(2);
    ASSERT_EQ(scene.camSet->meraSkootar.get(), scene.bikes[0]) << "the click started a race on track 0";
    EXPECT_FALSE(scene.menu.root->activeInHierarchy());

    game.frames(45);  // 1.5 s: "3" shows
    Picture pic = game.screenshot("race_window_countdown");
    ASSERT_TRUE(pic.pixels);
    int digit = 0;  // the amber "3" across the middle
    for (float x = 0.44f; x < 0.56f; x += 0.005f) digit += amber(pic.at(x, 0.36f)) || amber(pic.at(x, 0.30f));
    EXPECT_GT(digit, 3) << "the countdown's digit in the middle";
    engine::Color panel = pic.at(0.9f, 0.05f);
    EXPECT_LT(panel.r + panel.g + panel.b, 0.7f) << "the dark place, lap and clock panel at the top right";
}

}  // namespace
