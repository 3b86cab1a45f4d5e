// The riders' closed route: sampled at any distance, smooth or straight, and the progress
// tracker that slides a steering target along it ahead of the rider.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "race/route_rules.h"
#include "race/waypoint_circuit.h"
#include "race/waypoint_progress_tracker.h"

namespace rovanta {
namespace {

using engine::Vector3;

// A 40 m x 20 m rectangle, driven counter-clockwise seen from above: 120 m round.
const std::vector<std::optional<Vector3>> kSquare = {Vector3{0, 0, 0}, Vector3{40, 0, 0}, Vector3{40, 0, 20},
                                                     Vector3{0, 0, 20}};

void expectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(RouteRules, TheCacheClosesTheLoopOnWaypointZero) {
    const RouteCache r = cacheRoute(kSquare);
    ASSERT_EQ(r.count(), 4);
    ASSERT_EQ(r.points.size(), 5u);
    expectNear(r.points[4], Vector3{0, 0, 0});
    EXPECT_EQ(r.distances, (std::vector<float>{0, 40, 60, 100, 120}));
    EXPECT_EQ(r.length(), 120);
}

TEST(RouteRules, FewerThanTwoWaypointsBuildNothingAndAMissingOneAddsNoDistance) {
    EXPECT_EQ(cacheRoute({Vector3{1, 2, 3}}).count(), 0);
    EXPECT_EQ(routePosition(cacheRoute({}), 0, 5, true), Vector3::zero());

    auto holed = kSquare;
    holed[2].reset();  // the entries of the pairs 1-2 and 2-3 stay zero, and add nothing
    const RouteCache r = cacheRoute(holed);
    EXPECT_EQ(r.distances, (std::vector<float>{0, 0, 0, 40, 60}));

    // A hole past the first side leaves zeros after 40 m: 20 m along is still on that side.
    const std::vector<std::optional<Vector3>> pentagon = {Vector3{0, 0, 0}, Vector3{40, 0, 0}, Vector3{40, 0, 20},
                                                          std::nullopt, Vector3{0, 0, 20}};
    const RouteCache p = cacheRoute(pentagon);
    EXPECT_EQ(p.distances, (std::vector<float>{0, 40, 0, 0, 60, 80}));
    expectNear(routePosition(p, p.length(), 20, false), Vector3{20, 0, 0});
}

TEST(RouteRules, DistancesWrapRoundTheClosedRoute) {
    const RouteCache r = cacheRoute(kSquare);
    struct Case {
        float d;
        Vector3 straight;
        const char* why;
    } cases[] = {
        {0, {0, 0, 0}, "d = 0 is waypoint 0"},
        {20, {20, 0, 0}, "half way along the first side"},
        {40, {40, 0, 0}, "on waypoint 1"},
        {130, {10, 0, 0}, "a lap and 10 m"},
        {-10, {0, 0, 10}, "10 m before the start, on the closing side"},
        {-250, {0, 0, 10}, "two laps back and 10 m"},
        {120, {0, 0, 0}, "the full length is the start again"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        expectNear(routePosition(r, r.length(), c.d, false), c.straight);
    }
    // The smooth curve passes through every waypoint too.
    for (float d : {0.0f, 40.0f, 60.0f, 100.0f, 120.0f, -120.0f}) {
        SCOPED_TRACE(d);
        expectNear(routePosition(r, r.length(), d, true), routePosition(r, r.length(), d, false));
    }
}

TEST(RouteRules, TheSmoothRouteRoundsTheCornersInsideTheStraightOne) {
    const RouteCache r = cacheRoute(kSquare);
    // Between waypoints the Catmull-Rom curve bows: mid-side it lies off the straight side.
    const Vector3 straight = routePosition(r, r.length(), 20, false);
    const Vector3 smooth = routePosition(r, r.length(), 20, true);
    EXPECT_NEAR(smooth.x, 20, 1e-3f);
    EXPECT_LT(smooth.z, straight.z);  // bulges outwards, away from the rectangle's inside
    // Near a corner it cuts inside of it.
    const Vector3 cut = routePosition(r, r.length(), 38, true);
    EXPECT_LT(cut.x, 40);
}

// --- the components in a scene -----------------------------------------------------------------

struct RouteScene {
    engine::Engine engine{3};
    engine::SceneObject* route = nullptr;
    WaypointCircuit* circuit = nullptr;
    engine::SceneObject* rider = nullptr;
    WaypointProgressTracker* tracker = nullptr;

    // A straight route along +z, waypoints every 10 m, then back on a line 20 m to the side.
    explicit RouteScene(ProgressStyle style = ProgressStyle::SmoothAlongRoute) {
        auto& scene = engine.scene();
        route = &scene.create("wps");
        for (int i = 0; i <= 10; ++i) scene.create("wp", route).setPosition({0, 0, 10.0f * i});
        for (int i = 10; i >= 1; --i) scene.create("wp", route).setPosition({20, 0, 10.0f * i});
        circuit = &route->addComponent<WaypointCircuit>();
        circuit->useChildrenOf(*route);
        // Straight: the route runs exactly along the rider's line, so progress reads as its z.
        circuit->smoothRoute = false;
        rider = &scene.create("aiBike1");
        tracker = &rider->addComponent<WaypointProgressTracker>();
        tracker->progressStyle = style;
        rider->send("swp", route->ref());
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0f / 60.0f);
    }
    // The rider moves along +z at this speed (m/s) for n frames.
    void ride(float speed, int n) {
        for (int i = 0; i < n; ++i) {
            rider->translate({0, 0, speed / 60.0f});
            frames(1);
        }
    }
};

TEST(WaypointCircuit, ARouteGivenToAShownObjectIsCachedAndSampled) {
    RouteScene s;
    EXPECT_EQ(s.circuit->numPoints, 21);
    EXPECT_NEAR(s.circuit->GetRoutePosition(0).z, 0, 1e-3f);
    EXPECT_NEAR(s.circuit->GetRoutePosition(-1).x, 20.0f / std::hypot(20.0f, 10.0f), 1e-3f);
    EXPECT_NEAR(s.circuit->Length, 100 + 20 + 90 + std::hypot(20.0f, 10.0f), 1e-2f);
    const RoutePoint p = s.circuit->GetRoutePoint(35);
    EXPECT_NEAR(p.position.z, 35, 1e-2f);
    expectNear(p.direction, Vector3{0, 0, 1}, 1e-2f);
    EXPECT_EQ(s.circuit->Waypoints().size(), 21u);
}

TEST(WaypointProgressTracker, TheTargetLeadsTheRiderFartherTheFasterItGoes) {
    RouteScene s;
    s.frames(1);  // the first frame makes the target
    engine::SceneObject* target = s.tracker->target.get();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->name(), "aiBike1 Waypoint Target");

