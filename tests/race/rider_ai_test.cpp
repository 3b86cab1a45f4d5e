// The computer rider's driver and the AI side of the bike: desired speed and braking into
// corners, steering towards the target, giving way to another rider after a contact, the pace
// cap, the stuck turn, the hold-brake release and a rider's start and end.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bike/bike_control.h"
#include "bike/test_ride.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/store/memory_store.h"
#include "game/omni.h"
#include "game/stored_keys.h"
#include "race/ai_rules.h"
#include "race/autopilot.h"
#include "race/bike_ai_control.h"
#include "race/waypoint_circuit.h"
#include "race/waypoint_progress_tracker.h"

namespace rovanta {
namespace {

using engine::Vector3;

// --- the rules ---------------------------------------------------------------------------------

TEST(AiRules, DesiredSpeedDropsWithTheCornerAhead) {
    const CautionTuning t;  // 5 % of top at full caution, full at 50 degrees or 100 m
    struct Case {
        BrakeCondition condition;
        float corner, distance, spin, want;
        const char* why;
    } cases[] = {
        {BrakeCondition::NeverBrake, 90, 0, 5, 200, "never brakes"},
        {BrakeCondition::TargetDirectionDifference, 0, 5, 0, 200, "straight on: top speed"},
        {BrakeCondition::TargetDirectionDifference, 25, 5, 0, 105, "half the full-caution angle"},
        {BrakeCondition::TargetDirectionDifference, 80, 5, 0, 10, "past full caution: 5 % of top"},
        {BrakeCondition::TargetDirectionDifference, 0, 5, 25.0f / 30, 105, "spin counts 30 degrees per rad/s"},
        {BrakeCondition::TargetDistance, 80, 100, 0, 200, "a far target: no caution, the corner is not looked at"},
        {BrakeCondition::TargetDistance, 0, 50, 0, 105, "half way to the target"},
        {BrakeCondition::TargetDistance, 0, 5, 0, 19.5f, "a target 5 m ahead keeps it crawling"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_NEAR(desiredSpeed(c.condition, t, 200, c.corner, c.distance, c.spin), c.want, 0.01f);
    }
}

TEST(AiRules, ThrottleBrakesWhenTooFastAndWandersOnlyInDepth) {
    EXPECT_FLOAT_EQ(aiThrottle(100, 50, 0.04f, 1, 1, 0.1f), 1);          // 50 short: full throttle
    EXPECT_FLOAT_EQ(aiThrottle(100, 90, 0.04f, 1, 1, 0.1f), 0.4f);       // 10 short
    EXPECT_FLOAT_EQ(aiThrottle(100, 90, 0.04f, 1, 0, 0.1f), 0.36f);      // wander takes up to 10 %
    EXPECT_FLOAT_EQ(aiThrottle(100, 100.5f, 0.04f, 1, 1, 0.1f), -0.5f);  // brake sensitivity when over
    EXPECT_FLOAT_EQ(aiThrottle(50, 100, 0.04f, 1, 1, 0.1f), -1);
}

TEST(AiRules, SteeringTurnsTowardsTheAimAndReversesBackwards) {
    EXPECT_GT(aiSteer({5, 0, 20}, 0.05f, 50), 0);  // aim on the right: steer right
    EXPECT_LT(aiSteer({-5, 0, 20}, 0.05f, 50), 0);
    EXPECT_FLOAT_EQ(aiSteer({-5, 0, 20}, 0.05f, 0), aiSteer({-5, 0, 20}, 0.05f, 50));  // 0 counts as forward
    EXPECT_GT(aiSteer({-5, 0, 20}, 0.05f, -3), 0);                                     // backwards the other way
    EXPECT_FLOAT_EQ(aiSteer({-20, 0, 1}, 0.05f, 50), -1);                              // clamped
    EXPECT_NEAR(aiSteer({1, 0, 10}, 0.05f, 50), 0.05f * 5.71f, 0.01f);
}

TEST(AiRules, TheRiderBehindSlowsToHalfAndBothAimApart) {
    const Avoidance behind = avoidOther({1, 0, 3}, 3);  // the other is ahead, a little to the right
    EXPECT_EQ(behind.slowdown, 0.5f);
    EXPECT_EQ(behind.pathOffset, -3);                    // away to the left
    const Avoidance ahead = avoidOther({-1, 0, -3}, 3);  // seen from the other: behind, to its left
    EXPECT_EQ(ahead.slowdown, 1);
    EXPECT_EQ(ahead.pathOffset, 3);
    EXPECT_EQ(avoidOther({2, 0, 0.01f}, 3).slowdown, 0.5f);  // just ahead, beside
    EXPECT_EQ(avoidOther({2, 0, -0.01f}, 3).slowdown, 1);    // just behind, beside
}

// Traffic on the strip: a rider at 30 m/s at the start of a long lap, its line on the centre,
// a car is 2 m wide (half 1) and 4 m long (half 2) unless a case says otherwise.
TEST(AiRules, TrafficIsPassedWhereTheRoadIsOpenOrFollowed) {
    const auto car = [](float along, float across, float speed) { return TrafficBlip{along, across, 1, 2, speed}; };
    RiderOnStrip rider;
    rider.along = 100;
    rider.speed = 30;
    rider.lapLength = 3000;
    rider.halfRoad = 8;                        // the open road: 8 - 2 - 0.02 x 30 = 5.4 either side of the centre
    const float side = 1 + kTrafficClearance;  // a car's half width and the clearance
    struct Case {
        std::vector<TrafficBlip> traffic;
        float across, lineAcross;
        bool holding;
        float holdAcross;
        bool active;
        float wantAcross, wantCap;  // cap < 0: none
        const char* why;
    } cases[] = {
        {{}, 0, 0, false, 0, false, 0, -1, "an empty road"},
        {{car(40, 0, 30)}, 0, 0, false, 0, false, 0, -1, "a vehicle behind"},
        {{car(160, 0, 35)}, 0, 0, false, 0, false, 0, -1, "a faster vehicle ahead: never caught"},
        {{car(200, 0, 15)}, 0, 0, false, 0, false, 0, -1, "caught only after the horizon (100 m at 15 m/s)"},
        {{car(140, 3, 15)}, 0, 0, false, 0, true, 0, -1, "a vehicle beside the line: the line stays open"},
        {{car(140, 0.5f, 15)}, 0, 0, false, 0, true, 0.5f - side, -1, "out of its way by the nearer side"},
        {{car(140, -0.5f, 15)}, 0, 0, false, 0, true, -0.5f + side, -1, "... on either hand"},
        {{car(140, 0.5f, 15), car(140, -3.5f, 15)},
         0,
         0,
         false,
         0,
         true,
         0.5f + side,
         -1,
         "the nearer side taken: round the other"},
        {{car(140, 0.5f, 15)}, 0, 0, true, 3, true, 3, -1, "holding the way it chose while it stays open"},
        {{TrafficBlip{140, 4, 1, 2, 15, -2}},
         0,
         0,
         false,
         0,
         true,
         4 - 2 * (37 / 15.0f) - side,
         -1,
         "drifting over: blocks from where it is to where it will be"},
        {{TrafficBlip{220, 0, 1, 2, -15, 0, true}},
         0,
         0,
         false,
         0,
         true,
         side + 1,
         -1,
         "oncoming: seen from three seconds away, a wider berth, met on the right"},
        {{car(112, 0, 15), car(140, 2.6f, 15), car(140, -2.6f, 15)},
         0,
         0,
         false,
         0,
         true,
         -side,
         std::sqrt(15.0f * 15 + 2 * 5 * (112 - 2 - 1 - 100 - 5.0f)),
         "boxed in: edge out and slow to what stops by 5 m behind the one ahead"},
        {{car(102.5f, 0, 0)}, 0.2f, 0, false, 0, true, side, 3, "standing against a standing one: creep out past it"},
        {{TrafficBlip{140, 2.1f, 0.4f, 1.1f, 0}},
         4.3f,
         0,
         false,
         0,
         true,
         2.1f + 0.4f + kTrafficClearance,
         -1,
         "a bike halted ahead: passed on the side the rider is on, not crossed in front of at the last moment"},
        {{TrafficBlip{280, -2, 1, 2, -15, 0, true}},
         0,
         -3,
         false,
         0,
         true,
         kOwnHalf,
         -1,
         "keeping right: its own half while oncoming traffic comes"},
        {{car(120, 3.4f, 16), TrafficBlip{250, -2, 1, 2, -16, 0, true}},
         1.2f,
         -2,
         false,
         0,
         true,
         kOwnHalf,
         std::sqrt(16.0f * 16 + 2 * 5 * (120 - 2 - 1 - 100 - 5.0f)),
         "keeping right, its half shut by a slower vehicle with oncoming traffic in view: follows it there"},
        {{car(101, 1.2f, 16), TrafficBlip{230, -2, 1, 2, -16, 0, true}},
         -1,
         0,
         false,
         0,
         true,
         -1,
         16 - 5,
         "keeping right, alongside a vehicle it was passing when oncoming traffic came: drops back where it is, no "
         "nearer the oncoming traffic"},
        {{TrafficBlip{99, 2, 0.4f, 1.1f, 31, -4}, car(140, 2.9f, 17), TrafficBlip{150, -2, 1, 2, -17, 0, true}},
         1,
         1.7f,
         false,
         0,
         true,
         1,
         std::sqrt(2 * 5 * (150 - 2 - 1 - 100 - 5.0f)),
         "keeping right, a rider cutting in on its right with oncoming traffic in view: it holds its place, not out "
         "towards the oncoming car, and slows to stop short of it there"},
        {{TrafficBlip{100.5f, 1, 0.4f, 1.1f, 31, -1}, TrafficBlip{106, -1.8f, 1, 2, 0, 0, true},
          TrafficBlip{160, -5, 1, 2, -17, 0, true}},
         0,
         -4,
         false,
         0,
         true,
         0,
         0,
         "keeping right, beside a rider, an oncoming car standing in its way past it: stops short of the car"},
        {{car(140, 3.4f, 15), car(122, 2.1f, 15), TrafficBlip{180, -6, 1, 2, -15, 0, true}},
         5,
         0,
         false,
         0,
         true,
         5,
         std::sqrt(15.0f * 15 + 2 * 5 * (140 - 2 - 1 - 100 - 5.0f)),
         "keeping right, following one whose far side is open: not across the path of a nearer one"},
        {{TrafficBlip{190, 3, 4, 2, 0, 0, true}, TrafficBlip{280, -8, 1, 2, -15, 0, true}},
         3,
         2,
         false,
         0,
         true,
         3 - 4 - kTrafficClearance - 1,
         -1,
         "keeping right, but its half shut by one standing across it: round it on the left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        RiderOnStrip r = rider;
        r.keepRight = std::string(c.why).find("keeping right") != std::string::npos;
        r.across = c.across;
        r.lineAcross = c.lineAcross;
        r.holding = c.holding;
        r.holdAcross = c.holdAcross;
        if (std::string(c.why).rfind("standing", 0) == 0) r.speed = 0;
        const TrafficPass pass = passTraffic(c.traffic, r);
        EXPECT_EQ(pass.active, c.active);
        if (!c.active) continue;
        EXPECT_NEAR(pass.across, c.wantAcross, 1e-3f);
        if (c.wantCap < 0) {
            EXPECT_GT(pass.speedCap, 1e8f);
        } else {
            EXPECT_NEAR(pass.speedCap, c.wantCap, 1e-3f);
        }
    }
}

TEST(AiRules, KeepingRightItWaitsNoseToNoseWithAStandingOncomingCarOnlySoLong) {
    // An oncoming car stands in its way, a same-way one beside it on the bike's half: the berths
    // leave no way past, and it stops; after the wait it squeezes between them.
    RiderOnStrip rider;
    rider.along = 100;
    rider.speed = 0.5f;
    rider.lapLength = 3000;
    rider.keepRight = true;
    const std::vector<TrafficBlip> traffic{TrafficBlip{103, -0.5f, 1, 2, 0, 0, true}, TrafficBlip{103, 4, 1, 2, 0}};
    const TrafficPass waiting = passTraffic(traffic, rider);
    EXPECT_TRUE(waiting.active);
    EXPECT_EQ(waiting.speedCap, 0);
    rider.standing = kNoseToNosePatience + 1;
    const TrafficPass round = passTraffic(traffic, rider);
    EXPECT_NEAR(round.across, kOwnHalf, 1e-3f) << "the free side: between the two, on its own half";
    EXPECT_GT(round.speedCap, 1e8f);
}

// --- a computer rider on the test road -----------------------------------------------------------

struct AiRide {
    engine::Engine engine{5};
    engine::MemoryStore& store = engine.addSystem<engine::MemoryStore>();
    engine::SceneObject* root = nullptr;
    BikeControl* bike = nullptr;
    BikeAIControl* driver = nullptr;
    engine::SceneObject* target = nullptr;

    explicit AiRide(int track = 0, const char* name = "aiBike3") {
        omniReset();
        keys::write(store, keys::trackk, track);
        buildTestRoad(engine);
        root = &placeTestBike(engine, name);
        bike = root->getComponent<BikeControl>();
        driver = &root->addComponent<BikeAIControl>();
        driver->m_BrakeCondition = BrakeCondition::TargetDirectionDifference;
        bike->ai.angreziBeat = false;  // no pace cap unless a test asks for it
        target = &engine.scene().create("target");
        driver->m_Target = target;
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) engine.runFrame(engine.time().fixedDeltaTime);
    }
    void seconds(float s) { step(static_cast<int>(s / engine.time().fixedDeltaTime + 0.5f)); }
    // Drives along the road with the target 30 m ahead until the bike goes this fast.
    void speedUpTo(float speed) {
        driver->m_Driving = true;
        for (int i = 0; i < 3000 && bike->speed < speed; ++i) {
            target->setPosition(root->position() + Vector3{0, 0, 30});
            step();
        }
    }
};

TEST(BikeAIControl, NotDrivingOrWithoutATargetItHoldsTheBrake) {
    AiRide ride;
    ride.step(5);
    EXPECT_EQ(ride.bike->accel_ai, 0);
    EXPECT_TRUE(ride.bike->brake_ai);
    EXPECT_EQ(ride.bike->steer_ai, 0);
    EXPECT_TRUE(ride.bike->brake);

    ride.root->send("achaBhaiChaltaHu");
    ride.driver->m_Target = {};
    ride.step(5);
    EXPECT_TRUE(ride.bike->brake_ai);
}

TEST(BikeAIControl, SteersTowardsTheTargetAndRidesThere) {
    AiRide ride;
    ride.root->send("SetTarget", ride.target->ref());
    EXPECT_TRUE(ride.driver->m_Driving);
    ride.target->setPosition({-15, 0.8f, 60});  // ahead on the left
    ride.step(3);
    EXPECT_LT(ride.bike->steer_ai, 0);
    EXPECT_GT(ride.bike->accel_ai, 0);
    ride.seconds(4);
    EXPECT_LT(ride.root->position().x, -1);
    EXPECT_GT(ride.root->position().z, 5);
    EXPECT_LT(engine::deltaAngle(0, ride.root->eulerAngles().y), -2);  // heading left of straight on
}

TEST(BikeAIControl, BrakesIntoACornerAndAcceleratesOutOfIt) {
    AiRide ride;
    ride.speedUpTo(60);
    ASSERT_GE(ride.bike->speed, 60);
    // The route ahead turns a right angle: full caution, 5 % of the top speed wanted.
    ride.target->setPosition(ride.root->position() + Vector3{0, 0, 20});
    ride.target->setRotation(engine::Quaternion::euler(0, 90, 0));
    ride.step(2);
    EXPECT_LT(ride.bike->accel_ai, 0);
    EXPECT_TRUE(ride.bike->brake_ai);
    const float before = ride.bike->speed;
    ride.seconds(1);
    EXPECT_LT(ride.bike->speed, before - 10);

    // "chaaka" loosens the caution: at 200 degrees the same corner wants 126, more than it goes.
    ride.root->send("chaaka", 200.0f);
    EXPECT_EQ(ride.driver->m_CautiousMaxAngle, 200);
    ride.target->setPosition(ride.root->position() + Vector3{0, 0, 20});
    ride.step(2);
    EXPECT_GT(ride.bike->accel_ai, 0);
}

TEST(BikeAIControl, AContactWithAnotherRiderMakesWayForOneSecond) {
    AiRide ride;
    ride.speedUpTo(40);
    engine::SceneObject& other = ride.engine.scene().create("aiBike4");
    other.addComponent<BikeAIControl>();
    other.setPosition(ride.root->position() + ride.root->forward() * 2 + ride.root->right() * 0.5f);

    engine::Collision contact;
    contact.object = &other;
    contact.body = &other;
    ride.driver->onCollisionStay(contact);
    const float now = static_cast<float>(ride.engine.time().time);
    EXPECT_NEAR(ride.driver->m_AvoidOtherCarTime, now + 1, 1e-3f);
    EXPECT_EQ(ride.driver->m_AvoidOtherCarSlowdown, 0.5f);
    EXPECT_EQ(ride.driver->m_AvoidPathOffset, -ride.driver->m_LateralWanderDistance);

    // Within the second it wants half its speed and aims to the left of the target.
    ride.target->setPosition(ride.root->position() + Vector3{0, 0, 30});
    ride.step(2);
    EXPECT_LT(ride.bike->steer_ai, 0);

    // A body without a driver (traffic, the player) changes nothing.
    engine::SceneObject& car = ride.engine.scene().create("car");
    contact.object = contact.body = &car;
    const float until = ride.driver->m_AvoidOtherCarTime;
    ride.driver->onCollisionStay(contact);
    EXPECT_EQ(ride.driver->m_AvoidOtherCarTime, until);
}

// --- the pace cap ------------------------------------------------------------------------------

struct PaceCap : AiRide {
    PaceCap() {
        bike->ai.angreziBeat = true;
        bike->ai.pappu = 0;
        bike->ai.katha = 5;
        bike->ai.paan = 55;
        bike->ai.patta = 130;
        bike->bikeSetting.LimitForwardSpeed = 104;  // its own
        driver->m_CautiousMaxAngle = 50;
    }
    void frames(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine.runFrame(1.0f / 60.0f);
    }
};

TEST(PaceCap, ALeaderIsCappedOnlyAfterKathaAndFollowsThePlayersSpeed) {
    PaceCap ride;
    omni::koko = 1;  // aiBike3 leads
    omni::momo = 4;
    omni::meriSpeet = 120;
    ride.frames(4.5f);
    EXPECT_NEAR(ride.bike->ai.chuna, 4.5f, 0.05f);
    EXPECT_EQ(ride.bike->bikeSetting.LimitForwardSpeed, 104);  // not yet
    EXPECT_EQ(ride.driver->m_CautiousMaxAngle, 50);

    ride.frames(1);
    EXPECT_EQ(ride.bike->bikeSetting.LimitForwardSpeed, 110);  // 120 - 10
    EXPECT_EQ(ride.driver->m_CautiousMaxAngle, 55);            // paan

    struct Case {
        float player, cap;
    } cases[] = {{0, 50}, {55, 50}, {90, 80}, {260, 250}, {400, 250}};
    for (const Case& c : cases) {
        omni::meriSpeet = c.player;
        ride.frames(0.05f);
        EXPECT_EQ(ride.bike->bikeSetting.LimitForwardSpeed, c.cap) << "player at " << c.player;
    }
}

TEST(PaceCap, LevelWithOrBehindThePlayerResetsAtOnce) {
    PaceCap ride;
    omni::koko = 2;
    omni::momo = 3;
    omni::meriSpeet = 100;
    ride.frames(6);
    ASSERT_EQ(ride.bike->bikeSetting.LimitForwardSpeed, 90);

    omni::koko = 3;  // level
    ride.frames(0.05f);
    EXPECT_EQ(ride.bike->ai.chuna, 0);
    EXPECT_EQ(ride.bike->bikeSetting.LimitForwardSpeed, 220);
    EXPECT_EQ(ride.driver->m_CautiousMaxAngle, 130);  // patta

    // At the start all eight share position 8: nobody is ahead.
    omni::koko = omni::momo = 8;
    ride.frames(6);
    EXPECT_EQ(ride.bike->ai.chuna, 0);
}

TEST(PaceCap, PappuOneNeverCaps) {
    PaceCap ride;
    ride.bike->ai.pappu = 1;
    ride.bike->ai.angreziBeat = false;
    omni::koko = 1;
    omni::momo = 8;
    ride.frames(20);
    EXPECT_EQ(ride.bike->bikeSetting.LimitForwardSpeed, 104);
    EXPECT_EQ(ride.driver->m_CautiousMaxAngle, 50);  // no "chaaka" at all
    omni::koko = 8;
    ride.frames(1);
    EXPECT_EQ(ride.bike->bikeSetting.LimitForwardSpeed, 104);
}

TEST(PaceCap, TheDrawsFollowTheTrack) {
    struct Case {
        int track;
        float paanFrom, paanTo, pattaFrom, pattaTo;
    } cases[] = {{0, 50, 59, 120, 139}, {1, 60, 79, 100, 129}, {2, 40, 59, 70, 89}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.track);
        AiRide ride(c.track);
        for (int draw = 0; draw < 20; ++draw) {
            ride.root->setActive(false);
            ride.root->setActive(true);  // enabled again: new draws
            EXPECT_GE(ride.bike->ai.paan, c.paanFrom);
            EXPECT_LE(ride.bike->ai.paan, c.paanTo);
            EXPECT_GE(ride.bike->ai.patta, c.pattaFrom);
            EXPECT_LE(ride.bike->ai.patta, c.pattaTo);
            EXPECT_GE(ride.bike->ai.katha, 5);
            EXPECT_LE(ride.bike->ai.katha, 15);
            EXPECT_EQ(ride.bike->ai.angreziBeat, ride.bike->ai.pappu != 1);
            EXPECT_FALSE(ride.bike->ai.aigs);
        }
    }
}

// --- stuck, hold brake, start and end --------------------------------------------------------------

TEST(StuckRecovery, AStoppedRiderTurnsAQuarterAtMostOnceInFiveSeconds) {
    AiRide ride;
    ride.seconds(1);  // standing, braked
    const float yaw = ride.root->eulerAngles().y;
    ride.bike->ai.aigs = true;
    ride.step(1);
    EXPECT_NEAR(engine::deltaAngle(yaw, ride.root->eulerAngles().y), -90, 1);
    EXPECT_TRUE(ride.bike->ai.karoNa);
    ride.seconds(4.5f);
    EXPECT_NEAR(engine::deltaAngle(yaw, ride.root->eulerAngles().y), -90, 2);
    ride.seconds(1);
    EXPECT_NEAR(std::fabs(engine::deltaAngle(yaw, ride.root->eulerAngles().y)), 180, 3);

    // The player's bike never turns itself.
    AiRide player(0, "myBike");
    player.bike->ai.aigs = true;
    player.seconds(1);
    EXPECT_FALSE(player.bike->ai.karoNa);
}

TEST(HoldBrake, BrakeLaoHoldsUntilTheBikeIsSlowThenRaceDoReleases) {
    AiRide ride;
    ride.speedUpTo(50);
    ride.root->send("brakeLao");
    EXPECT_TRUE(ride.bike->brak);
    ride.step(1);
    EXPECT_TRUE(ride.bike->brak);  // still fast
    ride.bike->body()->setVelocity(Vector3::zero());
    ride.step(1);
    EXPECT_FALSE(ride.bike->brak);

    ride.bike->gEnd = true;
    ride.bike->brak = true;
    ride.root->send("raceDo");
    EXPECT_TRUE(ride.bike->brak);  // a finished bike stays as its end left it
}

TEST(RiderStartAndEnd, TheStartSignalDrivesAndArmsTheStuckTurnTheEndStopsTheRoute) {
    AiRide ride;
    engine::SceneObject& route = ride.engine.scene().create("wps");
    for (int i = 0; i < 4; ++i) ride.engine.scene().create("wp", &route).setPosition({0, 0, 50.0f * i});
    route.addComponent<WaypointCircuit>().useChildrenOf(route);
    auto& tracker = ride.root->addComponent<WaypointProgressTracker>();
    tracker.target = ride.target;
    ride.root->send("swp", route.ref());

    ride.bike->aiRelease();
    EXPECT_TRUE(ride.driver->m_Driving);
    ride.seconds(4.9f);
    EXPECT_FALSE(ride.bike->ai.aigs);
    ride.seconds(0.2f);
    EXPECT_TRUE(ride.bike->ai.aigs);

    omni::koko = 5;
    for (int racer : {1, 2, 4, 5})
        omni::setFinishPosition(racer, racer < 3 ? racer : racer - 1);  // four crossed before
    ride.root->send("gameEnd");
    EXPECT_TRUE(ride.bike->gEnd);
    EXPECT_FALSE(ride.bike->ai.aigs);
    EXPECT_TRUE(ride.driver->m_PullingOver);  // off the racing line, to halt on the verge
    EXPECT_EQ(tracker.circuit, nullptr);
    EXPECT_EQ(omni::myKoko, 5);
    EXPECT_EQ(omni::myMomo, 0);  // nobody else's place
}

TEST(RiderStartAndEnd, OffTheRaceTracksTheStartSignalDoesNotDrive) {
    AiRide ride(5);
    ride.bike->aiRelease();
    EXPECT_FALSE(ride.driver->m_Driving);
    ride.seconds(5.1f);
    EXPECT_TRUE(ride.bike->ai.aigs);  // armed all the same
}

}  // namespace
}  // namespace rovanta

