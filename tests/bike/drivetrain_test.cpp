/*
 * Checks the riding arithmetic with plain numbers and no engine or scene, so each expected value
 * can be worked out by hand. Most tests push a table of inputs through one function. The nitro
 * test is a sequence instead: tank, armed and burning belong to the caller and carry over from one
 * call to the next, so its steps depend on their order.
 */
#include "bike/drivetrain.h"

#include <gtest/gtest.h>

namespace rovanta {
namespace {

// An entry spans 250 rpm: 1800 / 250 = 7.2 reads entry 7. 5500 would give 22, past the last index
// 21, so it is held there.
TEST(Drivetrain, EfficiencyIndexIsClampedToTheTable) {
    struct Case {
        float rpm;
        int index;
    } cases[] = {{-300, 0}, {0, 0}, {249, 0}, {250, 1}, {1800, 7}, {5249, 20}, {5500, 21}, {9000, 21}};
    for (auto c : cases) EXPECT_EQ(efficiencyIndex(c.rpm), c.index) << c.rpm;
    EXPECT_FLOAT_EQ(efficiencyTable[efficiencyIndex(5500)], 0.05f);
}

TEST(Drivetrain, RevolutionsEaseThroughTheGearAndDropOnOverRev) {
    // Each call keeps 95% of the old figure and adds 5% of wheel rpm times gear ratio: 950 + 90 =
    // 1040.
    EXPECT_FLOAT_EQ(nextMotorRPM(1000, 200, 9), 1000 * 0.95f + 1800 * 0.05f);
    EXPECT_FLOAT_EQ(nextMotorRPM(1000, -200, -10), 1000 * 0.95f + 2000 * 0.05f);  // sign never matters
    EXPECT_FLOAT_EQ(nextMotorRPM(5450, 2000, 9), 5200);                           // would be 6077
    EXPECT_FLOAT_EQ(nextMotorRPM(5500, 2200, 2.5f), 5500);                        // exactly the limit stays
}

// Gear 0 is reverse. The rows come in pairs either side of a limit, such as speed 4 and 6 for
// leaving reverse, so a moved threshold fails one of them.
TEST(Drivetrain, AutomaticGearboxChoices) {
    BikeSetting s;
    struct Case {
        int gear;
        float accel, speed, rpm;
        bool brake;
        GearChange want;
    } cases[] = {
        {0, 1, 4, 0, false, GearChange::up},    // pull away
        {0, 1, 6, 0, false, GearChange::none},  // rolling back too fast to engage
        {0, -1, 0, 0, false, GearChange::none},
        {1, -1, 0.5f, 0, false, GearChange::down},  // stopped on the foot brake: reverse
        {1, -1, 3, 0, false, GearChange::none},
        {1, 1, 20, 4100, false, GearChange::up},
        {1, 1, 9, 4100, false, GearChange::none},  // not above speed 10
        {2, 1, 40, 4100, true, GearChange::none},  // rear brake holds the gear
        {3, 0, 40, 4100, false, GearChange::none},
        {3, 0, 40, 1400, false, GearChange::down},
        {1, 0, 5, 1400, false, GearChange::none},  // never below 1 this way
    };
    for (auto c : cases)
        EXPECT_EQ(automaticGearChange(s, c.gear, c.accel, c.speed, c.rpm, c.brake), c.want)
            << c.gear << " " << c.accel << " " << c.speed << " " << c.rpm;
}

TEST(Drivetrain, SteeringLockShrinksAboveTheDivisorSpeed) {
    EXPECT_FLOAT_EQ(steerAngle(1, 30, 10, 30), 30);
    // At speed 60 the divisor is 2, so -0.5 * 30 / 2 = -7.5; at speed 10 it stays at 1 and the
    // full lock remains.
    EXPECT_FLOAT_EQ(steerAngle(-0.5f, 30, 60, 30), -7.5f);
    EXPECT_FLOAT_EQ(steerAngle(1, 30, 5000, 25), 30.0f / 25);  // divisor capped at maxSteerAngle
    EXPECT_FLOAT_EQ(steerAngle(1, 0, 50, 30), 0);
}

// Steps the tank until `until` holds, returns the seconds it took.
template <typename F>
float runTank(float& tank, bool& armed, bool& burning, bool request, int gear, float speed, F until) {
    const float dt = 0.02f;
    int steps = 0;
    // The condition is tested before each step, and the step cap turns a condition that never
    // holds into a wrong time instead of a hang.
    while (!until() && steps < 100000) {
        stepNitro(tank, armed, burning, request, gear, speed, dt);
        ++steps;
    }
    return static_cast<float>(steps) * dt;
}

TEST(Drivetrain, NitroTankTiming) {
    float tank = 100;
    bool armed = false, burning = false;
    // Refused while unarmed (the first step arms it), in gear 1 and at speed 10 or below.
    EXPECT_FALSE(stepNitro(tank, armed, burning, true, 3, 50, 0.02f));
    EXPECT_TRUE(armed);
    EXPECT_FALSE(stepNitro(tank, armed, burning, true, 1, 50, 0.02f));
    EXPECT_FALSE(burning);
    EXPECT_FALSE(stepNitro(tank, armed, burning, true, 3, 10, 0.02f));
    EXPECT_FALSE(burning);
    EXPECT_TRUE(stepNitro(tank, armed, burning, true, 2, 10.5f, 0.02f));
    EXPECT_TRUE(burning);

    // The burning step above has already used some nitro, so the tank is filled again. 100 units
    // in 10 s is 0.2 a step, about 500 steps.
    tank = 100;
    float burn = runTank(tank, armed, burning, true, 3, 80, [&] { return tank == 0; });
    EXPECT_NEAR(burn, 10, 0.05);
    // Empty: the next step disarms it; it burns no more until refilled past 20.
    EXPECT_FALSE(stepNitro(tank, armed, burning, true, 3, 80, 0.02f));
    EXPECT_FALSE(armed);
    // The request stays held, yet the tank refills: 20 units in 4 s, half the burning rate. The
    // step that arms it does not burn yet.
    float rearm = runTank(tank, armed, burning, true, 3, 80, [&] { return armed; });
    EXPECT_NEAR(rearm, 4, 0.05);
    EXPECT_FALSE(burning);

    // No request this time: with one held, the tank would start burning again soon after passing
    // 20 and never fill up.
    tank = 0;
    float refill = runTank(tank, armed, burning, false, 3, 80, [&] { return tank == 100; });
    EXPECT_NEAR(refill, 20, 0.05);
}

TEST(Drivetrain, UpgradeLevelsSetTheirRowAndOthersLeaveStock) {
    struct Row {
        int level;
        float shiftPower, maxSteerAngle, slipBrake, brakePower, maxTurn, bikePower, limit;
    } rows[] = {
        {0, 250, 25, 15, 5000, 2, 150, 110}, {1, 325, 28, 7, 10000, 2, 175, 150}, {2, 400, 30, 3, 15000, 2, 200, 220}};
    for (auto r : rows) {
        // Fresh settings for each level, so a value left by the previous row cannot pass for one
        // set by this row.
        BikeSetting s;
        applyNos(s, r.level);
        applyHandling(s, r.level);
        applyEngine(s, r.level);
        EXPECT_EQ(s.shiftPower, r.shiftPower) << r.level;
        EXPECT_EQ(s.maxSteerAngle, r.maxSteerAngle) << r.level;
        EXPECT_EQ(s.slipBrake, r.slipBrake) << r.level;
        EXPECT_EQ(s.brakePower, r.brakePower) << r.level;
        EXPECT_EQ(s.maxTurn, r.maxTurn) << r.level;
        EXPECT_EQ(s.bikePower, r.bikePower) << r.level;
        EXPECT_EQ(s.LimitForwardSpeed, r.limit) << r.level;
    }
    // 111, 22 and 133 appear in no upgrade row, so any write by a bad level shows. 220 is the
    // default limit.
    for (int bad : {-1, 3, 99}) {
        BikeSetting s;
        s.shiftPower = 111;
        s.maxSteerAngle = 22;
        s.bikePower = 133;
        applyNos(s, bad);
        applyHandling(s, bad);
        applyEngine(s, bad);
        EXPECT_EQ(s.shiftPower, 111);
        EXPECT_EQ(s.maxSteerAngle, 22);
        EXPECT_EQ(s.bikePower, 133);
        EXPECT_EQ(s.LimitForwardSpeed, 220);
    }
}

}  // namespace
}  // namespace rovanta
