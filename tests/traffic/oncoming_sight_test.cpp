// Oncoming traffic a player can see coming, on the real tracks: a held throttle rides each track
// for minutes, and every oncoming vehicle ahead of the bike is watched from the rider's eye. The
// distance at which it first comes into view (out of the fog, over a crest or round a bend, or
// put back by the recycler) must leave the time to stop at top speed, and the recycler must never
// put one back where the player sees it appear.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "content/track_layout.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/omni.h"
#include "route/waypoint.h"
#include "tests/support/game_scene_fixture.h"
#include "traffic/sight_line.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using namespace rovanta;

// The player's bike at a held throttle tops out at 40.6 m/s (110 KPH) on the level, a little more
// downhill; on the foot brake from 40.6 it stops in 57 m (2.8 s, the test ride's telemetry): 14.4
// m/s/s. With 0.7 s to react: 28 + 57 = 86 m. The ride's own top speed counts.
constexpr float kLevelTopSpeed = 40.6f, kBraking = 14.4f, kReaction = 0.7f;
float stoppingDistance(float speed) { return speed * kReaction + speed * speed / (2 * kBraking); }

// The roadside scenery has no colliders, so the sight line does not meet it: buildings and
// stands hide what is behind them, and a tree's crown (about the middle of its height, most of its
// width) too.
struct Block {
    Vector3 middle, half;
    engine::Quaternion turn;
};
std::vector<Block> sceneryBlocks(const std::vector<Prop>& scenery) {
    std::vector<Block> out;
    for (const Prop& p : scenery) {
        const Vector3 s = p.size;
        if (p.kind == PropKind::building || p.kind == PropKind::grandstand)
            out.push_back({p.pose.position + p.pose.rotation * Vector3{0, s.y * 0.5f, 0}, s * 0.5f, p.pose.rotation});
        else if (p.kind == PropKind::tree)
            out.push_back({p.pose.position + Vector3{0, s.y * 0.55f, 0}, {s.x * 0.4f, s.y * 0.35f, s.x * 0.4f}, {}});
    }
    return out;
}

// Whether the segment from `a` to `b` passes through the block (slabs in its own frame).
bool crosses(const Block& k, Vector3 a, Vector3 b) {
    const Vector3 p = k.turn.inverse() * (a - k.middle), d = k.turn.inverse() * (b - a);
    float enter = 0, leave = 1;
    for (auto [pa, da, ha] : {std::array{p.x, d.x, k.half.x}, {p.y, d.y, k.half.y}, {p.z, d.z, k.half.z}}) {
        if (std::abs(da) < 1e-6f) {
            if (std::abs(pa) > ha) return false;
            continue;
        }
        float t0 = (-ha - pa) / da, t1 = (ha - pa) / da;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

bool sceneryHides(const std::vector<Block>& blocks, Vector3 eye, Vector3 top) {
    return std::any_of(blocks.begin(), blocks.end(), [&](const Block& k) { return crosses(k, eye, top); });
}

class OncomingSight : public ::testing::TestWithParam<int> {};

TEST_P(OncomingSight, EveryOncomingVehicleComesIntoViewFarEnoughAheadToStopAtTopSpeed) {
    const int track = GetParam();
    testsupport::HeadlessGame game(5, {track, 3});
    GameScene scene = buildGameScene(game.engine);
    ASSERT_TRUE(startQuickRace(scene, track, 3, false, false));
    auto& input = *game.engine.system<engine::Input>();
    auto& physics = *game.engine.system<engine::PhysicsWorld>();
    const TrackObjects& objects = scene.world.tracks[static_cast<std::size_t>(track)];
    const TrackSettings& settings = scene.world.layouts[static_cast<std::size_t>(track)].settings;
    const Sight sight{settings.fogEnd, settings.barrierHeight};
    const std::vector<Block> scenery = sceneryBlocks(scene.world.layouts[static_cast<std::size_t>(track)].scenery);
    SceneObject& bike = *scene.bikes[static_cast<std::size_t>(track)];
    ASSERT_TRUE(objects.aanayWaliTraffic);

    struct Watch {
        bool watched = false, inView = false;
        Vector3 last;
    };
    std::map<const SceneObject*, Watch> watched;
    int appearances = 0, putBackInView = 0;
    float nearest = 1e9f, topSpeed = kLevelTopSpeed;
    const float dt = 1.0f / 60;
    for (int frame = 0; frame < 60 * 240 && !bike.getComponent<waypoint>()->aikDafa; ++frame) {
        input.setKey("up", true);
        game.engine.runFrame(dt);
        if (!omni::waqaiRace || frame % 3) continue;
        topSpeed = std::max(topSpeed, bike.getComponent<engine::Rigidbody>()->velocity().length());
        const Vector3 eye = bike.position() + Vector3::up() * kEyeHeight;
        for (SceneObject* vehicle : objects.aanayWaliTraffic->children()) {
            if (!vehicle->activeInHierarchy()) continue;
            Watch& w = watched[vehicle];
            const Vector3 at = vehicle->position();
            const Vector3 top = at + Vector3::up() * kRoofHeight;
            // What the rider sees on the grid as the race starts has not come into view.
            const bool first = !w.watched, putBack = w.watched && engine::distance(at, w.last) > 30;
            const bool wasInView = w.inView && !putBack;
            // Once in view it stays so while the physics sees it: a tree it passes does not bring it
            // into view again.
            const bool now =
                inPlainSight(physics, eye, top, sight, &bike) && (wasInView || !sceneryHides(scenery, eye, top));
            const Vector3 to = at - bike.position();
            if (now && !wasInView && !first && engine::dot(to, bike.forward()) > 0) {
                ++appearances;
                nearest = std::min(nearest, to.length());
                if (to.length() < stoppingDistance(topSpeed) || putBack)
                    std::printf("track %d at %.1f s: an oncoming vehicle first seen %.0f m off%s\n", track, frame * dt,
                                to.length(), putBack ? ", put back in view" : "");
                putBackInView += putBack;
                if (putBack)
                    std::printf("  TEST %s at %.1f %.1f %.1f bike %.1f %.1f %.1f\n", vehicle->name().c_str(), at.x,
                                at.y, at.z, bike.position().x, bike.position().y, bike.position().z);
            }
            w = {true, now, at};
        }
    }
    std::printf(
        "track %d: %d oncoming vehicles came into view ahead, the nearest %.0f m off; top speed %.1f m/s, stopping "
        "distance %.0f m\n",
        track, appearances, nearest, topSpeed, stoppingDistance(topSpeed));
    EXPECT_GT(appearances, 5) << "the ride met the oncoming traffic";
    EXPECT_GE(nearest, stoppingDistance(topSpeed))
        << "m: the nearest an oncoming vehicle first came into view, at a top speed of " << topSpeed << " m/s";
    EXPECT_EQ(putBackInView, 0) << "vehicles the recycler put back where the player saw them appear";
}

INSTANTIATE_TEST_SUITE_P(EveryTrack, OncomingSight, ::testing::Values(0, 1, 2));

}  // namespace
