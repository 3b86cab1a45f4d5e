// The computer rider's driving rules as numbers. Speeds are in the bike speed unit (m/s x 2.7),
// angles in degrees, spin in radians per second, distances in metres.
#pragma once

#include "engine/core/math.h"

namespace rovanta {

enum class BrakeCondition { NeverBrake = 0, TargetDirectionDifference = 1, TargetDistance = 2 };

struct CautionTuning {
    float cautiousSpeedFactor = 0.05f;       // fraction of top speed at full caution
    float cautiousMaxAngle = 50;             // degrees of corner (or spin) at full caution
    float cautiousMaxDistance = 100;         // metres at which distance caution starts
    float cautiousAngularVelocityFactor = 30;  // degrees of corner per rad/s of spin
};

// The speed the rider wants: top speed, less by caution (0..1) down to top x cautiousSpeedFactor.
// cornerDegrees is the angle between the target's forward and the rider's heading;
// targetDistance the metres to the target; spin the body's angular speed.
float desiredSpeed(BrakeCondition condition, const CautionTuning& t, float maxSpeed, float cornerDegrees,
                   float targetDistance, float spin);

// Throttle (-1..1, negative brakes) towards the desired speed, scaled by a wander factor from a
// noise value in 0..1: (1 - wanderAmount) + noise x wanderAmount.
float aiThrottle(float desired, float current, float accelSensitivity, float brakeSensitivity, float noise,
                 float wanderAmount);

// Steering (-1..1) towards a point in the rider's own frame; reversed when riding backwards.
float aiSteer(engine::Vector3 localAim, float steerSensitivity, float currentSpeed);

// What a contact with another computer rider changes: the rider behind (the other less than 90
// degrees off its heading) slows to half; both aim sideways away from each other.
struct Avoidance {
    float slowdown = 1;  // speed factor
    float pathOffset = 0;  // metres along the target's right
};
// otherLocal: the other rider's position in this rider's frame.
Avoidance avoidOther(engine::Vector3 otherLocal, float lateralWanderDistance);

}  // namespace rovanta
