// The position board in a real window (under Xvfb in CI), mid-race on track 0: eight plates
// down the left edge, one under the other in place order and none over another, the player's
// plate in the colour of its place.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/store/memory_store.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "game/omni.h"
#include "race/standings_rules.h"
#include "scene/game_scene.h"
#include "scene/quick_race.h"
#include "tests/support/window_game.h"

namespace {

using testsupport::Picture;

TEST(PositionBoardWindow, MidRaceEightPlatesInPlaceOrder) {
    rovanta::omniReset();
    testsupport::WindowGame game{7};
    game.engine.addSystem<engine::MemoryStore>();
    if (!game.open()) GTEST_SKIP() << "no display";
    rovanta::GameScene scene = rovanta::buildGameScene(game.engine);
    ASSERT_TRUE(rovanta::startQuickRace(scene, 0, 3, true, false));
    game.frames(30 * 16);  // the countdown, then 12 s of racing: the pack has spread

    Picture pic = game.screenshot("position_board_mid_race");
    ASSERT_TRUE(pic.ok());
    auto& ui = *game.engine.system<engine::UiSystem>();
    // The plates by the place their lines read, top to bottom.
    std::array<engine::Rect, 8> byPlace{};
    std::array<bool, 8> seen{};
    for (std::size_t k = 0; k < 8; ++k) {
        const engine::SceneObject* row = scene.screens.boardRows[k].get();
        const auto rect = ui.screenRect(*row);
        ASSERT_TRUE(rect) << "row " << k << " shown";
        const std::string label = row->child(1)->getComponent<engine::UiText>()->text;
        const int place = std::stoi(label.substr(0, label.find('.')));
        ASSERT_TRUE(place >= 1 && place <= 8 && !seen[place - 1]) << label;
        seen[place - 1] = true;
        byPlace[place - 1] = *rect;
    }
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_GE(byPlace[i].y, 0) << "place " << i + 1 << " on screen";
        EXPECT_LT(byPlace[i].bottom(), static_cast<float>(pic.height)) << "place " << i + 1 << " on screen";
        if (i > 0) {
            EXPECT_GE(byPlace[i].y, byPlace[i - 1].bottom() - 1) << "place " << i + 1 << " below " << i;
        }
    }

    // The player's plate, left of its flag, in the colour of the place it reads.
    const auto own = ui.screenRect(*scene.screens.boardRows[0].get());
    const engine::Color plate = rovanta::plateColour(rovanta::omni::momo);
    const engine::Color seen0 =
        pic.at((own->x + 3) / static_cast<float>(pic.width - 1), own->center().y / static_cast<float>(pic.height - 1));
    EXPECT_NEAR(seen0.r, plate.r, 0.12f) << "POS " << rovanta::omni::momo << ", " << pic.path;
    EXPECT_NEAR(seen0.g, plate.g, 0.12f) << "POS " << rovanta::omni::momo << ", " << pic.path;
    EXPECT_NEAR(seen0.b, plate.b, 0.12f) << "POS " << rovanta::omni::momo << ", " << pic.path;
}

}  // namespace
