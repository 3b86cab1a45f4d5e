#include "race/ai_rules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rovanta {

using engine::Vector3;

namespace {
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
}

float desiredSpeed(BrakeCondition condition, const CautionTuning& t, float maxSpeed, float cornerDegrees,
                   float targetDistance, float spin) {
    const float spinDegrees = spin * t.cautiousAngularVelocityFactor;
    float caution = 0;
    switch (condition) {
        case BrakeCondition::NeverBrake: return maxSpeed;
        case BrakeCondition::TargetDirectionDifference:
            caution = engine::inverseLerp(0, t.cautiousMaxAngle, std::max(spinDegrees, cornerDegrees));
            break;
        case BrakeCondition::TargetDistance: {
            const float near = engine::inverseLerp(t.cautiousMaxDistance, 0, targetDistance);
            caution = std::max(engine::inverseLerp(0, t.cautiousMaxAngle, spinDegrees), near);
            break;
        }
    }
    return engine::lerp(maxSpeed, maxSpeed * t.cautiousSpeedFactor, caution);
}

float aiThrottle(float desired, float current, float accelSensitivity, float brakeSensitivity, float noise,
                 float wanderAmount) {
    const float sensitivity = desired < current ? brakeSensitivity : accelSensitivity;
    return engine::clamp((desired - current) * sensitivity, -1.0f, 1.0f) * ((1 - wanderAmount) + noise * wanderAmount);
}

float aiSteer(Vector3 localAim, float steerSensitivity, float currentSpeed) {
    const float angle = std::atan2(localAim.x, localAim.z) * kDegrees;
    return engine::clamp(angle * steerSensitivity, -1.0f, 1.0f) * engine::sign(currentSpeed);
}

Avoidance avoidOther(Vector3 otherLocal, float lateralWanderDistance) {
    Avoidance a;
    // In front when the direction to it lies less than 90 degrees off the heading.
    a.slowdown = otherLocal.z > 0 ? 0.5f : 1.0f;
    a.pathOffset = -lateralWanderDistance * engine::sign(std::atan2(otherLocal.x, otherLocal.z));
    return a;
}

}  // namespace rovanta
