// A bump into a car going the player's way on the real tracks, and the ways out of it: the race
// ridden with the throttle held until the bike runs into the back of a same-way car. The car the
// hit froze drives on within its longest freeze (4 s after the hit), even with the bike still
// pushing against it. A player at the keyboard backs off with the foot brake key (at a
// standstill the bike rides backwards), steers round the car and rides on; a player who does
// nothing is put back on his own half of the road ahead by the safety net. The contact costs one
// collision on the bike's count, whichever way out is taken.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "bike/bike_control.h"
#include "bike/safety_net.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "game/omni.h"
#include "route/waypoint.h"
#include "tests/support/game_scene_fixture.h"
#include "traffic/ajeeb_traffic.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using namespace rovanta;

constexpr float kDt = 1.0f / 60;

// The first same-way vehicle the bike's body touches, and when.
class SameWayContact : public engine::Behaviour<SameWayContact> {
public:
    static void describe(engine::Handlers<SameWayContact>&) {}
    const SceneObject* group = nullptr;  // the same-way vehicles' parent
    SceneObject* vehicle = nullptr;
    double at = 0;
    void onCollisionEnter(const engine::Collision& c) override {
        SceneObject* body = c.object.get();
        if (vehicle || !body || !body->compareTag("traffic") || !body->parent()) return;
        if (body->parent()->parent() != group) return;
        vehicle = body->parent();
        at = lastTouch = engine().time().time;
    }
    void onCollisionStay(const engine::Collision& c) override {
        const SceneObject* body = c.object.get();
        if (vehicle && body && body->parent() == vehicle) lastTouch = engine().time().time;
    }
    double lastTouch = 0;
};

enum class WayOut { keyboard, nothing };

struct Case {
    int track = 0;
    WayOut way = WayOut::keyboard;
};

std::string caseName(const ::testing::TestParamInfo<Case>& p) {
    return "track" + std::to_string(p.param.track) + (p.param.way == WayOut::keyboard ? "_keyboard" : "_nothing");
}

