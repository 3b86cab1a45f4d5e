// The race starts in first person: over the bars, in a real window (under Xvfb in CI). The
// bike's own front (bars, gloves on the grips, dash, tank top) fills the bottom middle of the
// view, clear of the speed dial at the bottom right, and is gone in the chase view.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bike/bike_control.h"
#include "content/messages.h"
#include "engine/render/camera.h"
#include "game/starting_cam_set.h"
#include "scene/game_scene.h"
#include "tests/support/menu_walk.h"
#include "tests/support/window_game.h"

namespace {

using testsupport::Picture;

bool roadGrey(engine::Color c) {
    return std::abs(c.r - c.g) < 0.08f && std::abs(c.g - c.b) < 0.08f && c.r > 0.15f && c.r < 0.7f;
}

float gap(engine::Color a, engine::Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// Samples across the bottom middle of the picture that look like the road just above the bars.
int roadBelow(const Picture& pic) {
    const engine::Color road = pic.at(0.42f, 0.64f);
    int like = 0;
    for (float x = 0.36f; x < 0.64f; x += 0.02f)
        for (float y = 0.8f; y < 0.97f; y += 0.04f) like += gap(pic.at(x, y), road) < 0.1f;
    return like;
}

TEST(FirstPersonWindow, TheRiderLooksOverTheBarsAndTheChaseViewShowsNoneOfIt) {
    testsupport::WindowGame game{7};
    rovanta::GameScene scene;
    if (!testsupport::openMenu(game, scene)) GTEST_SKIP() << "no display";
    ASSERT_NO_FATAL_FAILURE(testsupport::rideFromMenu(game, 0));
    game.frames(60);
    engine::SceneObject* bike = scene.bikes[0];
    ASSERT_TRUE(bike);
    auto& control = *bike->getComponent<rovanta::BikeControl>();
    ASSERT_TRUE(control.riderInput.fpc) << "the race starts in first person";
    engine::SceneObject* body = control.riderRig.bady.get();
    ASSERT_TRUE(body) << "the player's bike has a first-person body";
    EXPECT_TRUE(body->activeInHierarchy());

    // The grips and the dash project into the lower middle of the view, beyond the near clip,
    // the right grip left of the dial.
    engine::SceneObject* eye = scene.rig->child(1);
    ASSERT_TRUE(eye);
    const auto* camera = eye->getComponent<engine::Camera>();
    ASSERT_TRUE(camera);
    const float aspect = 1280.0f / 720.0f;
    for (engine::Vector3 local : {engine::Vector3{-0.16f, -0.2f, 0.62f}, engine::Vector3{0.16f, -0.2f, 0.62f},
                                  engine::Vector3{0, -0.21f, 0.75f}}) {
        const engine::Vector3 v = camera->worldToViewportPoint(body->transformPoint(local), aspect);
        EXPECT_GT(v.z, camera->nearClip * 2) << local.x;
        EXPECT_GT(v.x, 0.25f) << local.x;
        EXPECT_LT(v.x, 0.65f) << local.x << ": clear of the dial";
        EXPECT_GT(v.y, 0.05f) << local.x;
        EXPECT_LT(v.y, 0.35f) << local.x << ": low in the view, the road ahead above";
    }
    Picture over = game.screenshot("first_person_bars", 1);
    ASSERT_TRUE(over.ok());
    // Of the 75 samples, the road alone matches nearly all (the centre line aside).
    EXPECT_LT(roadBelow(over), 35) << "the bike's front, not the road, at the bottom middle";
    int road = 0;  // the road ahead still shows above the bars
    for (float x = 0.3f; x < 0.7f; x += 0.02f) road += roadGrey(over.at(x, 0.62f));
    EXPECT_GT(road, 8);

    bike->send(rovanta::msg::camChange);
    game.frames(30);
    EXPECT_FALSE(control.riderInput.fpc);
    EXPECT_FALSE(body->activeInHierarchy()) << "only the full rider in the chase view";
    game.screenshot("first_person_chase", 1);
    bike->send(rovanta::msg::camChange);
    game.frames(10);
    EXPECT_TRUE(body->activeInHierarchy()) << "back in first person";
}

}  // namespace
