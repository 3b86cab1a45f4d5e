// The free ride on every shipped track, headless, ridden through the input module as a player
// would: the GAS key holds the on-screen button, the tilt keys steer it into the barriers and
// the buildings beside the road, the camera key toggles the view. The chase camera must never
// be behind a wall or under the road as seen from the bike.
#include "scene/free_ride.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>

#include "app/session.h"
#include "bike/bike_control.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/ui_text.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

class FreeRide : public ::testing::TestWithParam<int> {
protected:
    engine::Engine engine{5};
    app::Session session{engine, true};
};

TEST_P(FreeRide, TheChaseCameraKeepsAClearViewOfTheBike) {
    rovanta::buildFreeRide(engine, GetParam());
    auto& input = *engine.system<engine::Input>();
    auto& physics = *engine.system<engine::PhysicsWorld>();
    SceneObject* bike = engine.scene().find("myBike");
    SceneObject* rig = engine.scene().find("raceSetUp");
    ASSERT_TRUE(bike && rig && rig->child(1));
    auto& control = *bike->getComponent<rovanta::BikeControl>();
    SceneObject& camera = *rig->child(1);

    const float dt = 1.0f / 30;
    int blocked = 0, unsupported = 0, checked = 0;
    float topSpeed = 0;
    for (float t = 0; t < 24; t += dt) {
        input.setKey("w", true);
        // Towards the right-hand side, then back across the road to the left, and so on.
        const float inPhase = std::fmod(t, 4.0f);
        const int phase = static_cast<int>(t / 4) % 4;
        input.setKey("d", phase == 1 && inPhase < 1.5f);
        input.setKey("a", phase == 3 && inPhase < 1.5f);
        engine.runFrame(dt);
        topSpeed = std::max(topSpeed, control.speed);
        // Only while the bike is on top of what is under it: a bike thrown off the world or
        // sunk into the verge is not the camera's to mend.
        const Vector3 pivot = bike->position();  // the point the camera looks at
        engine::RaycastHit hit;
        const bool onTop = physics.raycast(pivot + Vector3::up() * 20, Vector3::down(), 40, hit, false, bike) &&
                           bike->position().y > hit.point.y;
        if (!control.grounded || !onTop) continue;
        const Vector3 eye = camera.position();
        Vector3 toEye = eye - pivot;
        ++checked;
        if (physics.raycast(pivot, toEye, toEye.length(), hit, false, bike) && !hit.rigidbody) ++blocked;
        if (!physics.raycast(eye, Vector3::down(), 200, hit, false, bike)) ++unsupported;
    }
    EXPECT_GT(topSpeed, 60) << "the GAS key rode the bike";
    EXPECT_GT(checked, 150) << "frames ridden on the track";
    EXPECT_EQ(blocked, 0) << "frames with a wall or the road between the bike and the camera, of " << checked;
    EXPECT_EQ(unsupported, 0) << "frames with no ground under the camera, of " << checked;
}

// Backed up against the barrier on either side of the start, a chase camera set low (so that
// its place 5 m behind the bike lies within and beyond the barrier) stays on the road's side of
// it with a clear view of the bike. (Set as high as the free ride's, it looks over the barrier.)
TEST_P(FreeRide, BackedUpAgainstABarrierTheCameraStaysInFrontOfIt) {
    rovanta::buildFreeRide(engine, GetParam());
    auto& physics = *engine.system<engine::PhysicsWorld>();
    SceneObject* bike = engine.scene().find("myBike");
    SceneObject* rig = engine.scene().find("raceSetUp");
    SceneObject* start = engine.scene().find(fmt::format("track{}", GetParam()))->find("playerStart");
    ASSERT_TRUE(bike && rig && start);
    engine.runFrame(1.0f / 30);
    rig->send("setHeit", 0.2f);

    for (float side : {1.0f, -1.0f}) {
        engine::RaycastHit barrier;
        const Vector3 from = start->position() + Vector3::up() * 0.5f;
        ASSERT_TRUE(physics.raycast(from, start->right() * side, 60, barrier, false, bike));
        ASSERT_NE(barrier.object->name().find("Barrier"), std::string::npos) << barrier.object->name();
        Vector3 away = barrier.normal;
        away.y = 0;
        away = away.normalized();
        auto& body = *bike->getComponent<engine::Rigidbody>();
        body.setVelocity(Vector3::zero());
        const auto facing = engine::Quaternion::lookRotation(away);
        bike->setPositionAndRotation(barrier.point + away * 1.5f + Vector3{0, 0.3f, 0}, facing);
        body.moveRotation(facing);  // over the upright turn the bike asked for last frame
        for (int i = 0; i < 60; ++i) engine.runFrame(1.0f / 30);

        const Vector3 eye = rig->child(1)->position();
        EXPECT_GT(dot(eye - barrier.point, away), 0.2f) << "side " << side;
        const Vector3 pivot = bike->position();  // the point the camera looks at
        engine::RaycastHit hit;
        EXPECT_FALSE(physics.raycast(pivot, eye - pivot, (eye - pivot).length(), hit, false, bike)) << "side " << side;
    }
}

TEST_P(FreeRide, TheCameraKeyTogglesFirstPersonAndTheHudShowsTheRide) {
    rovanta::buildFreeRide(engine, GetParam());
    auto& input = *engine.system<engine::Input>();
    auto& control = *engine.scene().find("myBike")->getComponent<rovanta::BikeControl>();
    SceneObject* rig = engine.scene().find("raceSetUp");
    input.setKey("up", true);
    for (int i = 0; i < 90; ++i) engine.runFrame(1.0f / 30);
    EXPECT_FALSE(control.riderInput.fpc);
    input.tapKey("c");
    for (int i = 0; i < 3; ++i) engine.runFrame(1.0f / 30);
    EXPECT_TRUE(control.riderInput.fpc);
    EXPECT_NE(rig->parent(), nullptr) << "seated on the rider";

    auto text = [&](const char* path) {
        return engine.scene().find("ridingHud")->find(path)->getComponent<engine::UiText>()->text;
    };
    EXPECT_EQ(text("dial/speedText"), std::to_string(std::lround(control.speed))) << "rounded as the KPH line is";
    EXPECT_EQ(text("dial/speedTxt"), text("dial/speedText") + "KPH");
    EXPECT_EQ(text("dial/GearText"), std::to_string(control.currentGear));
}

INSTANTIATE_TEST_SUITE_P(EveryTrack, FreeRide, ::testing::Values(0, 1, 2));

}  // namespace
