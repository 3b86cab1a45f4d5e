// The route assist of the player's bike, the simple route follower with its brake zones, and
// the route-laying tool.
#include <gtest/gtest.h>

#include <fmt/format.h>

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
        ASSERT_TRUE(t) << c.track;
        EXPECT_EQ(t->reachWhenCreated, c.created);
        EXPECT_EQ(t->reachWhenEnabled, c.enabled);
        EXPECT_EQ(t->turnDivisor, c.divisor);
    }
    EXPECT_NEAR(assistTuning(0)->turnDivisor / assistTuning(1)->turnDivisor, 2.67f, 0.01f);
    EXPECT_FALSE(assistTuning(3));
    EXPECT_FALSE(assistTuning(-1));
    EXPECT_FLOAT_EQ(assistTurn(1.9f, 0.5f, 0.02f), 0.4f) << "first 2 s: frame time x 20";
    EXPECT_FLOAT_EQ(assistTurn(2.0f, 0.5f, 0.02f), 0.01f) << "then the turn rate";
}

// Heading in the ground plane, degrees from +z toward +x.
float heading(const SceneObject& o) { return std::atan2(o.forward().x, o.forward().z) * 180 / 3.14159265f; }

class Routes : public ::testing::Test {
protected:
    engine::Engine engine{1};
    engine::MemoryStore& store = engine.addSystem<engine::MemoryStore>();
    Routes() { engine.addSystem<engine::PhysicsWorld>(); }

    SceneObject& route(std::vector<Vector3> points) {
        SceneObject& r = engine.scene().create("wps");
        for (std::size_t i = 0; i < points.size(); ++i) engine.scene().create(fmt::format("wp{:04d}", i), &r).setPosition(points[i]);
        return r;
    }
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

TEST_F(Routes, TheAssistSwingsTheBikeOntoTheRouteInItsFirstTwoSecondsThenPullsGently) {
    auto& w = assist(route({{100, 0, 0}, {100, 0, 200}}), 0);  // the first waypoint lies to the right
    EXPECT_EQ(w.tempDistance, 30) << "the race's reach on track 0";
    frames(10);
    EXPECT_NEAR(heading(w.object()), 90, 2) << "within a few frames it faces the waypoint";

    frames(100);  // past 2 s
    w.object().setRotation({});
    const Vector3 far = w.object().position();
    frames(1);
    const float gentle = heading(w.object());
    EXPECT_NEAR(gentle, 90 * 100.0f / 40 * 0.02f, 0.5f) << "t = distance / 40 x frame time";
    EXPECT_EQ(w.object().position(), far) << "it only turns";
}

TEST_F(Routes, OnTrackOneTheAssistTurnsAbout2Point7TimesHarder) {
    auto turnAfterTwoSeconds = [&](int track) {
        auto& w = assist(route({{0, 0, 0}, {60, 0, 0}}), track);
        w.point = 1;
        frames(101);
        w.object().setRotation({});
        frames(1);
        return heading(w.object());
    };
    const float soft = turnAfterTwoSeconds(0), hard = turnAfterTwoSeconds(1);
    EXPECT_NEAR(hard / soft, 40.0f / 15, 0.05f);
}

TEST_F(Routes, OnARouteThatDoesNotLoopTheAssistStopsAtTheLastWaypoint) {
    auto& w = assist(route({{0, 0, 5}, {0, 0, 20}}), 1);  // reach 10
    frames(2);
    EXPECT_EQ(w.point, 1);
    w.object().setPosition({0, 0, 15});
    frames(1);
    EXPECT_TRUE(w.aiwen);
    const auto facing = w.object().rotation();
    w.object().setPosition({50, 0, 15});
    frames(10);
    EXPECT_EQ(w.object().rotation(), facing) << "no more turning";

    SceneObject& other = route({{-40, 0, 0}});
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
    EXPECT_NEAR(heading(rider), 71.6f, 1) << "toward (30, 30) from (0, 20)";

    SceneObject& zone = engine.scene().create("brakee03");
    auto& box = zone.addComponent<engine::BoxCollider>();
    SceneObject& named = engine.scene().create("sajjayMor");
    auto& side = named.addComponent<engine::BoxCollider>();
    follower.onTriggerEnter(box);
    follower.onTriggerExit(box);
    follower.onTriggerEnter(side);
    follower.onTriggerExit(side);
    EXPECT_EQ(heard.said(), "brakeLao raceDo sajjay raheraast ");
}

TEST_F(Routes, TheRouteLayerDropsNumberedWaypointsAtItsSpacing) {
    SceneObject& laid = engine.scene().create("laid");
    SceneObject& rider = engine.scene().create("myBike");
    auto& layer = rider.addComponent<PlaceWayPoints>();
    layer.wp_ = &laid;
    layer.obj_ = {"waypoint", [](SceneObject&) {}};
    layer.distance_ = 8;
    for (int i = 0; i <= 30; ++i) {
        rider.setPosition({0, 0, static_cast<float>(i)});
        frames(1);
    }
    ASSERT_EQ(laid.childCount(), 3u) << "at 9, 18 and 27";
    EXPECT_EQ(laid.child(0)->name(), "0000");
    EXPECT_EQ(laid.child(2)->name(), "0002");
    EXPECT_FLOAT_EQ(laid.child(1)->position().z, 18);
    EXPECT_EQ(layer.number_, 3);
}

}  // namespace
}  // namespace rovanta
