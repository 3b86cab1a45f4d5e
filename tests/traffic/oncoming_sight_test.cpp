// Oncoming traffic a player can see coming, on the real tracks: a held throttle rides each track
// for minutes, and every oncoming vehicle ahead of the bike is watched from the rider's eye. The
// distance at which it first comes into view (out of the fog, over a crest or round a bend, or
// put back by the recycler) must leave the time to stop or steer aside at top speed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "game/omni.h"
#include "route/waypoint.h"
#include "tests/support/game_scene_fixture.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using namespace rovanta;

// Top speed at a held throttle is about 41 m/s, an oncoming vehicle drives at 17: they close at
// 58 m/s. The road's own bends and crests (barriers, scenery on the inside, the ground) hide an
// oncoming vehicle until about 55 m on the tightest of them: 0.9 s at that closing speed, time
// to steer half a lane aside from the player's own half, not to stop. The figure holds that
// floor; the recycler must not lower it.
constexpr float kEnoughToReact = 50;

// Only what stands fixed hides a vehicle: the ground over a crest, the barriers round a bend.
bool seen(engine::PhysicsWorld& physics, const SceneObject& bike, Vector3 spot, float fogEnd) {
    const Vector3 eye = bike.position() + Vector3::up() * 1.6f, top = spot + Vector3::up() * 1.2f;
    const float reach = engine::distance(eye, top);
    if (reach > fogEnd) return false;
    engine::RaycastHit hit;
    return !physics.raycast(eye, (top - eye) / reach, reach, hit, false, &bike) || hit.rigidbody != nullptr;
}

class OncomingSight : public ::testing::TestWithParam<int> {};

TEST_P(OncomingSight, EveryOncomingVehicleComesIntoViewFarEnoughAheadToReactAtTopSpeed) {
    const int track = GetParam();
    testsupport::HeadlessGame game(5, {track, 3});
    GameScene scene = buildGameScene(game.engine);
    ASSERT_TRUE(startQuickRace(scene, track, 3, false, false));
    auto& input = *game.engine.system<engine::Input>();
    auto& physics = *game.engine.system<engine::PhysicsWorld>();
    const TrackObjects& objects = scene.world.tracks[static_cast<std::size_t>(track)];
    const float fogEnd = scene.world.layouts[static_cast<std::size_t>(track)].settings.fogEnd;
    SceneObject& bike = *scene.bikes[static_cast<std::size_t>(track)];
    ASSERT_TRUE(objects.aanayWaliTraffic);

    struct Watch {
        bool inView = false;
        Vector3 last;
    };
    std::map<const SceneObject*, Watch> watched;
    int appearances = 0;
    float nearest = 1e9f;
    const float dt = 1.0f / 60;
    for (int frame = 0; frame < 60 * 240 && !bike.getComponent<waypoint>()->aikDafa; ++frame) {
        input.setKey("up", true);
        game.engine.runFrame(dt);
        if (!omni::waqaiRace || frame % 3) continue;
        const Vector3 ahead = bike.forward();
        for (SceneObject* vehicle : objects.aanayWaliTraffic->children()) {
            if (!vehicle->activeInHierarchy()) continue;
            Watch& w = watched[vehicle];
            const Vector3 at = vehicle->position();
            const bool putBack = engine::distance(at, w.last) > 30;
            if (putBack) w.inView = false;  // put back elsewhere
            w.last = at;
            const bool now = seen(physics, bike, at, fogEnd);
            const Vector3 to = at - bike.position();
            if (now && !w.inView && engine::dot(to, ahead) > 0) {
                ++appearances;
                nearest = std::min(nearest, to.length());
                if (putBack)
                    std::printf("track %d at %.1f s: an oncoming vehicle first seen %.0f m off%s\n", track, frame * dt,
                                to.length(), putBack ? ", just put back" : "");
            }
            w.inView = now;
        }
    }
    std::printf("track %d: %d oncoming vehicles came into view ahead, the nearest %.0f m off\n", track, appearances,
                nearest);
    EXPECT_GT(appearances, 5) << "the ride met the oncoming traffic";
    EXPECT_GE(nearest, kEnoughToReact) << "m: the nearest an oncoming vehicle first came into view";
}

INSTANTIATE_TEST_SUITE_P(EveryTrack, OncomingSight, ::testing::Values(0, 1, 2));

}  // namespace
