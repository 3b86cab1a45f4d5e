// The position board in the real race on every track, from the countdown through the pack:
// each refresh shows the eight riders, one line each, in rank order, and the player's line
// reads the place of its own display.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "engine/ui/ui_rect.h"
#include "game/omni.h"
#include "race/standings_rules.h"
#include "tests/support/game_scene_fixture.h"

namespace {

using testsupport::GameSceneFixture;

struct Board {
    std::array<int, 8> places{};  // by racer index: the place its line reads
    std::array<float, 8> y{};     // by racer index: its row's height on the canvas
};

Board readBoard(GameSceneFixture& game) {
    Board b;
    for (std::size_t k = 0; k < 8; ++k) {
        const engine::SceneObject* row = game.scene.screens.boardRows[k].get();
        const std::string label = testsupport::text(row->child(1));
        b.places[k] = std::stoi(label.substr(0, label.find('.')));
        b.y[k] = row->getComponent<engine::UiRect>()->anchoredPosition.y;
    }
    return b;
}

class PositionBoardScene : public ::testing::TestWithParam<int> {};

TEST_P(PositionBoardScene, EightLinesInRankOrderAtEveryRefresh) {
    const int track = GetParam();
    GameSceneFixture game({track});
    ASSERT_TRUE(game.startQuickRace(track, 3, true));
    game.frames(3);

    // The countdown: all level, shown apart at once, the player at the foot of the board.
    Board b = readBoard(game);
    EXPECT_EQ(b.places[0], 8);
    for (std::size_t k = 0; k < 8; ++k) EXPECT_NEAR(b.y[k], -rovanta::boardRowHeight(b.places[k]), 0.5f) << "row " << k;

    for (int refresh = 0; refresh < 100; ++refresh) {  // 50 s of racing
        // The board draws the places the ranking left at the end of the frame before.
        game.frames(29);
        std::array<int, 8> live{};
        for (std::size_t k = 0; k < 8; ++k) live[k] = rovanta::omni::livePosition(static_cast<int>(k));
        game.frames(1);
        b = readBoard(game);
        const std::string when = ::testing::PrintToString(live) + " at " + std::to_string(refresh * 0.5) + " s";
        std::array<int, 8> sorted = b.places;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::array<int, 8>{1, 2, 3, 4, 5, 6, 7, 8})) << when;
        if (live[0] > 0) {
            EXPECT_EQ(b.places[0], live[0]) << "the player's line, " << when;
        }
        // A rider alone on its place has the line of that place.
        for (std::size_t k = 1; k < 8; ++k) {
            if (std::count(live.begin(), live.end(), live[k]) == 1) {
                EXPECT_EQ(b.places[k], live[k]) << "rider " << k << ", " << when;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tracks, PositionBoardScene, ::testing::Values(0, 1),
                         [](const auto& param) { return "track" + std::to_string(param.param); });

// A level is the player's alone: no board, and no place or lap panel.
TEST(PositionBoardScene, ALevelShowsNoBoard) {
    GameSceneFixture game({2});
    ASSERT_TRUE(game.startQuickRace(2, 3, true));
    game.seconds(6);
    EXPECT_FALSE(testsupport::shown(game.scene.screens.board));
    EXPECT_FALSE(testsupport::shown(game.scene.screens.standing));
}

}  // namespace