namespace rovanta {
namespace {

TEST(Autopilot, RidesTheRouteAndTurnsAStandingBikeLikeAStuckRider) {
    engine::Engine engine{5};
    engine.addSystem<engine::MemoryStore>();
    buildTestRoad(engine);
    engine::SceneObject& bike = placeTestBike(engine);
    engine::SceneObject& route = engine.scene().create("wps");
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{0, 0, 300}, Vector3{60, 0, 300}, Vector3{60, 0, 0}})
        engine.scene().create("wp", &route).setPosition(p);
    route.addComponent<WaypointCircuit>().useChildrenOf(route);
    engageAutopilot(bike, route, true);
    for (int i = 0; i < 150; ++i) engine.runFrame(0.02f);
    EXPECT_GT(bike.getComponent<BikeControl>()->speed, 30);
    EXPECT_GT(bike.position().z, 10);

    // Still riding but come to a stand (as wedged against a barrier: here its controls go
    // dead): a quarter turn to the left at most once in 5 s, and the turn holds.
    bike.getComponent<BikeControl>()->activeControl = false;
    float yaw = 0;
    int turns = 0;
    for (int i = 0; i < 400; ++i) {
        yaw = bike.eulerAngles().y;
        engine.runFrame(0.02f);
        if (std::fabs(engine::deltaAngle(yaw, bike.eulerAngles().y)) > 80) ++turns;
    }
    EXPECT_EQ(turns, 2);  // about 5 s after it set off, and 5 s later

    // Standing while it does not ride (on the grid before the go) is not being stuck.
    bike.send("galMukGai");
    turns = 0;
    for (int i = 0; i < 600; ++i) {
        yaw = bike.eulerAngles().y;
        engine.runFrame(0.02f);
        if (std::fabs(engine::deltaAngle(yaw, bike.eulerAngles().y)) > 80) ++turns;
    }
    EXPECT_EQ(turns, 0);
}

}  // namespace
}  // namespace rovanta
