// The head-on crash in the real scene, on every track: a free ride with the race flag up meets
// an oncoming bus parked across its way. The ragdoll rider takes the rider's place, stays on the
// road and settles, and its camera is the one seen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "app/session.h"
#include "bike/bike_control.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "game/omni.h"
#include "route/waypoint.h"
#include "scene/free_ride.h"
#include "tests/route/head_on_crash.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

// A track, and seconds of throttle before the bus.
class HeadOnCrash : public ::testing::TestWithParam<std::tuple<int, float>> {
protected:
    engine::Engine engine{1};
    app::Session session{engine, true};
    static constexpr float dt = 1.0f / 60;

    bool groundBelow(Vector3 p, const SceneObject* ragdoll, float& y) {
        return route_test::groundBelow(engine, p, ragdoll, y);
    }
};

TEST_P(HeadOnCrash, TheRagdollTakesTheRidersPlaceFliesOnAndSettlesOnTheRoad) {
    const auto [track, speedUp] = GetParam();
    rovanta::waypoint* crash = route_test::rideIntoABus(engine, track, dt, speedUp);
    ASSERT_TRUE(crash);
    auto& w = *crash;
    SceneObject* bike = &w.object();
    auto& control = *bike->getComponent<rovanta::BikeControl>();
    SceneObject* rider = w.banda.get();
    ASSERT_TRUE(rider);
    ASSERT_TRUE(w.prd) << "the bike met the oncoming vehicle's zone";
    SceneObject& ragdoll = *w.prd.get();
    EXPECT_LT(engine::distance(ragdoll.position(), rider->position()), 0.5f) << "in the rider's place";
    EXPECT_TRUE(control.gEnd) << "the race is over";
    EXPECT_FALSE(rovanta::omni::waqaiRace);
    for (auto* look : rider->getComponentsInChildren<engine::MeshRenderer>(true))
        EXPECT_FALSE(look->enabled()) << "the rider on the bike is hidden";
    SceneObject* torso = ragdoll.find("torso");
    ASSERT_TRUE(torso);

    // Eight seconds of tumbling: never through the road, and still at the end.
    const Vector3 from = torso->position();
    float lowest = 1e9f;
    for (float t = 0; t < 8; t += dt) {
        engine.runFrame(dt);
        for (SceneObject* limb : ragdoll.children()) {
            if (!limb->getComponent<engine::Rigidbody>()) continue;
            float road = 0;
            if (groundBelow(limb->position(), &ragdoll, road)) lowest = std::min(lowest, limb->position().y - road);
        }
    }
    float fastest = 0, highest = 0;
    for (SceneObject* limb : ragdoll.children()) {
        auto* body = limb->getComponent<engine::Rigidbody>();
        if (!body) continue;
        fastest = std::max(fastest, body->velocity().length());
        float road = 0;
        if (groundBelow(limb->position(), &ragdoll, road)) highest = std::max(highest, limb->position().y - road);
    }
    std::printf(
        "track %d after %.0f s of throttle: came to rest %.1f m on; limbs from %.2f to %.2f m above the "
        "road\n",
        track, speedUp, engine::distance(from, torso->position()), lowest, highest);
    EXPECT_GT(lowest, -0.15f) << "no limb goes through the road";
    EXPECT_LT(highest, 1.0f) << "lying on the road";
    EXPECT_LT(fastest, 0.2f) << "settled";

    // Its flat camera is the one drawn last, over the game's.
    SceneObject* cam = ragdoll.find("saadaCam");
    ASSERT_TRUE(cam);
    EXPECT_TRUE(cam->activeInHierarchy());
    EXPECT_FALSE(ragdoll.find("vrCam")->activeSelf());
    const auto& cameras = session.renderer().registry().cameras;
    const auto last =
        std::max_element(cameras.begin(), cameras.end(), [](auto* a, auto* b) { return a->depth < b->depth; });
    ASSERT_NE(last, cameras.end());
    EXPECT_EQ(&(*last)->object(), cam);
    EXPECT_LT(engine::distance(cam->position(), torso->position()), 8) << "a few metres from it";

    // Disabling the contact rules takes the ragdoll away and gives the rider back.
    w.setEnabled(false);
    engine.runFrame(dt);
    EXPECT_FALSE(w.prd);
    for (auto* look : rider->getComponentsInChildren<engine::MeshRenderer>(true)) EXPECT_TRUE(look->enabled());
}

// Thrown at about 45 and 75 on the speedometer.
INSTANTIATE_TEST_SUITE_P(Tracks, HeadOnCrash,
                         ::testing::Combine(::testing::Values(0, 1, 2), ::testing::Values(3.0f, 6.0f)));

}  // namespace
