// The route assist of the player's bike, the simple route follower with its brake zones, and
// the route-laying tool.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/store/memory_store.h"
#include "game/stored_keys.h"
#include "route/place_way_points.h"
#include "route/route_assist_rules.h"
#include "route/waypoint.h"
#include "route/waypoint_ai.h"
#include "tests/support/message_log.h"

namespace rovanta {
namespace {

using engine::SceneObject;
using engine::Vector3;

TEST(RouteAssistRules, TrackOneReachesCloserAndTurnsHarder) {
    struct Case {
        int track;
        float created, enabled, divisor;
    } cases[] = {{0, 20, 30, 40}, {1, 10, 10, 15}, {2, 20, 30, 40}};
    for (const Case& c : cases) {
        const auto t = assistTuning(c.track);
        // Stops here when there is no tuning, since the lines below dereference it.
        ASSERT_TRUE(t) << c.track;
        EXPECT_EQ(t->reachWhenCreated, c.created);
        EXPECT_EQ(t->reachWhenEnabled, c.enabled);
        EXPECT_EQ(t->turnDivisor, c.divisor);
    }
    // 40 / 15 = 2.67: the smaller divisor is the harder turn.
    EXPECT_NEAR(assistTuning(0)->turnDivisor / assistTuning(1)->turnDivisor, 2.67f, 0.01f);
    // Tracks outside 0 to 2 have no tuning at all, rather than a default one.
    EXPECT_FALSE(assistTuning(3));
    EXPECT_FALSE(assistTuning(-1));
    // 0.02 x 20 = 0.4, whatever the turn rate. At exactly 2.0 s the second rule already holds: 0.5
    // x 0.02 = 0.01.
    EXPECT_FLOAT_EQ(assistTurn(1.9f, 0.5f, 0.02f), 0.4f) << "first 2 s: frame time x 20";
    EXPECT_FLOAT_EQ(assistTurn(2.0f, 0.5f, 0.02f), 0.01f) << "then the turn rate";
}

// Heading in the ground plane, degrees from +z toward +x.
float heading(const SceneObject& o) { return std::atan2(o.forward().x, o.forward().z) * 180 / 3.14159265f; }

class Routes : public ::testing::Test {
protected:
    engine::Engine engine{1};
    // Declared after `engine`, because its initialiser adds the store to that engine.
    engine::MemoryStore& store = engine.addSystem<engine::MemoryStore>();
    Routes() { engine.addSystem<engine::PhysicsWorld>(); }

