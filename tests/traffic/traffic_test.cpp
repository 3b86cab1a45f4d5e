// The traffic components in a small scene: a straight road of waypoints along +z and vehicles
// made from the game's own traffic prefab.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "content/sounds.h"
#include "content/vehicles.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/prefab.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/omni.h"
#include "traffic/ajeeb_traffic.h"
#include "traffic/chillar.h"
#include "traffic/dummy_wp.h"
#include "traffic/kamal.h"
#include "traffic/new_syappa.h"
#include "traffic/sight_line.h"
#include "traffic/sq.h"
#include "traffic/traffic_rules.h"

namespace rovanta {
namespace {

using engine::SceneObject;
using engine::Vector3;

// Each test gets its own fixture, so its own engine, scene and physics. Tests build objects
// inactive, fill in their fields, activate them and then step the engine by hand, so every time in
// them is counted in frames and not by a clock.
class Traffic : public ::testing::Test {
protected:
    engine::Engine engine{1};
    // The omni values live outside the engine and outlast it. Without the reset, a counter or
    // index set by one test would carry over into the next.
    Traffic() {
        engine.addSystem<engine::PhysicsWorld>();
        omniReset();
    }

    // Waypoints every `spacing` along +z from the origin.
    SceneObject& road(int count, float spacing = 5) {
        SceneObject& r = engine.scene().create("route");
        // The names are padded to four digits, so their alphabetical order matches the order along
        // the road for up to 10000 waypoints.
        for (int i = 0; i < count; ++i)
            engine.scene()
                .create(fmt::format("{:04d}", i), &r)
                .setLocalPosition({0, 0, spacing * static_cast<float>(i)});
        return r;
    }

    // A car at z facing +z, under `group`, built inactive so that its driver is set up before
    // it starts; `setUp` fills in the driver.
    template <typename Driver>
    Driver& vehicle(std::string name, float z, SceneObject* group, const std::function<void(Driver&)>& setUp = {}) {
        engine::Prefab prefab = trafficPrefab(TrafficKind::car, std::move(name), engine::Color::white());
        prefab.active = false;
        SceneObject& v = engine::instantiate(engine.scene(), prefab, {0, 0, z}, {}, group);
        // The source goes on before the driver and while the vehicle is inactive, so it is in
        // place by the time the driver starts.
        v.addComponent<engine::AudioSource>();
        auto& driver = v.addComponent<Driver>();
        // A vehicle given no set-up keeps its driver's defaults and has no route, which the tests
        // use for a standing obstacle.
        if (setUp) setUp(driver);
        v.setActive(true);
        return driver;
    }

    // Steps the engine in frames of 0.02 s, 50 to the second. Adding a half before the cast rounds
    // to the nearest frame, so a product a hair under a whole number does not lose one: 0.3 s
    // gives 15.5, cut to 15 frames.
    void seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 50 + 0.5f); ++i) engine.runFrame(0.02f);
    }
};

