// The finish banner in a real window (under Xvfb in CI), at the end of a race on track 0: the
// winner's banner and the sixth's, each a band across the middle of the view with the place in
// its own colour, between the position board and the place panel; gone again when the results
// board comes up, which keeps clear of the two as well, in a wide window and in a 4:3 one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "bike/bike_control.h"
#include "bike/race_rules.h"
#include "content/palette.h"
#include "engine/core/scene.h"
#include "engine/store/memory_store.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "game/omni.h"
#include "game/starting_cam_set.h"
#include "scene/game_scene.h"
#include "scene/quick_race.h"
#include "tests/support/window_game.h"

namespace {

using testsupport::Picture;

float gap(engine::Color a, engine::Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// The share of samples in `rect` (screen pixels) of about this colour.
float shareOf(const Picture& pic, const engine::Rect& rect, engine::Color colour) {
    int like = 0, all = 0;
    for (float y = rect.y; y < rect.bottom(); y += 2) {
        for (float x = rect.x; x < rect.x + rect.width; x += 2) {
            ++all;
            like += gap(pic.at(x / static_cast<float>(pic.width - 1), y / static_cast<float>(pic.height - 1)), colour) <
                    0.15f;
        }
    }
    return all ? static_cast<float>(like) / static_cast<float>(all) : 0;
}

bool apart(const engine::Rect& r, const engine::Rect& q) {
    return r.right() <= q.x + 1 || q.right() <= r.x + 1 || r.bottom() <= q.y + 1 || q.bottom() <= r.y + 1;
}

struct Finish {
    int place;
    int width, height;
};

// The position board's rows together.
engine::Rect boardRect(engine::UiSystem& ui, const rovanta::GameScene& scene) {
    engine::Rect all = *ui.screenRect(*scene.screens.boardRows[0].get());
    for (const engine::ObjectRef& row : scene.screens.boardRows) {
        const engine::Rect r = *ui.screenRect(*row.get());
        const float right = std::max(all.right(), r.right()), bottom = std::max(all.bottom(), r.bottom());
        all.x = std::min(all.x, r.x);
        all.y = std::min(all.y, r.y);
        all.width = right - all.x;
        all.height = bottom - all.y;
    }
    return all;
}

class FinishBannerWindow : public ::testing::TestWithParam<Finish> {};

TEST_P(FinishBannerWindow, ThePlaceReadsAcrossTheMiddleOfTheView) {
    const int place = GetParam().place;
    rovanta::omniReset();
    testsupport::WindowGame game{7};
    game.engine.config().set("window.width", std::to_string(GetParam().width));
    game.engine.config().set("window.height", std::to_string(GetParam().height));
    game.engine.addSystem<engine::MemoryStore>();
    if (!game.open()) GTEST_SKIP() << "no display";
    rovanta::GameScene scene = rovanta::buildGameScene(game.engine);
    ASSERT_TRUE(rovanta::startQuickRace(scene, 0, 3, true, false));
    game.frames(30 * 9);  // the countdown, then 5 s of racing
    auto* bike = scene.camSet->meraSkootar->getComponent<rovanta::BikeControl>();
    ASSERT_TRUE(bike->rrace);
    // The riders ahead are home already; the player crosses the line for the last time.
    for (int k = 1; k < place; ++k) rovanta::omni::setFinishPosition(k, k);
    rovanta::omni::lap1 = 3;
    bike->object().send("navaNavelaLaap");
    ASSERT_EQ(rovanta::omni::finishPosition(0), place);
    game.frames(36);  // the banner comes at 1 s

    Picture pic = game.screenshot("finish_banner_place" + std::to_string(place));
    ASSERT_TRUE(pic.ok());
    auto& ui = *game.engine.system<engine::UiSystem>();
    const engine::SceneObject& banner = *bike->screens.tOver.get();
    const auto band = ui.screenRect(banner);
    ASSERT_TRUE(band) << "the banner is shown";
    EXPECT_LT(band->y, pic.height * 0.5f);
    EXPECT_GT(band->bottom(), pic.height * 0.5f) << "across the middle";
    const auto board = boardRect(ui, scene);
    const auto standing = ui.screenRect(*scene.screens.standing.get());
    ASSERT_TRUE(standing);
    EXPECT_TRUE(apart(*band, board)) << "the board in view";
    EXPECT_TRUE(apart(*band, *standing)) << "the place panel in view";
    const engine::SceneObject& words = *banner.child(static_cast<std::size_t>(place - 1))->find("words");
    EXPECT_EQ(words.getComponent<engine::UiText>()->text, "YOU FINISHED " + rovanta::placeText(place));
    const auto wordsRect = ui.screenRect(words);
    ASSERT_TRUE(wordsRect);
    // The place in its colour: amber for the winner, white further back; on the dark band
    // around it, which hides the road.
    const engine::Color colour = place == 1 ? rovanta::palette::accent : rovanta::palette::text;
    EXPECT_GT(shareOf(pic, *wordsRect, colour), 0.04f) << pic.path;
    const auto* text = words.getComponent<engine::UiText>();
    const float scale = wordsRect->height / words.getComponent<engine::UiRect>()->sizeDelta.y;
    EXPECT_LE(ui.measureText(text->text, text->fontSize, text->bold).x * scale, band->width) << "the words on the band";
    const engine::Rect left{band->x + 4, band->y + 4, band->width * 0.12f, band->height - 8};
    const engine::Color dark = rovanta::palette::panel;
    EXPECT_GT(shareOf(pic, left, engine::Color(dark.r, dark.g, dark.b)), 0.7f) << pic.path;

    game.frames(66);  // the results board at 3 s
    EXPECT_FALSE(ui.screenRect(banner)) << "the banner makes way for the results";
    game.screenshot("finish_results_place" + std::to_string(place));
    const auto results = ui.screenRect(*scene.screens.scoreScreen.get());
    ASSERT_TRUE(results);
    EXPECT_TRUE(apart(*results, boardRect(ui, scene))) << "the results clear of the board";
    EXPECT_TRUE(apart(*results, *ui.screenRect(*scene.screens.standing.get()))) << "and of the place panel";
}

INSTANTIATE_TEST_SUITE_P(Places, FinishBannerWindow, ::testing::Values(Finish{1, 1280, 720}, Finish{6, 800, 600}),
                         [](const auto& param) {
                             return "place" + std::to_string(param.param.place) + "_" +
                                    std::to_string(param.param.width) + "x" + std::to_string(param.param.height);
                         });

}  // namespace
