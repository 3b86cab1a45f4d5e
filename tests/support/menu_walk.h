// The game's scene in a window on its menu, and the clicks of a player going from the main menu
// to a started race in simple mode with the on-screen controls, on the real menu's buttons (a
// WindowGame at 30 frames a second):
//
//   testsupport::WindowGame game{7};
//   rovanta::GameScene scene;
//   if (!testsupport::openMenu(game, scene)) GTEST_SKIP() << "no display";
//   ASSERT_NO_FATAL_FAILURE(testsupport::rideFromMenu(game, 0));
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/store/memory_store.h"
#include "game/omni.h"
#include "scene/game_scene.h"
#include "tests/support/window_game.h"

namespace testsupport {

// As at launch: the race state reset, a store (a memory store unless the test added its own),
// the window (with the config the test set), the scene built and its first frames run, which
// show the menu. False when no window opens.
inline bool openMenu(WindowGame& game, rovanta::GameScene& scene) {
    rovanta::omniReset();
    if (!game.engine.system<engine::Store>()) game.engine.addSystem<engine::MemoryStore>();
    if (!game.open()) return false;
    scene = rovanta::buildGameScene(game.engine);
    game.frames(3);
    return true;
}

inline constexpr const char* kMenu = "menuKaAzab/";

// Clicks the button at the menu's path and lets the menu's waits pass; false when it is not shown.
inline bool menuClick(WindowGame& game, const std::string& path, int framesAfter = 6) {
    if (!game.click(kMenu + path)) return false;
    game.frames(framesAfter);
    return true;
}

// Play, (the country on a first run), the track, the laps or level 1, start, and the
// instructions' start control, which is left unclicked: `ride` is its path, for the caller to
// click. Each step is checked.
inline void walkToInstructions(WindowGame& game, int track, bool firstRun = true) {
    ASSERT_TRUE(menuClick(game, "mainPanel/play")) << "the play button";
    if (firstRun) {
        ASSERT_TRUE(menuClick(game, "mulkPanel/page0/asia/0")) << "a country";
    }
    ASSERT_TRUE(menuClick(game, "trackPanel/track" + std::to_string(track))) << "the track";
    if (track < 2) {
        ASSERT_TRUE(menuClick(game, "lapPanel/laps2", 36)) << "the laps";
    } else {
        ASSERT_TRUE(menuClick(game, "lvlPanel/level0")) << "level 1";
        ASSERT_TRUE(menuClick(game, "lvlPanel/play", 36)) << "the level's play";
    }
    ASSERT_TRUE(menuClick(game, "ftSettings/start", 36)) << "the pre-race start";
}

inline constexpr const char* kRide = "sukhiLoading/start";

// From the main menu to a started race on `track`: the walk, then the instructions' start
// control, held for `held` frames (the race starts at the frame after).
inline void rideFromMenu(WindowGame& game, int track, int held = 2) {
    ASSERT_NO_FATAL_FAILURE(walkToInstructions(game, track));
    ASSERT_TRUE(game.click(std::string(kMenu) + kRide, held)) << "the instructions' start";
}

}  // namespace testsupport