TEST_F(Traffic, TheRearOfTwoVehiclesWaitsFourSecondsThenStopsHonkingUntilTheWayIsClear) {
    SceneObject& route = road(60);
    auto& front = vehicle<ajeebTraffic>("car1", 40, nullptr);  // no route: it stands
    auto& rear = vehicle<ajeebTraffic>("car0", 0, nullptr, [&](ajeebTraffic& d) {
        d.waypoint_parent = &route;
        d.horn = sharedSound("horn");
    });

    seconds(3.9f);
    const float atStart = rear.object().position().z;
    EXPECT_GT(atStart, 20) << "it set off";
    // Positions are the cars' middles and a car is 4.2 long, so a gap of 15 from nose to tail is
    // 19.2 from middle to middle. With the front car at 40 the rear one must be past 20.8, which
    // shows that it is already in reach and only the waiting time keeps it from stopping.
    EXPECT_LT(front.object().position().z - atStart, 15 + 4.2f) << "the front car is within 15 of its nose";
    EXPECT_FALSE(rear.aiwen) << "its first 4 s it does not look ahead";

    // This brings the total to 4.2 s, just past the four seconds without a look ahead.
    seconds(0.3f);
    EXPECT_TRUE(rear.aiwen);
    EXPECT_EQ(rear.asliTempSpeed, 0);
    EXPECT_EQ(rear.rb->constraints(), engine::constraints::freezeAll);
    EXPECT_TRUE(rear.object().getComponent<engine::AudioSource>()->isPlaying()) << "it honks";
    const float stopped = rear.object().position().z;
    seconds(2);
    EXPECT_FLOAT_EQ(rear.object().position().z, stopped) << "it stays while the way is blocked";

    // The route ends at 59 * 5 = 295, so at 400 the front car is out of reach wherever the rear
    // one drives.
    front.object().setPosition({0, 0, 400});
    seconds(1);
    EXPECT_FALSE(rear.aiwen);
    EXPECT_EQ(rear.rb->constraints(), engine::constraints::none);
    EXPECT_GT(rear.object().position().z, stopped) << "it goes on when the way clears";

    // A rider ahead stops it the same way.
    SceneObject& rider = engine.scene().create("aiBike3");
    rider.setTag("Player");  // every rider's root carries it
    rider.setPosition(rear.object().position() + Vector3{0, 1, 10});
    // The box is 2 long, so its near face is 9 ahead of the car's middle and about 7 from its
    // nose, well within the 15.
    rider.addComponent<engine::BoxCollider>().setSize({0.6f, 1.5f, 2});
    seconds(0.1f);
    EXPECT_TRUE(rear.aiwen);
}

TEST_F(Traffic, AVehicleComingTheOtherWayDoesNotStopIt) {
    // Nose to nose each would wait for the other for ever.
    SceneObject& route = road(60);
    auto& oncoming = vehicle<ajeebTraffic>("car1", 60, nullptr);  // no route: it stands
    // It has no route to steer by, so it keeps this heading and goes on facing the other car.
    oncoming.object().setEulerAngles({0, 180, 0});
    auto& car = vehicle<ajeebTraffic>("car0", 0, nullptr, [&](ajeebTraffic& d) { d.waypoint_parent = &route; });
    seconds(9);
    EXPECT_FALSE(car.aiwen);
    // The standing car's far end is at 60 + 2.1 and the moving car's tail is 2.1 behind its
    // middle, so beyond 64.2 it is wholly past.
    EXPECT_GT(car.object().position().z, 65) << "it drove on past the one facing it";
}

TEST_F(Traffic, ABikeHitFreezesTheVehicleUntilTwoSecondsAfterTheContactEndsAndFourAtMost) {
    SceneObject& route = road(200);
    auto& car = vehicle<ajeebTraffic>("car0", 0, nullptr, [&](ajeebTraffic& d) { d.waypoint_parent = &route; });
    // The first four seconds have to be over, so that the flag checked next is clear before the
    // hit sets it again.
    seconds(5);
    ASSERT_FALSE(car.sabunDani);

    // The bike and its child have no collider or rigidbody, so the physics reports no contact of
    // its own. The contacts are the calls made here, which fixes their times exactly.
    SceneObject& bike = engine.scene().create("myBike");
    SceneObject& frame = engine.scene().create("bodyCollider", &bike);
    engine::Collision hit;
    hit.object = &frame;  // the bike's collider, on a child of the bike's body
    hit.body = &bike;
    car.onCollisionEnter(hit);
    EXPECT_TRUE(car.aiwen);
    EXPECT_TRUE(car.sabunDani) << "no look ahead while hit";
    EXPECT_EQ(car.rb->constraints(), engine::constraints::freezeAll);

    float at = car.object().position().z;
    seconds(3.9f);  // the bike stays against it
    EXPECT_TRUE(car.aiwen);
    EXPECT_FLOAT_EQ(car.object().position().z, at);
    // Now 4.1 s after the hit and still without an exit call, so it is the four second limit that
    // lets go.
    seconds(0.2f);
    EXPECT_FALSE(car.aiwen) << "it drives on 4 s after the hit, though the bike still touches it";
    EXPECT_EQ(car.rb->constraints(), engine::constraints::none);
    seconds(1);
    EXPECT_GT(car.object().position().z, at);
    car.onCollisionExit(hit);  // let go of long ago: nothing more happens
    // Longer than the two seconds an exit normally takes to act, so a late effect of this one
    // would show.
    seconds(2.1f);
    EXPECT_FALSE(car.aiwen);

    // A short touch: frozen until 2 s after it ends.
    car.onCollisionEnter(hit);
    car.onCollisionExit(hit);
    seconds(1.9f);
    EXPECT_TRUE(car.aiwen) << "still frozen just before 2 s";
    seconds(0.2f);
    EXPECT_FALSE(car.aiwen);

    // Hit again while being let go: frozen until 2 s after this contact ends.
    car.onCollisionEnter(hit);
    car.onCollisionExit(hit);
    seconds(1);
    car.onCollisionEnter(hit);
    seconds(0.3f);
    EXPECT_TRUE(car.aiwen);
    car.onCollisionExit(hit);
    seconds(1.9f);
    EXPECT_TRUE(car.aiwen) << "the second contact ended 1.9 s ago";
    seconds(0.2f);
    EXPECT_FALSE(car.aiwen);
    EXPECT_FALSE(car.sabunDani);
    EXPECT_EQ(car.rb->constraints(), engine::constraints::none);
    at = car.object().position().z;
    seconds(1);
    EXPECT_GT(car.object().position().z, at);
}

