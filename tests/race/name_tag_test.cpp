// The riders' name tags: capped on screen when the camera comes close, at their own size
// beyond; in the real race, no tag ever covers more than its share of the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "race/name_tag_size.h"
#include "tests/support/game_scene_fixture.h"

namespace rovanta {
namespace {

TEST(NameTag, ShrinksOnlyNearerThanItsCap) {
    struct Case {
        const char* why;
        float distance;
        float scale;
    };
    // A tag 44 units tall at 0.01 m a unit (0.44 m) covers 5 % of a 60° view from 7.62 m.
    const Case cases[] = {
        {"far: its own size", 30, 0.01f},
        {"just beyond the cap", 7.7f, 0.01f},
        {"half as far: half as large", 3.81f, 0.005f},
        {"at the camera: nothing", 0, 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(cappedTagScale(0.01f, 44, c.distance, 60, 0.05f), c.scale, 1e-4f) << c.why;
}

class NameTagScene : public ::testing::TestWithParam<int> {};

TEST_P(NameTagScene, NoTagCoversMoreThanItsShareOfTheView) {
    const int track = GetParam();
    testsupport::GameSceneFixture game({track});
    ASSERT_TRUE(game.startQuickRace(track, 3, true));
    game.frames(3);
    const engine::SceneObject* eye = game.camSet().saadaCam.get();
    const auto* camera = eye ? eye->getComponent<engine::Camera>() : nullptr;
    ASSERT_TRUE(camera);
    float most = 0;                                     // the largest share of the view's height a tag in sight covered
    for (int frame = 0; frame < 60 * 20; frame += 6) {  // the grid, the start and the pack
        game.frames(6);
        for (int k = 1; k <= 7; ++k) {
            const engine::SceneObject* rider = game.engine.scene().find("aiBike" + std::to_string(k));
            const engine::SceneObject* tag = rider ? rider->find("nameTag") : nullptr;
            ASSERT_TRUE(tag) << "aiBike" << k;
            const float half = 22 * tag->lossyScale().y;
            const engine::Vector3 top =
                camera->worldToViewportPoint(tag->position() + engine::Vector3::up() * half, 16.0f / 9);
            const engine::Vector3 foot =
                camera->worldToViewportPoint(tag->position() - engine::Vector3::up() * half, 16.0f / 9);
            auto onScreen = [&](engine::Vector3 v) {
                return v.z > camera->nearClip && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
            };
            if (onScreen(top) && onScreen(foot)) most = std::max(most, top.y - foot.y);
        }
    }
    EXPECT_GT(most, 0.01f) << "the tags were seen";
    EXPECT_LT(most, 0.05f * 1.15f) << "the largest tag";
}

INSTANTIATE_TEST_SUITE_P(Tracks, NameTagScene, ::testing::Values(0, 1),
                         [](const auto& param) { return "track" + std::to_string(param.param); });

}  // namespace
}  // namespace rovanta
