// The race as a player who only holds the throttle from the grid rides it, on the real tracks
// over several seeds: the bike parked on the grid is not turned through the countdown, and the
// route assist keeps it in its lane, on its own half of the road, for the whole first lap: it
// never crosses the double yellow line, and no oncoming vehicle meets it head-on. On track 2 the
// level's lap, alone among its traffic.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "game/omni.h"
#include "route/waypoint.h"
#include "tests/support/game_scene_fixture.h"

namespace {

using namespace rovanta;

struct LaneRide {
    int track = 0;
    unsigned seed = 1;
};

class HeldThrottle : public ::testing::TestWithParam<LaneRide> {};

TEST_P(HeldThrottle, RidesItsLaneTheWholeFirstLapWithNoHeadOnCrash) {
    const LaneRide ride = GetParam();
    testsupport::HeadlessGame game(ride.seed, {ride.track, 3});
    engine::Engine& engine = game.engine;
    GameScene scene = buildGameScene(engine);
    QuickRace* quick = startQuickRace(scene, ride.track, 3, false, false);
    ASSERT_TRUE(quick);
    auto& input = *engine.system<engine::Input>();
    engine::SceneObject& bike = *scene.bikes[static_cast<std::size_t>(ride.track)];
    const Centreline& line = scene.world.layouts[static_cast<std::size_t>(ride.track)].centreline;
    const float halfRoad = scene.world.layouts[static_cast<std::size_t>(ride.track)].settings.halfRoad();
    const float dt = 1.0f / 60;

    // The countdown: the throttle held, the parked bike keeps its heading.
    float yawAtGrid = -1, mostTurned = 0;
    for (float t = 0; t < 20 && !omni::waqaiRace; t += dt) {
        input.setKey("up", true);
        engine.runFrame(dt);
        if (!bike.activeInHierarchy()) continue;
        if (yawAtGrid < 0) yawAtGrid = bike.eulerAngles().y;
        mostTurned = std::max(mostTurned, std::abs(engine::deltaAngle(yawAtGrid, bike.eulerAngles().y)));
    }
    ASSERT_TRUE(omni::waqaiRace) << "the race started";
    EXPECT_LT(mostTurned, 0.5f) << "degrees the parked bike was turned during the countdown";

    // The first lap, measured along the centreline from the start.
    float along = 0, across = 0;
    line.project(bike.position(), along, across);
    float lastAlong = along, ridden = 0, leftmost = across, rightmost = across;
    auto* assist = bike.getComponent<waypoint>();
    const float limit = 400;  // s: behind slow traffic a held throttle goes at the traffic's pace
    float t = 0;
    for (; t < limit && ridden < line.length && !assist->aikDafa; t += dt) {
        input.setKey("up", true);
        engine.runFrame(dt);
        line.project(bike.position(), along, across);
        float step = along - lastAlong;
        if (step < -line.length / 2) step += line.length;
        if (step > line.length / 2) step -= line.length;
        ridden += step;
        lastAlong = along;
        leftmost = std::min(leftmost, across);
        rightmost = std::max(rightmost, across);
    }
    std::printf("track %d seed %u: lap of %.0f m in %.0f s, %.0f m ridden, %.1f to %.1f m right of the centre line\n",
                ride.track, ride.seed, line.length, t, ridden, leftmost, rightmost);
    EXPECT_FALSE(assist->aikDafa) << "a head-on crash after " << t << " s";
    EXPECT_GE(ridden, line.length) << "the first lap within " << limit << " s";
    EXPECT_GT(leftmost, 0.5f) << "the bike kept clear of the double yellow line";
    EXPECT_LT(rightmost, halfRoad + 1) << "and on the asphalt";
}

INSTANTIATE_TEST_SUITE_P(Tracks, HeldThrottle,
                         ::testing::Values(LaneRide{0, 1}, LaneRide{0, 2}, LaneRide{0, 3}, LaneRide{1, 1},
                                           LaneRide{1, 2}, LaneRide{1, 3}, LaneRide{2, 1}, LaneRide{2, 2}),
                         [](const auto& p) {
                             return "track" + std::to_string(p.param.track) + "_seed" + std::to_string(p.param.seed);
                         });

}  // namespace