TEST_F(Traffic, KamalAndNewSyappaStopAtTheEndOfTheirRouteAndStayStoppedAfterSetAsli) {
    SceneObject& route = road(6, 10);  // 0 .. 50 along z, not a loop
    auto& slider = vehicle<kamal>("car0", 1, nullptr, [&](kamal& d) {
        d.waypoint_parent = &route;
        d.speed = 20;
        // The home that setAsli returns to; it is given separately and here matches the place
        // where the vehicle was made.
        d.asliPos = {0, 0, 1};
    });
    auto& driver = vehicle<newSyappa>("car1", 2, nullptr, [&](newSyappa& d) {
        d.waypoint_parent = &route;
        d.speed = 20;
        d.asliPos = {0, 0, 2};
    });
    // From 1 along the road, waypoint 0 is 1 away and the next is 9 away.
    EXPECT_EQ(slider.object().position(), Vector3(0, 0, 0)) << "kamal starts exactly on its nearest waypoint";
    seconds(6);
    EXPECT_TRUE(slider.aiwen);
    EXPECT_TRUE(driver.aiwen);
    EXPECT_NEAR(slider.object().position().z, 50, 1);
    // Within 6 of the waypoint at 50 means from 44 on; the tolerance allows 43 to 47.
    EXPECT_NEAR(driver.object().position().z, 45, 2) << "newSyappa stops within 6 of the last waypoint";

    for (SceneObject* v : {&slider.object(), &driver.object()}) v->send("setAsli");
    EXPECT_EQ(slider.point, 0);
    EXPECT_EQ(driver.point, 0);
    EXPECT_FLOAT_EQ(driver.object().position().z, 2) << "back home";
    seconds(2);
    EXPECT_TRUE(slider.aiwen && driver.aiwen) << "setAsli does not set them going";
    EXPECT_NEAR(driver.object().position().z, 2, 1e-4);

    // Going home and setting off are separate messages: after setAsli a vehicle waits until it is
    // sent this one.
    for (SceneObject* v : {&slider.object(), &driver.object()}) v->send("go_car");
    seconds(1);
    EXPECT_GT(slider.object().position().z, 5);
    EXPECT_GT(driver.object().position().z, 5);
}

