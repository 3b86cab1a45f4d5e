#include "bike/bike_control.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bike/bike_prefab.h"
#include "engine/core/scene.h"
#include "game/omni.h"
#include "tests/bike/bike_ride.h"

namespace rovanta {
namespace {

TEST(BikeControl, StandstillBrakeIsReleasedByThrottleInTheSameStep) {
    BikeRide ride;
    ride.settle();
    EXPECT_LT(ride.bike->speed, 1);
    EXPECT_EQ(ride.rear().brakeTorque, 3000);
    EXPECT_EQ(ride.front().brakeTorque, 3000);
    EXPECT_EQ(ride.bike->currentGear, 0);

    ride.input.accel = 1;
    ride.step();
    EXPECT_EQ(ride.bike->currentGear, 1);
    EXPECT_EQ(ride.rear().brakeTorque, 0);
    EXPECT_EQ(ride.front().brakeTorque, 0);
    EXPECT_GT(ride.rear().motorTorque, 0);
    EXPECT_EQ(ride.front().motorTorque, 0);
}

TEST(BikeControl, AutomaticGearboxUpThroughTheGearsThenReverseAndBack) {
    BikeRide ride({2, 0, 0});
    ride.settle();
    ride.input.accel = 1;
    int gear = 0;
    float maxRPM = 0;
    bool ordered = true;
    ride.until(
        [&] {
            ordered = ordered && ride.bike->currentGear >= gear && ride.bike->currentGear <= gear + 1;
            gear = ride.bike->currentGear;
            maxRPM = std::max(maxRPM, ride.bike->motorRPM);
            return gear == 5;
        },
        40);
    EXPECT_EQ(gear, 5);
    EXPECT_TRUE(ordered);
    EXPECT_LE(maxRPM, 5500);

    // Foot brake: down through the gears to 1, reverse once below speed 1, then backwards.
    ride.input.accel = -1;
    ASSERT_GE(ride.until([&] { return ride.bike->currentGear == 0; }, 30), 0);
    EXPECT_LT(ride.bike->speed, 1);
    ride.seconds(2);
    EXPECT_EQ(ride.bike->currentGear, 0);
    EXPECT_TRUE(ride.bike->Backward);
    EXPECT_LT(ride.body().velocity().z, -1);  // driving backwards

    // Throttle in reverse brakes; below speed 5 the gearbox takes gear 1 again.
    ride.input.accel = 1;
    ASSERT_GE(ride.until([&] { return ride.bike->currentGear == 1; }, 10), 0);
    EXPECT_LT(ride.bike->speed, 5);
    EXPECT_FALSE(ride.bike->Backward);
    ride.seconds(2);
    EXPECT_GT(ride.body().velocity().z, 1);
}

TEST(BikeControl, ForwardSpeedLimitBrakesTheDriveWheel) {
    BikeRide ride;
    ride.bike->bikeSetting.LimitForwardSpeed = 40;
    ride.input.accel = 1;
    ASSERT_GE(ride.until([&] { return ride.bike->speed >= 40; }, 20), 0);
    ride.step();  // the step that finds the bike at the limit
    bool limited = false;
    float fastest = 0;
    for (int i = 0; i < 150; ++i) {
        if (ride.bike->speed >= 40) {
            limited = limited || (ride.rear().brakeTorque == 2000 && ride.rear().motorTorque == 0);
        }
        fastest = std::max(fastest, ride.bike->speed);
        ride.step();
    }
    EXPECT_TRUE(limited);
    EXPECT_LT(fastest, 48);
}

TEST(BikeControl, NitroBurnsOnlyFromGearTwoAboveSpeedTenAndShowsTheFlame) {
    BikeRide ride;
    ride.settle();
    ride.input.accel = 1;
    ride.input.shift = true;
    bool refused = true;
    bool flameMatches = true;
    float burnStart = ride.until(
        [&] {
            const BikeControl& b = *ride.bike;
            if (b.currentGear < 2 || b.speed <= 10) refused = refused && !b.shifting;
            flameMatches = flameMatches && b.nossii->activeSelf() == b.shifting;
            return b.shifting;
        },
        15);
    ASSERT_GE(burnStart, 0);
    EXPECT_TRUE(refused);
    EXPECT_TRUE(flameMatches);
    EXPECT_GE(ride.bike->currentGear, 2);
    EXPECT_EQ(ride.bike->curTorque, ride.bike->bikeSetting.shiftPower);
    ride.seconds(2);
    EXPECT_NEAR(ride.bike->powerShift, 80, 1);
    EXPECT_TRUE(ride.bike->nossii->activeSelf());
    ride.input.shift = false;
    ride.step();
    EXPECT_FALSE(ride.bike->shifting);
    EXPECT_FALSE(ride.bike->nossii->activeSelf());
    EXPECT_EQ(ride.bike->curTorque, ride.bike->bikeSetting.bikePower);
}

TEST(BikeControl, BothWheelsInTheAirPullTheBikeDown) {
    const engine::Vector3 high{0, 30, 0};
    BikeRide ride({}, high);
    ride.step();
    float mass = ride.body().mass();
    ride.seconds(0.5f);
    EXPECT_FALSE(ride.bike->grounded);
    EXPECT_EQ(ride.body().centerOfMass(), (engine::Vector3{0, 0.2f, 0}));
    EXPECT_FLOAT_EQ(ride.body().angularDrag(), 1);
    // Gravity alone would give 9.81 m/s² x 0.5 s; each wheel's pass adds 10000 N, so 20000 N
    // a step pull on the body while both wheels are off the ground.
    float expected = (9.81f + 2 * 10000 / mass) * 0.52f;
    EXPECT_NEAR(-ride.body().velocity().y, expected, expected * 0.1f);
    ride.until([&] { return ride.bike->grounded; }, 5);
    ride.seconds(1);
    EXPECT_EQ(ride.body().centerOfMass(), ride.bike->bikeSetting.shiftCentre);
}

TEST(BikeControl, StoredUpgradesAreAppliedWhenEnabledAndBadLevelsLeaveTheSceneValues) {
    const BikeTuning stock = bikeTuning();
    BikeRide ride({7, 1, 2});
    const BikeSetting& s = ride.bike->bikeSetting;
    EXPECT_EQ(s.shiftPower, 400);
    EXPECT_EQ(s.maxSteerAngle, 28);
    EXPECT_EQ(s.brakePower, 10000);
    EXPECT_EQ(s.bikePower, stock.setting.bikePower);
    EXPECT_EQ(s.LimitForwardSpeed, stock.setting.LimitForwardSpeed);
    // The steering lock keeps the value the bike was created with.
    EXPECT_EQ(ride.bike->frontWheel().maxSteer, stock.setting.maxSteerAngle);

    BikeRide low({-1, 0, 0});
    EXPECT_EQ(low.bike->bikeSetting.bikePower, stock.setting.bikePower);
    EXPECT_EQ(low.bike->bikeSetting.maxSteerAngle, 25);

    // A computer rider gets none of them.
    engine::SceneObject& ai = engine::instantiate(ride.engine.scene(), bikePrefab("aiBike3"), {5, 0.8f, 0}, {});
    EXPECT_EQ(ai.getComponent<BikeControl>()->bikeSetting.shiftPower, stock.setting.shiftPower);
}

TEST(BikeControl, ClearsTheSharedRaceStateWhenCreatedEnabledAndDisabled) {
    BikeRide ride;
    omni::mBool = false;
    omni::lap3 = 2;
    omni::waqaiRace = true;
    omni::koko = 4;
    omni::myKoko = 4;
    omni::dis = 5;
    engine::SceneObject& ai = engine::instantiate(ride.engine.scene(), bikePrefab("aiBike1"), {5, 0.8f, 0}, {});
    EXPECT_TRUE(omni::mBool);
    EXPECT_EQ(omni::lap3, 0);
    EXPECT_FALSE(omni::waqaiRace);
    EXPECT_EQ(omni::koko, 0);
    EXPECT_EQ(omni::myKoko, 0);
    EXPECT_EQ(omni::dis, 1);

    omni::waqaiRace = true;
    omni::lap1 = 3;
    ai.getComponent<BikeControl>()->setEnabled(false);
    EXPECT_FALSE(omni::waqaiRace);
    EXPECT_EQ(omni::lap1, 0);
}

// Places follow the order of the crossings, whatever the half-second ranking said last (a bike
// that passed two others just before the line is still ranked behind them).
TEST(BikeControl, FinishPlacesFollowTheOrderOfTheCrossings) {
    BikeRide ride;
    std::vector<BikeControl*> riders;
    for (const char* name : {"aiBike1", "aiBike2", "aiBike3"}) {
        const float x = 5 * static_cast<float>(riders.size() + 1);
        riders.push_back(
            engine::instantiate(ride.engine.scene(), bikePrefab(name), {x, 0.8f, 0}, {}).getComponent<BikeControl>());
    }
    omni::setLivePosition(1, 2);
    omni::setLivePosition(2, 4);
    omni::setLivePosition(3, 3);
    for (int racer : {2, 3, 1}) riders[static_cast<std::size_t>(racer - 1)]->gameEnd();
    EXPECT_EQ(omni::finishPosition(2), 1);
    EXPECT_EQ(omni::finishPosition(3), 2);
    EXPECT_EQ(omni::finishPosition(1), 3);
    EXPECT_EQ(omni::finishPosition(0), 0);  // the player rides on
}

TEST(BikeControl, LeansIntoATurnAndKeepsTheBodyUpright) {
    BikeRide ride;
    ride.input.accel = 1;
    ride.until([&] { return ride.bike->speed > 60; }, 20);
    ride.input.accel = 0.3f;
    ride.input.steer = 1;
    ride.seconds(1.5f);
    EXPECT_LT(ride.bike->MotorRotation, -5);  // leaning right, into the turn
    float roll = ride.root->eulerAngles().z;
    EXPECT_TRUE(roll < 3 || roll > 357) << roll;
    auto* mainBody = ride.bike->bikeSetting.MainBody.get();
    EXPECT_GT(mainBody->localEulerAngles().z, 180);  // the visible body leans, not the physics body

    // Leaning, and rearing up on nitro, the drawn tyres stay on the road: the drawn rear tyre's
    // lowest point (its centre less a radius along the leaning body's up) is where the wheel
    // touches the road, and no drawn tyre sinks into it.
    auto tyresOnTheRoad = [&](const char* what) {
        const engine::SceneObject& look = *ride.bike->bikeSetting.MainBody.get();
        for (const WheelComponent* w : {&ride.bike->frontWheel(), &ride.bike->rearWheel()}) {
            const engine::Vector3 patch = w->wheel->position() - look.up() * w->collider->radius;
            EXPECT_GT(patch.y, -0.1f) << what;
            engine::WheelHit hit;
            if (w == &ride.bike->rearWheel() && w->collider->getGroundHit(hit)) {
                // Across and up in the bike's frame (the hit is a physics step old along the road).
                const engine::Vector3 p = ride.root->inverseTransformPoint(patch);
                const engine::Vector3 h = ride.root->inverseTransformPoint(hit.point);
                EXPECT_LT(std::hypot(p.x - h.x, p.y - h.y), 0.1f) << what;
            }
        }
    };
    tyresOnTheRoad("leaning");
    ride.input.steer = 0;
    ride.input.accel = 1;
    ride.input.shift = true;
    ride.seconds(1.0f);
    EXPECT_GT(ride.bike->Wheelie, 5);
    tyresOnTheRoad("wheelie");
}

}  // namespace
}  // namespace rovanta