    SceneObject& route(std::vector<Vector3> points) {
        SceneObject& r = engine.scene().create("wps");
        for (std::size_t i = 0; i < points.size(); ++i)
            engine.scene().create(fmt::format("wp{:04d}", i), &r).setPosition(points[i]);
        return r;
    }
    // The track is stored and the route assigned while the bike is inactive, so both are in place
    // when the component is first enabled. Setting them after activation would let it start
    // without them.
    waypoint& assist(SceneObject& r, int track) {
        keys::write(store, keys::trackk, track);
        SceneObject& bike = engine.scene().create("myBike");
        bike.setActive(false);
        auto& w = bike.addComponent<waypoint>();
        w.waypoint_parent = &r;
        bike.setActive(true);
        return w;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(0.02f);
    }
};

TEST_F(Routes, TheAssistSwingsTheBikeOntoItsLaneInItsFirstTwoSecondsThenKeepsItFirmlyOnEveryTrack) {
    for (int track : {0, 1}) {
        // A lane along +z, 3 m to the bike's right.
        std::vector<Vector3> points;
        for (int i = 0; i < 40; ++i) points.push_back({3, 0, 8.0f * static_cast<float>(i)});
        points.push_back({300, 0, 312});  // it closes far away
        points.push_back({300, 0, 0});
        auto& w = assist(route(points), track);
        // The bike starts at the origin facing +z, so a lane on its right must give a positive
        // heading after these 0.2 s.
        frames(10);
        const float swung = heading(w.object());
        EXPECT_GT(swung, 5) << "within a few frames it faces back toward the lane";
        EXPECT_LT(swung, 45);

        // With the 10 frames before, 110 x 0.02 = 2.2 s have passed, so the gentler lane keeping
        // is what the next frame measures.
        frames(100);  // past 2 s
        // Exactly on the lane, so there is no sideways error to correct and the 30 degrees of
        // heading are the whole error.
        w.object().setPosition({3, 0, 40});
        w.object().setRotation(engine::Quaternion::euler(0, 30, 0));
        frames(1);
        EXPECT_NEAR(heading(w.object()), 30 - 30 * kKeepRate * 0.02f, 0.5f)
            << "track " << track << ": kKeepRate of the error a second";
        EXPECT_EQ(w.object().position(), (Vector3{3, 0, 40})) << "it only turns";
    }
}

// A straight lane along +z every 8 m (closed far away), and one that closes on itself (a square of 80 m sides).
TEST(RouteAssistRules, TheBikeIsAimedAlongItsLaneAndBackIntoItsBand) {
    // Points 8 m apart: z = 21 lies 5 m into the segment from 16 to 24, hence index 2 and 5/8
    // along. Aiming 10 m farther gives z = 31.
    std::vector<Vector3> straight;
    for (int i = 0; i < 20; ++i) straight.push_back({0, 0, 8.0f * static_cast<float>(i)});
    straight.push_back({-200, 0, 152});  // it closes far away
    straight.push_back({-200, 0, 0});
    const LaneKeeping keep;  // 1.5 m left, 3 m right
    // Inside the band the aim is half the offset, so -1.5 gives -0.75. One metre beyond the edge
    // moves the aim a metre the other way, to 0.25. At -10 it is held at 3, the band's right edge.
    struct Case {
        float x;
        float aimX;
        const char* why;
    } cases[] = {
        {0, 0, "on the lane: along it"},
        {2, 1, "within the band: halfway back"},
        {-1.5f, -0.75f, "at the band's left edge"},
        {-2.5f, 0.25f, "a metre beyond it: back past the lane's middle"},
        {-10, 3, "far off: at most the band's far side"},
    };
    for (const Case& c : cases) {
        // The search starts from index 3 although the bike is on segment 2, so it must also look
        // behind its starting index.
        const LaneSpot spot = laneSpot(straight, 3, {c.x, 0, 21});
        EXPECT_EQ(spot.index, 2) << c.why;
        EXPECT_NEAR(spot.along, 5.0f / 8, 1e-4f) << c.why;
        EXPECT_NEAR(spot.across, c.x, 1e-4f) << c.why;
        const Vector3 aim = laneAim(straight, spot, 10, keep);
        EXPECT_NEAR(aim.z, 31, 1e-3f) << c.why;
        EXPECT_NEAR(aim.x, c.aimX, 1e-3f) << c.why;
    }

    std::vector<Vector3> square;
    for (int i = 0; i < 10; ++i) square.push_back({0, 0, 8.0f * static_cast<float>(i)});
    for (int i = 0; i < 10; ++i) square.push_back({8.0f * static_cast<float>(i), 0, 80});
    for (int i = 0; i < 10; ++i) square.push_back({80, 0, 80 - 8.0f * static_cast<float>(i)});
    for (int i = 0; i < 10; ++i) square.push_back({80 - 8.0f * static_cast<float>(i), 0, 0});
    // The 40 points end at (8, 0, 0), so segment 39 runs from there back to the origin. The bike
    // is halfway along it and 0.5 m to its left.
    const LaneSpot last = laneSpot(square, 0, {4, 0, -0.5f});
    EXPECT_EQ(last.index, 39) << "searched back over the lap's closing segment";
    // Of the 12 m ahead, 4 finish the closing segment and 8 run up the first side. Left of that
    // side is -x, so half the 0.5 m offset becomes x = -0.25.
    const Vector3 aim = laneAim(square, last, 12, keep);
    EXPECT_NEAR(aim.z, 8, 1e-3f) << "and aimed on past the lap's start";
    EXPECT_NEAR(aim.x, -0.25f, 1e-3f) << "half a metre off the closing side, so a quarter off the first";
}

TEST_F(Routes, OnARouteThatDoesNotLoopTheAssistStopsAtTheLastWaypoint) {
    auto& w = assist(route({{0, 0, 5}, {0, 0, 20}}), 1);  // reach 10
    // The first waypoint is 5 m away, within the reach of 10, so it is passed at once; the second,
    // at 20 m, is not.
    frames(2);
    EXPECT_EQ(w.point, 1);
    w.object().setPosition({0, 0, 15});
    frames(1);
    EXPECT_TRUE(w.aiwen);
    const auto facing = w.object().rotation();
    // Far to the side, where an assist still steering would have to turn the bike.
    w.object().setPosition({50, 0, 15});
    frames(10);
    EXPECT_EQ(w.object().rotation(), facing) << "no more turning";

    SceneObject& other = route({{-40, 0, 0}});
    // A new route replaces the old one and is followed from its first point: the count of 1 shows
    // that the two old waypoints are gone. No frame is run before the checks, so `point` cannot
    // have moved on.
    w.object().send("swp", other.ref());
    w.object().send("resume");
    EXPECT_EQ(w.point, 0);
    EXPECT_EQ(w.waypoint_transform.size(), 1u);
}

TEST_F(Routes, TheFollowerTurnsToItsWaypointsAndPassesOnTheBrakeZones) {
    SceneObject& r = route({{0, 0, 30}, {30, 0, 30}});
    SceneObject& rider = engine.scene().create("follower");
    auto& follower = rider.addComponent<waypointAI>();
    // the messages a bike component would get
    auto& heard = rider.addComponent<testsupport::MessageLog>("brakeLao", "raceDo", "sajjay", "raheraast");
    follower.speed = 50;
    // The reach may differ within this range, so the distances below suit all of it: 30 m is
    // outside even 21, and 10 m is inside even 16.
    EXPECT_GE(follower.rDis, 16);
    EXPECT_LE(follower.rDis, 21);
    frames(2);
    EXPECT_EQ(rider.rotation(), engine::Quaternion{}) << "no route yet: nothing";
    rider.send("swp", r.ref());
    frames(2);
    EXPECT_NEAR(heading(rider), 0, 1);
    rider.setPosition({0, 0, 20});
    frames(1);
    EXPECT_EQ(follower.point, 1);
    frames(2);
    // The waypoint is 30 m across and 10 m ahead: atan(30 / 10) = 71.6 degrees.
    EXPECT_NEAR(heading(rider), 71.6f, 1) << "toward (30, 30) from (0, 20)";

    SceneObject& zone = engine.scene().create("brakee03");
    auto& box = zone.addComponent<engine::BoxCollider>();
    SceneObject& named = engine.scene().create("sajjayMor");
    auto& side = named.addComponent<engine::BoxCollider>();
    // The handlers are called directly, with no physics contact needed. The two boxes differ in
    // their objects' names, and each pair of calls must send its own enter and exit messages.
    follower.onTriggerEnter(box);
    follower.onTriggerExit(box);
    follower.onTriggerEnter(side);
    follower.onTriggerExit(side);
    // One string checks the order as well as the messages, and that none of the four was sent
    // twice.
    EXPECT_EQ(heard.said(), "brakeLao raceDo sajjay raheraast ");
}

TEST_F(Routes, TheRouteLayerDropsNumberedWaypointsAtItsSpacing) {
    SceneObject& laid = engine.scene().create("laid");
    SceneObject& rider = engine.scene().create("myBike");
    auto& layer = rider.addComponent<PlaceWayPoints>();
    layer.wp_ = &laid;
    layer.obj_ = {"waypoint", [](SceneObject&) {}};
    layer.distance_ = 8;
    // The rider moves 1 m a frame. At exactly 8 m nothing is dropped yet, so the first waypoint
    // falls at 9, and the distance is then counted from there: 18, 27.
    for (int i = 0; i <= 30; ++i) {
        rider.setPosition({0, 0, static_cast<float>(i)});
        frames(1);
    }
    // Must hold before the children are read by index below.
    ASSERT_EQ(laid.childCount(), 3u) << "at 9, 18 and 27";
    EXPECT_EQ(laid.child(0)->name(), "0000");
    EXPECT_EQ(laid.child(2)->name(), "0002");
    EXPECT_FLOAT_EQ(laid.child(1)->position().z, 18);
    // The number the next waypoint would get, one past the last name, 0002.
    EXPECT_EQ(layer.number_, 3);
}

}  // namespace
}  // namespace rovanta