float planar(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class ContactRecovery : public ::testing::TestWithParam<Case> {};

TEST_P(ContactRecovery, TheFrozenCarDrivesOnAndTheBikeGetsAwayWithOneCollisionCounted) {
    const Case c = GetParam();
    testsupport::GameSceneFixture game({c.track, 3});
    ASSERT_TRUE(game.startQuickRace(c.track, 3, false));
    auto& input = *game.engine.system<engine::Input>();
    const TrackObjects& objects = game.scene.world.tracks[static_cast<std::size_t>(c.track)];
    const TrackLayout& layout = game.scene.world.layouts[static_cast<std::size_t>(c.track)];
    ASSERT_TRUE(objects.janayWaliTraffic);

    for (int f = 0; f < 60 * 20 && !omni::waqaiRace; ++f) {
        input.setKey("up", true);
        game.frames(1);
    }
    ASSERT_TRUE(omni::waqaiRace) << "the race started";
    BikeControl* bike = game.player();
    ASSERT_TRUE(bike);
    SceneObject& rider = bike->object();
    auto& contact = rider.addComponent<SameWayContact>();
    contact.group = objects.janayWaliTraffic;
    auto* net = rider.getComponent<SafetyNet>();
    ASSERT_TRUE(net);
    const auto* assist = rider.getComponent<waypoint>();

    // The throttle held until the bike runs into the back of a same-way car.
    const int penaltiesBefore = bike->takkarHappen;
    float before = 0;
    for (int f = 0; f < 60 * 300 && !contact.vehicle && !assist->aikDafa; ++f) {
        before = bike->speed;
        input.setKey("up", true);
        game.frames(1);
    }
    ASSERT_TRUE(contact.vehicle) << "the bike caught up with a same-way car";
    ASSERT_FALSE(assist->aikDafa) << "a head-on crash before it";
    SceneObject& car = *contact.vehicle;
    auto* driver = car.getComponent<ajeebTraffic>();
    ASSERT_TRUE(driver);
    const double hitAt = contact.at;
    const Vector3 carAtHit = car.position();
    std::printf("track %d: ran into %s at %.1f s, %.0f KPH\n", c.track, car.name().c_str(), hitAt, before);
    game.frames(1);
    EXPECT_TRUE(driver->aiwen) << "the hit stopped the car";
    const int penaltiesAtHit = bike->takkarHappen;
    EXPECT_EQ(penaltiesAtHit, penaltiesBefore + 1) << "the contact counts one collision";

    auto since = [&] { return game.engine.time().time - hitAt; };
    float carReleasedAfter = -1;
    bool touchingAtRelease = false;
    auto watchCar = [&] {
        if (carReleasedAfter >= 0 || driver->aiwen) return;
        carReleasedAfter = static_cast<float>(since());
        touchingAtRelease = game.engine.time().time - contact.lastTouch < 0.1;
    };

    if (c.way == WayOut::keyboard) {
        // The throttle still held against the car for a second, then the foot brake: the bike
        // rides backwards, away from the car.
        for (int f = 0; f < 60; ++f) {
            input.setKey("up", true);
            game.frames(1);
            watchCar();
        }
        input.setKey("up", false);
        const Vector3 against = rider.position();
        const float gapAgainst = planar(against, car.position());
        bool reverse = false;
        float backed = 0;
        const Vector3 ahead = (carAtHit - against).normalized();
        for (int f = 0; f < 60 * 6 && backed < 3; ++f) {
            input.setKey("r", true);
            game.frames(1);
            watchCar();
            reverse = reverse || (bike->currentGear == 0 && bike->Backward);
            backed = -engine::dot(rider.position() - against, ahead);
        }
        input.setKey("r", false);
        std::printf("track %d: backed %.1f m %.1f s after the hit\n", c.track, backed, since());
        EXPECT_TRUE(reverse) << "the foot brake at a standstill selects reverse";
        EXPECT_GE(backed, 3) << "m the bike backed away from the car";
        EXPECT_GT(planar(rider.position(), car.position()), gapAgainst) << "the gap to the car opened";
        EXPECT_EQ(net->putBacks, 0) << "backing off, the bike is not stuck";

        // Steer round it towards the centre line and ride on. (The car has driven on by now:
        // reverse is only selected once the gearbox has come down to first.)
        const float carAlongBefore = engine::dot(car.position() - against, ahead);
        float fastest = 0;
        for (int f = 0; f < 60 * 10 && !assist->aikDafa; ++f) {
            input.setKey("up", true);
            input.setKey("left", f < 50);
            game.frames(1);
            watchCar();
            fastest = std::max(fastest, bike->speed);
        }
        input.setKey("left", false);
        const float bikeAlong = engine::dot(rider.position() - against, ahead);
        std::printf("track %d: %.0f m on at %.0f KPH (the car %.0f m on when the bike set off)\n", c.track, bikeAlong,
                    fastest, carAlongBefore);
        EXPECT_FALSE(assist->aikDafa) << "no head-on crash on the way out";
        EXPECT_GT(fastest, 60) << "KPH: the bike rode on";
        EXPECT_GT(bikeAlong, 50) << "m on from where it stood against the car";
        EXPECT_EQ(net->putBacks, 0) << "the rider got out by himself";
    } else {
        // Hands off the keys: the bike stands against the car and is put back ahead.
        input.setKey("up", false);
        double putBackAt = -1;
        Vector3 from, to;
        for (int f = 0; f < 60 * 10 && putBackAt < 0; ++f) {
            from = rider.position();
            game.frames(1);
            watchCar();
            if (net->putBacks > 0) {
                putBackAt = since();
                to = rider.position();
            }
        }
        ASSERT_GE(putBackAt, 0) << "the safety net put the bike back";
        game.frames(5);  // the put-back's pose holds over the next physics steps
        std::printf("track %d: put back %.1f s after the hit, %.0f m on\n", c.track, putBackAt, planar(from, to));
        EXPECT_GE(putBackAt, SafetyNet::kStuckFor) << "s: not before it stood still that long";
        EXPECT_LT(putBackAt, SafetyNet::kStuckFor + 2) << "s: nor much later";
        EXPECT_EQ(net->rescues, 0) << "the bike never left the world";
        EXPECT_TRUE(touchingAtRelease) << "the car drove on with the bike still resting against it";

        // On the road ahead, on its own half, facing the way of the race, clear of the car.
        float along = 0, across = 0, fromAlong = 0, fromAcross = 0;
        layout.centreline.project(to, along, across);
        layout.centreline.project(from, fromAlong, fromAcross);
        float moved = along - fromAlong;
        if (moved < -layout.centreline.length / 2) moved += layout.centreline.length;
        EXPECT_GT(moved, 15) << "m along the road ahead";
        EXPECT_GT(across, 0.5f) << "m right of the centre line: its own half";
        EXPECT_LT(across, layout.settings.halfRoad()) << "and on the asphalt";
        EXPECT_GT(engine::dot(rider.forward(), net->roadDirection()), 0.9f) << "facing the way of the race";
        EXPECT_GT(planar(to, car.position()), SafetyNet::kClearance - 1) << "m clear of the car";

        // And it rides on from there.
        float fastest = 0;
        for (int f = 0; f < 60 * 6 && !assist->aikDafa; ++f) {
            input.setKey("up", true);
            game.frames(1);
            watchCar();
            fastest = std::max(fastest, bike->speed);
        }
        EXPECT_FALSE(assist->aikDafa);
        EXPECT_GT(fastest, 60) << "KPH: the bike rode on after the put-back";
    }

    std::printf("track %d: the car drove on %.1f s after the hit%s\n", c.track, carReleasedAfter,
                touchingAtRelease ? ", the bike still touching it" : "");
    EXPECT_GE(carReleasedAfter, 0) << "the frozen car drove on";
    EXPECT_LE(carReleasedAfter, 4.0f + 2 * kDt) << "s after the hit at the latest";
    EXPECT_GT(planar(car.position(), carAtHit), 5) << "m the car drove on from where it was hit";
    EXPECT_EQ(bike->takkarHappen, penaltiesAtHit) << "the way out cost no more collisions";
}

INSTANTIATE_TEST_SUITE_P(Tracks, ContactRecovery,
                         ::testing::Values(Case{0, WayOut::keyboard}, Case{0, WayOut::nothing},
                                           Case{1, WayOut::keyboard}, Case{1, WayOut::nothing}),
                         caseName);

}  // namespace
