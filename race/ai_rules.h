// The computer rider's driving rules as numbers. Speeds are in the bike speed unit (m/s x 2.7),
// angles in degrees, spin in radians per second, distances in metres.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace rovanta {

enum class BrakeCondition { NeverBrake = 0, TargetDirectionDifference = 1, TargetDistance = 2 };

struct CautionTuning {
    float cautiousSpeedFactor = 0.05f;         // fraction of top speed at full caution
    float cautiousMaxAngle = 50;               // degrees of corner (or spin) at full caution
    float cautiousMaxDistance = 100;           // metres at which distance caution starts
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
    float slowdown = 1;    // speed factor
    float pathOffset = 0;  // metres along the target's right
};
// otherLocal: the other rider's position in this rider's frame.
Avoidance avoidOther(engine::Vector3 otherLocal, float lateralWanderDistance);

// --- traffic ----------------------------------------------------------------------------------
// The road unrolled into a strip: `along` the lap from the start line (m), `across` the
// centreline (m, right positive), speeds along the lap in m/s (oncoming traffic negative).

// Metres along a lap of `lapLength` from `from` to `to`, the short way round (negative: behind).
float lapGap(float from, float to, float lapLength);

struct TrafficBlip {
    float along = 0, across = 0;
    float halfWidth = 1, halfLength = 2;  // m, across and along the strip
    float speed = 0;
    float drift = 0;        // m/s across (a vehicle on its way over to its lane)
    bool oncoming = false;  // of the oncoming traffic, wherever it stands: never to be touched
};

struct RiderOnStrip {
    float along = 0, across = 0, speed = 0;
    float lineAcross = 0;  // where its racing line runs here
    float lapLength = 1000;
    float halfRoad = 8;      // centreline to the asphalt's edge
    float holdAcross = 0;    // the way past chosen a moment ago
    bool holding = false;    // ... kept while it stays open
    bool keepRight = false;  // keeps to its own half while oncoming traffic is in view
    float standing = 0;      // s it has stood still (below 1 m/s)
};

struct TrafficPass {
    bool active = false;    // some vehicle is in the way soon
    float across = 0;       // where to ride past it
    float speedCap = 1e9f;  // m/s: follow instead when there is no way past in time
};

// Looks `kTrafficHorizon` seconds ahead: the vehicles the rider would reach by then block their
// width (and a bike's clearance) of the strip, from where they are to where they drift by then; the rider takes the
// open place nearest its line (or the one it chose before, while open) that it can reach sideways before it reaches
// anything in between, else it follows the vehicle ahead in its way.
inline constexpr float kTrafficHorizon = 3.0f;    // s
inline constexpr float kTrafficClearance = 1.3f;  // m beside a vehicle's side
inline constexpr float kSidewaysSpeed = 3.5f;     // m/s a rider moves across at speed
// A rider that keeps right rides on its own half (from kOwnHalf right of the centre) while
// oncoming traffic comes at it.
inline constexpr float kOwnHalf = 1.5f;  // m
// Keeping right, it stops short of a vehicle standing in its way rather than creep past one of
// the oncoming traffic, but not for ever: standing that long, it gives the vehicles that stand a
// tight berth and goes round them on the side that is free.
inline constexpr float kNoseToNosePatience = 5.0f;  // s
TrafficPass passTraffic(const std::vector<TrafficBlip>& traffic, const RiderOnStrip& rider);

}  // namespace rovanta