TEST_F(Traffic, TheMarkerPublishesZang150AheadAndNothingOnAShortRoute) {
    SceneObject& route = road(1200, 2);
    SceneObject& bike = engine.scene().create("myBike");
    bike.setPosition({0, 0, 2 * 1027});
    SceneObject& marker = engine.scene().create("dummyWP", &bike);
    // Switched off until its route is set, so that it starts from the waypoint nearest the bike,
    // 1027.
    marker.setActive(false);
    auto& m = marker.addComponent<dummyWP>();
    m.waypoint_parent = &route;
    marker.setActive(true);
    engine.runFrame(0.02f);
    EXPECT_EQ(m.point, 1028) << "one waypoint a frame while within 20";
    EXPECT_EQ(omni::zang, 1178);
    for (int i = 0; i < 20; ++i) engine.runFrame(0.02f);
    // Waypoint 1036 is 18 ahead of the bike at 2054 and is passed; 1037 is exactly 20 ahead and is
    // not, so the limit itself does not count as within. Nine of the twenty frames do this and the
    // rest change nothing.
    EXPECT_EQ(m.point, 1037) << "stops 20 ahead of the bike";
    // The bike moves one waypoint a frame, as fast as the marker can follow, so the marker stays
    // one ahead. With the bike on 1199, the last, the marker steps round to 0 and stops there, far
    // from the bike.
    for (int k = 1037; k < 1200; ++k) {
        bike.setPosition({0, 0, 2.0f * static_cast<float>(k)});
        engine.runFrame(0.02f);
    }
    EXPECT_EQ(m.point, 0) << "past the last waypoint: the first";
    EXPECT_EQ(omni::zang, 150);

    SceneObject& shortRoute = road(1027, 2);
    // A value that differs from the 150 left by the long route, so that a write would show.
    omni::zang = 7;
    m.waypoint_parent = &shortRoute;
    // Switching it off and on makes the marker start again with the new route in place.
    marker.setActive(false);
    marker.setActive(true);
    engine.runFrame(0.02f);
    EXPECT_EQ(omni::zang, 7) << "a route of 1027 publishes nothing";
}

TEST_F(Traffic, TheRecyclerPutsAVehicleBackAheadAndToOneSide) {
    SceneObject& route = road(1200, 2);
    SceneObject& sameWay = engine.scene().create("janayWaliTraffic");
    SceneObject& oncoming = engine.scene().create("aanayWaliTraffic");
    auto& car = vehicle<ajeebTraffic>("car0", 0, &sameWay, [&](ajeebTraffic& d) { d.waypoint_parent = &route; });
    auto& van = vehicle<ajeebTraffic>("car1", 0, &oncoming, [&](ajeebTraffic& d) { d.waypoint_parent = &route; });
    SceneObject& bike = engine.scene().create("myBike");
    SceneObject& volume = engine.scene().create("sq");
    auto& recycler = volume.addComponent<sq>();
    recycler.bike = &bike;
    recycler.waypoint_janayWala = &route;
    engine.runFrame(0.02f);
    EXPECT_EQ(volume.position(), Vector3(0, 0, 70)) << "70 ahead of the bike";

    // There is no marker in this scene, so the test sets the index that placements are counted
    // from.
    omni::zang = 500;
    omni::conter2 = 6;
    SceneObject& body = *car.object().find("body");
    recycler.onTriggerExit(*body.getComponent<engine::BoxCollider>());
    // Same-way traffic is counted from 30 short of zang: 500 + 6 - 30 is waypoint 476, at 952
    // along the road. The counter then moves on by 3 for the next vehicle.
    EXPECT_EQ(car.object().position(), Vector3(0, 1, 2 * (500 + 6 - 30)));
    EXPECT_EQ(omni::conter2, 9);
    const float offset = body.localPosition().x;
    // The sideways offset is drawn, so only its range can be checked. The body shifts inside the
    // vehicle while the root stays on the waypoint.
    EXPECT_LE(offset, -2);
    EXPECT_GE(offset, -9);
    EXPECT_FLOAT_EQ(car.object().getComponent<engine::BoxCollider>()->center().x, offset)
        << "the zone moves with the body";
    EXPECT_TRUE(car.object().activeInHierarchy());
    EXPECT_EQ(car.point, 476) << "it starts again from there";

    omni::conter = 10;
    SceneObject& vanBody = *van.object().find("body");
    recycler.onTriggerExit(*vanBody.getComponent<engine::BoxCollider>());
    // Here nothing is taken off: 500 + 10 is waypoint 510, and this lane's own counter moves on by
    // 5.
    EXPECT_EQ(van.object().position(), Vector3(0, 1, 2 * 510));
    EXPECT_EQ(omni::conter, 15);
    EXPECT_GE(vanBody.localPosition().x, 2) << "the other groups go to their right";

    // The zone of a vehicle leaving is not its body: nothing happens.
    recycler.onTriggerExit(*car.object().getComponent<engine::BoxCollider>());
    // An unchanged counter shows that no placement was made.
    EXPECT_EQ(omni::conter2, 9);
}

