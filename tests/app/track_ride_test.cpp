// The player's bike ridden on every shipped track with scripted device input, through the same
// parser and input path as `--input`: launches at full lock, full lock at speed, barriers at
// 45 KPH and at top speed, nitro and the foot brake in corners, reversing into a barrier, a
// minute of throttle into traffic. Every physics step of every row must keep the bike in the
// world: on its wheels near the road, inside the barriers, upright, within its speed limits, and
// never rescued by the safety net.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/session.h"
#include "bike/bike_control.h"
#include "bike/safety_net.h"
#include "bike/telemetry.h"
#include "engine/core/config.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input_script.h"
#include "engine/physics/rigidbody.h"
#include "engine/store/memory_store.h"
#include "route/waypoint.h"
#include "scene/free_ride.h"
#include "traffic/ajeeb_traffic.h"
#include "traffic/new_syappa.h"

namespace {

using engine::Vector3;

// The worst of each watched figure over a ride, measured every physics step.
struct Worst {
    float height = 0;      // of the bike's origin above the road (it rests at about 0.85)
    float beyond = -1e9f;  // planar distance outside the barrier line (negative: inside)
    float roll = 0;        // of the physical body, degrees
    float speed = 0;       // bike speed unit
    int steps = 0;
};

class Watch : public engine::Component {
public:
    rovanta::SafetyNet* net = nullptr;
    Worst worst;
    void onPhysicsStep() override {
        auto* bike = object().getComponent<rovanta::BikeControl>();
        float h = rovanta::heightAboveRoad(engine(), object());
        worst.height = std::max(worst.height, h < 0 ? 99.0f : h);
        Vector3 p = object().position();
        worst.beyond = std::max(worst.beyond, distanceToRoadLine(p) - net->halfWidth);
        worst.roll = std::max(worst.roll, std::fabs(engine::deltaAngle(0, object().eulerAngles().z)));
        worst.speed = std::max(worst.speed, bike->speed);
        ++worst.steps;
    }

    // Planar distance to the closed centre polyline (its points alone overstate it on curves).
    float distanceToRoadLine(Vector3 p) const {
        const auto& line = net->roadLine;
        float best = 1e9f;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const Vector3 a = line[i], b = line[(i + 1) % line.size()];
            const float ex = b.x - a.x, ez = b.z - a.z, len2 = ex * ex + ez * ez;
            const float u = len2 > 0 ? std::clamp(((p.x - a.x) * ex + (p.z - a.z) * ez) / len2, 0.0f, 1.0f) : 0.0f;
            best = std::min(best, std::hypot(p.x - a.x - u * ex, p.z - a.z - u * ez));
        }
        return best;
    }
};

struct Row {
    const char* name;
    const char* script;
    float seconds;
};

// Times from rest with the stock bike: about 30 KPH after 1.8 s, 45 after 2.7 s, 60 after 4 s,
// 90 after 6.5 s, its top speed of 110 after 10 s.
const Row kRows[] = {
    {"launch at full lock left", "0 press up\n0 press left\n", 6},
    {"launch at full lock right", "0 press up\n0 press right\n", 6},
    {"full lock at 30, 60 and 90",
     "0 press up\n1.8 press left\n2.8 release left\n4 press right\n5 release right\n"
     "6.5 press left\n7.5 release left\n",
     9},
    {"full lock at top speed", "0 press up\n10 press left\n", 13},
    {"left barrier at 45", "0 press up\n2.7 press left\n3.3 release left\n", 7},
    {"right barrier at 45", "0 press up\n2.7 press right\n3.3 release right\n", 7},
    {"barrier at top speed", "0 press up\n10 press right\n10.5 release right\n", 14},
    {"nitro through a corner", "0 press up\n6 press left shift\n6 press left\n9 release left\n", 10},
    {"foot brake in a corner", "0 press up\n6 release up\n6 press down\n6 press left\n", 9},
    {"reverse into a barrier", "0 press down\n1 press left\n", 9},
    {"gamepad stick at speed", "0 press pad.a\n0 press up\n5 axis leftx -0.6\n6.5 axis leftx 0.8\n8 axis leftx 0\n", 9},
};

struct Ride {
    engine::Engine engine{1};
    Watch* watch = nullptr;
    rovanta::SafetyNet* net = nullptr;

    Ride(int track, const std::string& script) {
        engine.config().load(engine::dataDirectory() + "/config.ini");
        engine.addSystem<engine::MemoryStore>();
        auto events = engine::parseInputScript(script, engine.config());
        engine.addSystem<engine::InputScriptPlayer>(engine, std::get<std::vector<engine::InputEvent>>(events));
        session = std::make_unique<app::Session>(engine, true);
        rovanta::buildFreeRide(engine, track);
        engine::SceneObject* bike = engine.scene().find("myBike");
        net = bike->getComponent<rovanta::SafetyNet>();
        watch = &bike->addComponent<Watch>();
        watch->net = net;
    }
    void seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) engine.runFrame(1.0f / 60.0f);
    }
    std::unique_ptr<app::Session> session;
};

