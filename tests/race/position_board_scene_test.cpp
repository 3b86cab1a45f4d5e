// The position board in the real race on every track, from the countdown through the pack and
// past the player's finish: each refresh shows the eight riders, one line each, in the
// standings' order, each line reading its rider's place.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "bike/bike_control.h"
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

std::array<int, 8> livePlaces() {
    std::array<int, 8> live{};
    for (std::size_t k = 0; k < 8; ++k) live[k] = rovanta::omni::livePosition(static_cast<int>(k));
    return live;
}

class PositionBoardScene : public ::testing::TestWithParam<int> {};

TEST_P(PositionBoardScene, EachLineReadsItsRidersPlaceAtEveryRefresh) {
    const int track = GetParam();
    GameSceneFixture game({track});
    ASSERT_TRUE(game.startQuickRace(track, 3, true));
    game.frames(10);

    // The countdown: all level on the last place, each on a row of its own from the start.
    Board b = readBoard(game);
    std::array<float, 8> heights = b.y;
    std::sort(heights.begin(), heights.end());
    for (std::size_t k = 0; k < 8; ++k) {
        EXPECT_EQ(b.places[k], 8) << "row " << k;
        EXPECT_NEAR(heights[k], -rovanta::boardRowHeight(static_cast<int>(k) + 1), 0.5f) << "row " << k;
    }

    for (int refresh = 0; refresh < 100; ++refresh) {  // 50 s of racing
        // The board draws the places the ranking left at the end of the frame before.
        game.frames(29);
        const std::array<int, 8> live = livePlaces();
        game.frames(1);
        b = readBoard(game);
        EXPECT_EQ(b.places, live) << "at " << refresh * 0.5 << " s";
    }
}

// After the player's finish the board agrees with the results board: the player keeps the row
// of its finish place while the riders it braked in front of ride past, and every line names
// the rider of the results board's row of the place it reads.
TEST_P(PositionBoardScene, AfterThePlayersFinishTheBoardAgreesWithTheResults) {
    const int track = GetParam();
    GameSceneFixture game({track});
    ASSERT_TRUE(game.startQuickRace(track, 3, true));
    game.seconds(track == 1 ? 24 : 16);  // the countdown (and track 1's opening), then the pack
    rovanta::BikeControl* bike = game.player();
    ASSERT_TRUE(bike && bike->rrace);
    rovanta::omni::lap1 = 3;
    bike->object().send("navaNavelaLaap");
    const int finish = rovanta::omni::finishPosition(0);
    ASSERT_GE(finish, 1);

    game.seconds(4);  // the results board is up, the player brakes to a stop
    int compared = 0;
    for (int refresh = 0; refresh < 20; ++refresh) {
        game.frames(29);
        const std::array<int, 8> before = livePlaces();
        bike->poonPoon();  // the results board of this moment
        game.frames(1);
        if (livePlaces() != before) continue;  // ranked within the frame: the two read different moments
        ++compared;
        const Board b = readBoard(game);
        const std::string when = "at " + std::to_string(4 + refresh * 0.5) + " s after the finish";
        EXPECT_EQ(b.places[0], finish) << when;
        EXPECT_NEAR(b.y[0], -rovanta::boardRowHeight(finish), 60) << when;
        for (std::size_t k = 1; k < 8; ++k) {
            const auto row = static_cast<std::size_t>(b.places[k] - 1);
            EXPECT_EQ(testsupport::text(game.scene.screens.goNaam[row]), rovanta::omni::naamKiList[k])
                << "rider " << k << " on the row of place " << b.places[k] << ", " << when;
        }
    }
    EXPECT_GT(compared, 10);
    EXPECT_GT(rovanta::omni::momo, finish) << "riders passed the braking player: the live place fell behind";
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
