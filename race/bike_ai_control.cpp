#include "race/bike_ai_control.h"

#include "bike/bike_control.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigidbody.h"

namespace rovanta {

using engine::Vector3;

void BikeAIControl::describe(engine::Handlers<BikeAIControl>& h) {
    h.on("achaBhaiChaltaHu", &BikeAIControl::achaBhaiChaltaHu)
        .on("galMukGai", &BikeAIControl::galMukGai)
        .on("chaaka", &BikeAIControl::chaaka)
        .on("SetTarget", &BikeAIControl::SetTarget);
}

void BikeAIControl::SetTarget(engine::SceneObject* target) {
    m_Target = target;
    m_Driving = true;
}

void BikeAIControl::onCreate() {
    m_CarController = object().getComponent<BikeControl>();
    m_RandomPerlin = engine().random().value() * 100;
    m_Rigidbody = object().getComponent<engine::Rigidbody>();
}

float BikeAIControl::clock() const { return static_cast<float>(engine().time().time); }

void BikeAIControl::onPhysicsStep() {
    BikeControl* bike = m_CarController;
    if (!bike || !m_Rigidbody) return;
    const engine::SceneObject* target = m_Target.get();
    if (!target || !m_Driving) {
        bike->Move(0, 0, -1, 1);
        return;
    }

    const float maxSpeed = bike->bikeSetting.LimitForwardSpeed;
    const Vector3 velocity = m_Rigidbody->velocity();
    // The heading is where the bike goes once it moves at all (m/s against a tenth of the top
    // speed in the bike unit, as the driver was tuned).
    const Vector3 fwd = velocity.length() > maxSpeed * 0.1f ? velocity : object().forward();

    CautionTuning tuning{m_CautiousSpeedFactor, m_CautiousMaxAngle, m_CautiousMaxDistance, m_CautiousAngularVelocityFactor};
    float desired = desiredSpeed(m_BrakeCondition, tuning, maxSpeed, engine::angle(target->forward(), fwd),
                                 engine::distance(target->position(), object().position()),
                                 m_Rigidbody->angularVelocity().length());

    const float now = clock();
    Vector3 aim;
    if (now < m_AvoidOtherCarTime) {
        desired *= m_AvoidOtherCarSlowdown;
        aim = target->position() + target->right() * m_AvoidPathOffset;
    } else {
        const float wander = engine::perlinNoise(now * m_LateralWanderSpeed, m_RandomPerlin) * 2 - 1;
        aim = target->position() + target->right() * (wander * m_LateralWanderDistance);
    }

    const float current = bike->speed;
    const float accel = aiThrottle(desired, current, m_AccelSensitivity, m_BrakeSensitivity,
                                   engine::perlinNoise(now * m_AccelWanderSpeed, m_RandomPerlin), m_AccelWanderAmount);
    const Vector3 local = object().inverseTransformPoint(aim);
    bike->Move(aiSteer(local, m_SteerSensitivity, current), accel, accel, 0);

    if (m_StopWhenTargetReached && local.length() < m_ReachTargetThreshold) m_Driving = false;
}

void BikeAIControl::avoid(const engine::Collision& collision) {
    const engine::SceneObject* other = collision.body.get();
    if (!other || other == &object() || !other->getComponent<BikeAIControl>()) return;
    const Avoidance a = avoidOther(object().inverseTransformPoint(other->position()), m_LateralWanderDistance);
    m_AvoidOtherCarTime = clock() + 1;
    m_AvoidOtherCarSlowdown = a.slowdown;
    m_AvoidPathOffset = a.pathOffset;
}

}  // namespace rovanta
