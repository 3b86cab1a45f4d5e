// The computer rider's driver: steers towards its target (the tracker's, sliding along the
// route), wants a speed that drops before corners, wanders a little across the road and in
// throttle, gives way to other computer riders it touches, and writes the result into the bike
// with Move. Speeds are in the bike speed unit.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "race/ai_rules.h"

namespace engine {
class Rigidbody;
}

namespace rovanta {

class BikeControl;

class BikeAIControl : public engine::Behaviour<BikeAIControl> {
public:
    static void describe(engine::Handlers<BikeAIControl>& h);

    // --- scene values ----------------------------------------------------------------------
    float m_CautiousSpeedFactor = 0.05f;
    float m_CautiousMaxAngle = 50;  // also set while racing by "chaaka"
    float m_CautiousMaxDistance = 100;
    float m_CautiousAngularVelocityFactor = 30;
    float m_SteerSensitivity = 0.05f;
    float m_AccelSensitivity = 0.04f;
    float m_BrakeSensitivity = 1;
    float m_LateralWanderDistance = 3;  // metres; also the sideways offset while avoiding
    float m_LateralWanderSpeed = 0.1f;
    float m_AccelWanderAmount = 0.1f;
    float m_AccelWanderSpeed = 0.1f;
    BrakeCondition m_BrakeCondition = BrakeCondition::TargetDistance;
    bool m_Driving = false;
    engine::ObjectRef m_Target;
    bool m_StopWhenTargetReached = false;
    float m_ReachTargetThreshold = 2;

    // --- state -------------------------------------------------------------------------------
    float m_RandomPerlin = 0;          // this rider's noise seed, 0..100
    BikeControl* m_CarController = nullptr;
    float m_AvoidOtherCarTime = 0;     // game clock until which it avoids another rider
    float m_AvoidOtherCarSlowdown = 1;
    float m_AvoidPathOffset = 0;
    engine::Rigidbody* m_Rigidbody = nullptr;

    void achaBhaiChaltaHu() { m_Driving = true; }
    void galMukGai() { m_Driving = false; }
    void chaaka(float kitna) { m_CautiousMaxAngle = kitna; }
    void SetTarget(engine::SceneObject* target);

    void onCreate() override;
    void onPhysicsStep() override;
    void onCollisionEnter(const engine::Collision& collision) override { avoid(collision); }
    void onCollisionStay(const engine::Collision& collision) override { avoid(collision); }

private:
    void avoid(const engine::Collision& collision);
    float clock() const;
};

}  // namespace rovanta
