// The race HUD and the level HUD in a real window (under Xvfb in CI) at three window sizes:
// after the go, with the house banner up and the near-miss badge shown, no two of the pause
// button, the banner, the position board, the place panel (or the level HUD), the badge, the
// dial and the on-screen buttons overlap, and no rider's name tag is drawn in the top bar of
// the banner and the pause button.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bike/bike_control.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/store/memory_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "game/omni.h"
#include "game/starting_cam_set.h"
#include "scene/game_scene.h"
#include "scene/quick_race.h"
#include "tests/support/window_game.h"

namespace {

struct Size {
    int width, height;
};
struct Case {
    Size size;
    int track;  // 0 a race, 2 a level
};

using Named = std::pair<std::string, engine::Rect>;

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.bottom() && b.y < a.bottom();
}

engine::Rect unite(const engine::Rect& a, const engine::Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.bottom(), b.bottom());
    return {x0, y0, x1 - x0, y1 - y0};
}

// The house banner at the top of the screen, once its load has come in.
const engine::SceneObject* banner(engine::Scene& scene) {
    const engine::SceneObject* canvas = scene.find("houseAds");
    if (!canvas) return nullptr;
    for (const engine::SceneObject* c : canvas->children()) {
        if (c->name().rfind("banner", 0) == 0 && c->activeInHierarchy()) return c;
    }
    return nullptr;
}

class HudLayoutWindow : public ::testing::TestWithParam<Case> {};

TEST_P(HudLayoutWindow, NothingOverlaps) {
    const Case c = GetParam();
    rovanta::omniReset();
    testsupport::WindowGame game{7};
    game.engine.addSystem<engine::MemoryStore>();
    auto& config = game.engine.config();
    config.set("window.width", std::to_string(c.size.width));
    config.set("window.height", std::to_string(c.size.height));
    config.set("ads.house", "true");
    config.set("ads.house.fillRate", "1");  // the banner always comes
    config.set("ads.house.loadSeconds", "0");
    if (!game.open()) GTEST_SKIP() << "no display";
    rovanta::GameScene scene = rovanta::buildGameScene(game.engine);
    ASSERT_TRUE(rovanta::startQuickRace(scene, c.track, 3, true, false));
    game.frames(30 * 9);  // the countdown, then 5 s of riding
    for (int wait = 0; wait < 100 && !banner(game.engine.scene()); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the network answers on its thread
        game.frames(1);
    }
    auto& ui = *game.engine.system<engine::UiSystem>();
    auto* bike = scene.camSet->meraSkootar->getComponent<rovanta::BikeControl>();
    ASSERT_TRUE(bike->rrace);
    scene.screens.bonusItem->setActive(true);  // as after a near miss
    testsupport::Picture pic =
        game.screenshot("hud_layout_" + std::to_string(c.size.width) + "_track" + std::to_string(c.track));
    ASSERT_TRUE(pic.ok());
    ASSERT_EQ(pic.width, c.size.width);

    scene.screens.bonusItem->setActive(true);  // again, should a near miss of the last frames have ended
    std::vector<Named> shown;
    auto add = [&](const std::string& name, const engine::SceneObject* o) {
        const auto rect = o ? ui.screenRect(*o) : std::nullopt;
        ASSERT_TRUE(rect) << name << " shown";
        shown.emplace_back(name, *rect);
    };
    const engine::SceneObject* ad = banner(game.engine.scene());
    add("banner", ad);
    add("pause", game.engine.scene().find("gpUIs/pause"));
    add("near-miss badge", scene.screens.bonusItem.get());
    add("dial", bike->hud.tachometerNeedle->parent());
    add("gas", bike->hud.accelerate.get());
    add("brake", bike->hud.brake.get());
    add("nitro", bike->hud.nitro.get());
    add("camera", bike->hud.camera.get());
    if (c.track == 2) {
        add("level HUD", bike->levelScreens.bwgUI.get());
    } else {
        add("place panel", scene.screens.standing.get());
        std::optional<engine::Rect> board;
        for (const auto& row : scene.screens.boardRows) {
            const auto rect = ui.screenRect(*row.get());
            ASSERT_TRUE(rect) << "every board row shown";
            board = board ? unite(*board, *rect) : *rect;
        }
        shown.emplace_back("board", *board);
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto& [name, rect] = shown[i];
        EXPECT_TRUE(rect.x >= 0 && rect.y >= 0 && rect.x + rect.width <= pic.width && rect.bottom() <= pic.height)
            << name << " on screen, " << pic.path;
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            EXPECT_FALSE(overlap(rect, shown[j].second)) << name << " and " << shown[j].first << ", " << pic.path;
        }
    }

    // A name tag is drawn only below the top bar: the banner and the pause button.
    ASSERT_EQ(shown[0].first, "banner");
    ASSERT_EQ(shown[1].first, "pause");
    const engine::Rect topBar = unite(shown[0].second, shown[1].second);
    const auto* camera = scene.camSet->saadaCam->getComponent<engine::Camera>();
    const float aspect = static_cast<float>(pic.width) / static_cast<float>(pic.height);
    int drawn = 0;
    for (int k = 1; k <= 7; ++k) {
        const engine::SceneObject* rider = game.engine.scene().find("aiBike" + std::to_string(k));
        const engine::SceneObject* tag = rider && rider->activeInHierarchy() ? rider->find("nameTag") : nullptr;
        if (!tag || !tag->getComponent<engine::Canvas>()->enabled()) continue;
        const engine::Vector3 top =
            camera->worldToViewportPoint(tag->position() + tag->up() * 22 * tag->lossyScale().y, aspect);
        if (top.z <= camera->nearClip || top.x < 0 || top.x > 1) continue;
        ++drawn;
        EXPECT_GT((1 - top.y) * static_cast<float>(pic.height), topBar.bottom()) << "aiBike" << k << "'s tag";
    }
    if (c.track != 2) {
        EXPECT_GT(drawn, 0) << "the pack's tags are in sight";
    }
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    const Case& c = info.param;
    return std::to_string(c.size.width) + "x" + std::to_string(c.size.height) + (c.track == 2 ? "_level" : "_race");
}

INSTANTIATE_TEST_SUITE_P(Sizes, HudLayoutWindow,
                         ::testing::Values(Case{{1280, 720}, 0}, Case{{1920, 1080}, 0}, Case{{800, 600}, 0},
                                           Case{{1280, 720}, 2}, Case{{1920, 1080}, 2}, Case{{800, 600}, 2}),
                         caseName);

}  // namespace