    s.ride(10, 120);  // 20 m at 10 m/s
    const float slowLead = target->position().z - s.rider->position().z;
    EXPECT_GT(s.tracker->progressDistance, 15);
    EXPECT_LE(s.tracker->progressDistance, s.rider->position().z + 0.01f);
    EXPECT_GT(s.tracker->speed, 6);  // the smoothed speed is catching up with 10 m/s

    s.ride(30, 90);
    const float fastLead = target->position().z - s.rider->position().z;
    EXPECT_GT(fastLead, slowLead + 0.5f);
    EXPECT_GT(slowLead, 4);
    expectNear(target->forward(), Vector3{0, 0, 1}, 1e-2f);  // looking along the route
}

TEST(WaypointProgressTracker, ProgressNeverJumpsPastTheRider) {
    RouteScene s;
    s.frames(1);
    float last = 0;
    for (int i = 0; i < 10; ++i) {
        s.ride(25, 12);
        EXPECT_GE(s.tracker->progressDistance, last);
        EXPECT_LE(s.tracker->progressDistance, s.rider->position().z + 0.01f);
        last = s.tracker->progressDistance;
    }
}

TEST(WaypointProgressTracker, NwpStopsTheTargetAndSwpRestartsFromTheStart) {
    RouteScene s;
    s.frames(1);
    s.ride(20, 60);
    s.rider->send("nwp");
    EXPECT_EQ(s.tracker->circuit, nullptr);
    EXPECT_EQ(s.tracker->progressDistance, 0);
    const Vector3 parked = s.tracker->target->position();
    s.ride(20, 30);
    EXPECT_EQ(s.tracker->target->position(), parked);

    s.rider->send("swp", s.route->ref());
    EXPECT_EQ(s.tracker->circuit, s.circuit);
    EXPECT_EQ(s.tracker->progressDistance, 0);
    s.frames(1);
    EXPECT_GT(s.tracker->progressDistance, 5);  // catching up with the rider, 20 m on
}

TEST(WaypointProgressTracker, PointToPointJumpsWaypointByWaypoint) {
    RouteScene s(ProgressStyle::PointToPoint);
    s.frames(1);
    engine::SceneObject* target = s.tracker->target.get();
    ASSERT_NE(target, nullptr);
    // Within 4 m of waypoint 0 (where the rider starts): on to waypoint 1.
    EXPECT_EQ(s.tracker->progressNum, 1);
    expectNear(target->position(), Vector3{0, 0, 10});
    s.ride(10, 20);  // 3.3 m: still 6.7 m short
    EXPECT_EQ(s.tracker->progressNum, 1);
    s.ride(10, 20);  // within 4 m
    EXPECT_EQ(s.tracker->progressNum, 2);

    // "nwp" leaves the target where it is.
    const Vector3 parked = target->position();
    s.rider->send("nwp");
    EXPECT_EQ(target->position(), parked);
    EXPECT_EQ(s.tracker->progressNum, 0);
}

}  // namespace
}  // namespace rovanta