// Flat ground and, 20 m ahead across the view, a barrier wall as the track builds it: from 1 m under
// the road to 3 m over it, drawn 1.1 m tall.
TEST_F(Traffic, TheSightLineSeesOverTheBarrierAsDrawnNotOverTheGroundOrAWall) {
    auto& physics = *engine.system<engine::PhysicsWorld>();
    auto solid = [&](const char* name, Vector3 at, Vector3 size) -> SceneObject& {
        SceneObject& o = engine.scene().create(name);
        o.setPosition(at);
        o.addComponent<engine::BoxCollider>().setSize(size);
        return o;
    };
    solid("ground", {0, -0.5f, 0}, {400, 1, 400});
    solid("coliderBarrier000", {0, 1, 20}, {40, 4, 1});
    // The same box as the barrier, set aside at x 80 to 120; its name is what tells it from a
    // barrier.
    solid("wall", {100, 1, 20}, {40, 4, 1});
    SceneObject& car = solid("car", {0, 1, 40}, {2, 2, 4});
    // The rigidbody marks the car as something that moves, unlike the fixed boxes, and being
    // kinematic it does not fall.
    car.addComponent<engine::Rigidbody>().setKinematic(true);
    engine.runFrame(0.02f);

    const Sight sight{300, 1.1f};
    // The last two lines start at z 30, beyond the barrier, so only the ground can stop them. The
    // one falling from 0.3 to -3 over 220 m goes under at about z 50.
    struct Case {
        Vector3 eye, to;
        bool seen;
        const char* why;
    } cases[] = {
        {{0, 2, 0}, {0, 2, 60}, true, "a vehicle in between hides nothing: it moves on"},
        {{5, 2, 0}, {5, 2, 60}, true, "over the barrier, 2 m up"},
        {{5, 0.8f, 0}, {5, 0.8f, 60}, false, "under the barrier's top"},
        {{100, 2, 0}, {100, 2, 60}, false, "a wall that is no barrier hides at any height"},
        {{5, 2, 0}, {5, 2, 320}, false, "beyond the fog"},
        {{5, 0.3f, 30}, {5, 0.3f, 250}, true, "along flat ground"},
        {{5, 0.3f, 30}, {5, -3, 250}, false, "below the ground"},
    };
    for (const Case& c : cases) EXPECT_EQ(inPlainSight(physics, c.eye, c.to, sight, nullptr), c.seen) << c.why;
}

TEST_F(Traffic, TheSwitchLeavesOnlyTheFirstTrafficSetActive) {
    SceneObject& owner = engine.scene().create("chillar");
    // Inactive until all three sets are in place, because the switching happens when it is
    // activated.
    owner.setActive(false);
    auto& c = owner.addComponent<chillar>();
    for (int i = 0; i < 3; ++i)
        c.traffic[static_cast<std::size_t>(i)] = &engine.scene().create(fmt::format("set{}", i));
    // The first set starts off and the others on, the reverse of what is expected, so each check
    // needs a real change.
    c.traffic[0]->setActive(false);
    owner.setActive(true);
    EXPECT_TRUE(c.traffic[0]->activeSelf());
    EXPECT_FALSE(c.traffic[1]->activeSelf());
    EXPECT_FALSE(c.traffic[2]->activeSelf());
}

}  // namespace
}  // namespace rovanta