void expectInTheWorld(const Ride& ride, float speedLimit) {
    const Worst& w = ride.watch->worst;
    EXPECT_GT(w.steps, 0);
    EXPECT_LT(w.height, 1.5f) << "the bike left the road surface";
    // The barriers are straight pieces of about 6 m: on the inside of a bend they stand up to
    // about 0.2 m beyond the smooth line at the road's half width.
    EXPECT_LT(w.beyond, 0.25f) << "the bike went beyond the barriers";
    EXPECT_LT(w.roll, 5.0f) << "the body rolled";
    EXPECT_LT(w.speed, speedLimit) << "faster than the bike can go";
    EXPECT_EQ(ride.net->rescues, 0);
}

class TrackRide : public testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(TrackRide, StaysInTheWorld) {
    auto [track, row] = GetParam();
    SCOPED_TRACE(kRows[row].name);
    Ride ride(track, kRows[row].script);
    ride.seconds(kRows[row].seconds);
    // The stock engine holds 110; nitro adds a little on top.
    expectInTheWorld(ride, 135);
}

INSTANTIATE_TEST_SUITE_P(EveryTrack, TrackRide,
                         testing::Combine(testing::Values(0, 1, 2),
                                          testing::Range(0, static_cast<int>(std::size(kRows)))),
                         [](const testing::TestParamInfo<std::tuple<int, int>>& p) {
                             std::string name = std::string("track") + std::to_string(std::get<0>(p.param)) + "_";
                             for (const char* c = kRows[std::get<1>(p.param)].name; *c; ++c) {
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             }
                             return name;
                         });

TEST(TrackRideTraffic, AMinuteOfThrottleIntoTrackZerosTraffic) {
    Ride ride(0, "0 press up\n");
    ride.seconds(60);
    expectInTheWorld(ride, 135);
}

// Straight into the back of a car of the same-way traffic, from 30 m behind it at full
// throttle, on each track: the bike stops or glances off, stays upright in the world, and the
// contact never gives it speed.
TEST(TrackRideTraffic, RidingIntoACarNeverLaunchesTheBike) {
    for (int track : {0, 1, 2}) {
        SCOPED_TRACE(track);
        Ride ride(track, "0 press up\n");
        engine::SceneObject* traffic =
            ride.engine.scene().find("track" + std::to_string(track))->find("janayWaliTraffic");
        ASSERT_NE(traffic, nullptr);
        ASSERT_GT(traffic->childCount(), 0u);
        engine::SceneObject& car = *traffic->children().front();
        // The car stands: its driver is off, it is the contact that is tried here.
        if (auto* driver = car.getComponent<rovanta::ajeebTraffic>()) driver->setEnabled(false);
        if (auto* driver = car.getComponent<rovanta::newSyappa>()) driver->setEnabled(false);
        engine::SceneObject* bike = ride.engine.scene().find("myBike");
        // Put down far from the start, the route assist would swing it round toward the lap line.
        bike->getComponent<rovanta::waypoint>()->setEnabled(false);
        bike->setPosition(car.position() - car.forward() * 30 + Vector3{0, 0.9f, 0});
        bike->setRotation(car.rotation());
        const Vector3 start = bike->position();
        ride.seconds(6);
        // From rest, 30 m of throttle gives about 60 KPH at the car.
        expectInTheWorld(ride, 80);
        // It met the car (it did not pass through it).
        const float along = engine::dot(bike->position() - start, car.forward());
        EXPECT_GT(along, 25.0f);
        EXPECT_LT(along, 30.0f) << "through the car";
    }
}

TEST(TrackRideRescue, ABikeFallingThroughAHoleIsPutBackAtItsLastCheckpoint) {
    Ride ride(0, "0 press up\n");
    ride.seconds(4);
    ASSERT_EQ(ride.net->rescues, 0);
    // A test-only hole: the road and the land under it stop being solid until the bike is back.
    engine::SceneObject* track = ride.engine.scene().find("track0");
    auto solid = [&](bool on) {
        for (const char* part : {"street", "ground"}) track->find(part)->setActive(on);
    };
    solid(false);
    for (int step = 0; step < 240 && ride.net->rescues == 0; ++step) ride.engine.runFrame(1.0f / 60.0f);
    solid(true);
    EXPECT_EQ(ride.net->rescues, 1);
    engine::SceneObject* bike = ride.engine.scene().find("myBike");
    EXPECT_LT(bike->getComponent<engine::Rigidbody>()->velocity().length(), 1.0f) << "a rescued bike stands";
    // Back on the road at the last checkpoint passed (the start's are about 25 m apart), and
    // riding on from there.
    ride.watch->worst = {};
    ride.seconds(2);
    EXPECT_LT(ride.watch->worst.height, 1.5f);
    EXPECT_EQ(ride.net->rescues, 1);
}

}  // namespace
