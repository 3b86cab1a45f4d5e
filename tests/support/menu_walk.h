// The clicks of a player going from the game's main menu to a started race in simple mode with
// the on-screen controls, on the real menu's buttons (a WindowGame at 30 frames a second).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/window_game.h"

namespace testsupport {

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
        ASSERT_TRUE(menuClick(game, "mulkPanel/page0/0")) << "a country";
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

}  // namespace testsupport
