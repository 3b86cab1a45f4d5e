// The computer rider's driver: steers towards its target (the tracker's, sliding along the
// route), wants a speed that drops before corners, wanders a little across the road and in
// throttle, gives way to other computer riders it touches, rides round the traffic of its
// route's track (or follows it when there is no way past), and writes the result into the bike
// with Move. Speeds are in the bike speed unit.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "race/ai_rules.h"

namespace engine {
class Rigidbody;
}

namespace rovanta {

class BikeControl;
class TrafficRadar;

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
    float m_RandomPerlin = 0;  // this rider's noise seed, 0..100
    BikeControl* m_CarController = nullptr;
    float m_AvoidOtherCarTime = 0;  // game clock until which it avoids another rider
    float m_AvoidOtherCarSlowdown = 1;
    float m_AvoidPathOffset = 0;
    engine::Rigidbody* m_Rigidbody = nullptr;
    engine::ObjectRef m_Route;    // the riders' route given by "swp": its track's traffic is watched
    bool m_KeepRight = false;     // rides its own half of the road (the autopilot: the player's
                                  // bike must never meet oncoming traffic)
    bool m_Passing = false;       // riding past traffic
    float m_PassAcross = 0;       // ... at this place across the road
    bool m_TrafficSteer = false;  // steering by the traffic: out to the place, or back in
    float m_TrafficOffset = 0;    // m right of the target it aims at meanwhile, eased
    bool m_PullingOver = false;   // its race over: off to the verge, and halt
    // Keeping right, the other computer riders of the race, ridden round as traffic going its
    // way (a rider it did not see, slowing for a bend ahead of it, was ridden into and the
    // touch turned it over the centre line). Looked for once the race is on.
    std::vector<engine::ObjectRef> m_Riders;
    float m_RidersLookedFor = -1;  // game clock of the last look
    float m_MovingAt = 0;          // game clock at which it last moved (1 m/s or more)

    void achaBhaiChaltaHu() { m_Driving = true; }
    // The race is over for it: it pulls over to the verge on its right and stops there, out of
    // the way of the riders still racing (halted on the line, it was ridden into and shoved).
    void galMukGai() { m_PullingOver = true; }
    void chaaka(float kitna) { m_CautiousMaxAngle = kitna; }
    void SetTarget(engine::SceneObject* target);
    void swp(engine::SceneObject* route) { m_Route = route; }
    // Whether a vehicle of the oncoming traffic is within `metres` of the bike.
    bool oncomingWithin(float metres) const;

    void onCreate() override;
    void onPhysicsStep() override;
    void onCollisionEnter(const engine::Collision& collision) override { avoid(collision); }
    void onCollisionStay(const engine::Collision& collision) override { avoid(collision); }

private:
    void avoid(const engine::Collision& collision);
    std::vector<TrafficBlip> trafficAround(const TrafficRadar& radar);
    float rideRoundTraffic(const engine::SceneObject& target, float lateral, float& desired);
    void pullOver(BikeControl& bike);
    float clock() const;
};

}  // namespace rovanta
