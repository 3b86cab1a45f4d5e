/*
 * Works out the engine, gearbox, steering, nitro and upgrade values from its arguments and
 * constant tables alone. Nothing is remembered here: the caller keeps the revolutions and the
 * nitro state and passes them in again each step. The upgrade functions write table rows into a
 * BikeSetting, the same type whose shift thresholds steer the automatic gearbox.
 */
#include "bike/drivetrain.h"

#include <cmath>

#include "engine/core/math.h"

namespace rovanta {

// The cast drops the fraction, so 1900 / 250 = 7.6 reads entry 7 (1.0), while 6000 gives 24 and is
// held at 21.
int efficiencyIndex(float motorRPM) {
    return engine::clamp(static_cast<int>(motorRPM / efficiencyTableStep), 0,
                         static_cast<int>(efficiencyTable.size()) - 1);
}

float nextMotorRPM(float motorRPM, float wheelRPM, float ratio) {
    // Each call closes 5% of the gap, with no dt involved, so the pace depends on how often it is
    // called. The absolute value lets wheels turning backwards raise the revolutions too.
    float rpm = motorRPM * 0.95f + std::abs(wheelRPM * ratio) * 0.05f;
    return rpm > kMaxRPM ? kOverRevRPM : rpm;
}

GearChange automaticGearChange(const BikeSetting& s, int gear, float accel, float speed, float motorRPM, bool brake) {
    // Returning none from 5 up keeps the revolution rules below from shifting out of gear 0 under
    // throttle.
    if (gear == 0 && accel > 0) return speed < 5 ? GearChange::up : GearChange::none;
    if (gear == 1 && accel < 0) return speed < 1 ? GearChange::down : GearChange::none;
    if (motorRPM > s.shiftUpRPM && accel > 0 && speed > 10 && !brake) return GearChange::up;
    // Low revolutions stop at gear 1; only the rule for gear 1 above, with negative throttle below
    // speed 1, leads to gear 0.
    if (motorRPM < s.shiftDownRPM && gear >= 2) return GearChange::down;
    return GearChange::none;
}

float steerAngle(float steer, float maxSteer, float speed, float maxSteerAngle) {
    // The divisor stays 1 until speed passes maxSteerAngle; with 25, a speed of 50 halves the
    // lock.
    return steer * maxSteer / engine::clamp(speed / maxSteerAngle, 1.0f, maxSteerAngle);
}

bool stepNitro(float& powerShift, bool& shifmotor, bool& shifting, bool requested, int gear, float speed, float dt) {
    if (requested && gear >= 2 && speed > 10 && shifmotor) {
        shifting = true;
        // The exact comparison works because moveTowards stops on its target and does not
        // overshoot 0.
        if (powerShift == 0) shifmotor = false;
        powerShift = engine::moveTowards(powerShift, 0, dt * 10);
        return powerShift > 0;
    }
    shifting = false;
    // Tested before this step's refill. Between 0 and 20 the flag keeps its value, so a tank that
    // was let go half used can burn again at once.
    if (powerShift > 20) shifmotor = true;
    powerShift = engine::moveTowards(powerShift, 100, dt * 5);
    return false;
}

void applyNos(BikeSetting& s, int level) {
    static constexpr float shiftPower[] = {250, 325, 400};
    if (level < 0 || level > 2) return;
    s.shiftPower = shiftPower[level];
}

void applyHandling(BikeSetting& s, int level) {
    struct Row {
        float maxSteerAngle, slipBrake, brakePower, maxTurn;
    };
    static constexpr Row rows[] = {{25, 15, 5000, 2}, {28, 7, 10000, 2}, {30, 3, 15000, 2}};
    if (level < 0 || level > 2) return;
    s.maxSteerAngle = rows[level].maxSteerAngle;
    s.slipBrake = rows[level].slipBrake;
    s.brakePower = rows[level].brakePower;
    s.maxTurn = rows[level].maxTurn;
}

void applyEngine(BikeSetting& s, int level) {
    struct Row {
        float bikePower, LimitForwardSpeed;
    };
    static constexpr Row rows[] = {{150, 110}, {175, 150}, {200, 220}};
    if (level < 0 || level > 2) return;
    s.bikePower = rows[level].bikePower;
    s.LimitForwardSpeed = rows[level].LimitForwardSpeed;
}

}  // namespace rovanta
