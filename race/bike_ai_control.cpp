#include "race/bike_ai_control.h"

#include <algorithm>
#include <cmath>

#include "bike/bike_control.h"
#include "bike/bike_settings.h"
#include "content/messages.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigidbody.h"
#include "race/traffic_radar.h"

namespace rovanta {

using engine::Vector3;

namespace {
constexpr float kOffLineSlowing = 0.04f;  // of the top speed per metre off its line while passing
constexpr float kPullOverSpeed = 8;       // m/s it rolls at on its way to the verge
constexpr float kPullOverLook = 15;       // m ahead along the road that it aims at
constexpr float kParkedWithin = 0.6f;     // m from its place on the verge at which it halts
constexpr float kHalted = 1;              // m/s
constexpr float kSteerEase = 0.07f;       // steering eases towards the driver's by this per step
constexpr float kLookForRidersEvery = 1;  // s, while it has found none
}  // namespace

void BikeAIControl::describe(engine::Handlers<BikeAIControl>& h) {
    h.on(msg::achaBhaiChaltaHu, &BikeAIControl::achaBhaiChaltaHu)
        .on(msg::galMukGai, &BikeAIControl::galMukGai)
        .on(msg::chaaka, &BikeAIControl::chaaka)
        .on(msg::SetTarget, &BikeAIControl::SetTarget)
        .on(msg::swp, &BikeAIControl::swp);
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
    if (m_PullingOver) {
        pullOver(*bike);
        return;
    }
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

    CautionTuning tuning{m_CautiousSpeedFactor, m_CautiousMaxAngle, m_CautiousMaxDistance,
                         m_CautiousAngularVelocityFactor};
    float desired = desiredSpeed(m_BrakeCondition, tuning, maxSpeed, engine::angle(target->forward(), fwd),
                                 engine::distance(target->position(), object().position()),
                                 m_Rigidbody->angularVelocity().length());

    const float now = clock();
    float lateral = 0;  // m right of the target
    if (now < m_AvoidOtherCarTime) {
        desired *= m_AvoidOtherCarSlowdown;
        lateral = m_AvoidPathOffset;
    } else {
        const float wander = engine::perlinNoise(now * m_LateralWanderSpeed, m_RandomPerlin) * 2 - 1;
        lateral = wander * m_LateralWanderDistance;
    }
    lateral = rideRoundTraffic(*target, lateral, desired);
    const Vector3 aim = target->position() + target->right() * lateral;

    const float current = bike->speed;
    const float accel = aiThrottle(desired, current, m_AccelSensitivity, m_BrakeSensitivity,
                                   engine::perlinNoise(now * m_AccelWanderSpeed, m_RandomPerlin), m_AccelWanderAmount);
    const Vector3 local = object().inverseTransformPoint(aim);
    bike->Move(aiSteer(local, m_SteerSensitivity, current), accel, accel, 0);

    if (m_StopWhenTargetReached && local.length() < m_ReachTargetThreshold) m_Driving = false;
}

// Where across the road to ride past the traffic ahead, as metres right of the target: from
// where the bike is out to the open place, and back to its own line once past, eased. Caps the
// wanted speed when it must follow a vehicle instead.
float BikeAIControl::rideRoundTraffic(const engine::SceneObject& target, float lateral, float& desired) {
    const TrafficRadar* radar = radarOf(m_Route.get());
    if (!radar) return lateral;
    RiderOnStrip me;
    radar->line.project(object().position(), me.along, me.across);
    float targetAlong = 0, targetAcross = 0;
    radar->line.project(target.position(), targetAlong, targetAcross);
    me.lineAcross = targetAcross;
    me.speed = m_Rigidbody->velocity().length();
    me.lapLength = radar->line.length;
    me.halfRoad = radar->halfRoad;
    me.holding = m_Passing;
    me.holdAcross = m_PassAcross;
    me.keepRight = m_KeepRight;
    if (me.speed >= kHalted) m_MovingAt = clock();
    me.standing = clock() - m_MovingAt;
    // The watched bikes are the ones to ride round: the riders' own contacts stay theirs.
    const TrafficPass pass = passTraffic(m_KeepRight ? trafficAround(*radar) : radar->blipsFor(object()), me);
    m_Passing = pass.active;
    if (!pass.active && !m_TrafficSteer) return lateral;
    if (pass.active) {
        // Off its line it is off the line it knows the corners by: the farther, the slower.
        const float offLine = std::fabs(pass.across - targetAcross);
        desired = std::min({desired, pass.speedCap * kSpeedUnit,
                            m_CarController->bikeSetting.LimitForwardSpeed * (1 - kOffLineSlowing * offLine)});
        if (!m_TrafficSteer) m_TrafficOffset = me.across - targetAcross;
        m_TrafficSteer = true;
        m_PassAcross = pass.across;
    }
    const float wanted = pass.active ? pass.across - targetAcross : lateral;
    const float step = 2 * kSidewaysSpeed * static_cast<float>(engine().time().fixedDeltaTime);
    m_TrafficOffset = engine::moveTowards(m_TrafficOffset, wanted, step);
    if (!pass.active && std::fabs(m_TrafficOffset - lateral) < step) m_TrafficSteer = false;
    return m_TrafficOffset;
}

// The radar's traffic and the other computer riders, each where it is on the strip and how it
// moves along and across it.
std::vector<TrafficBlip> BikeAIControl::trafficAround(const TrafficRadar& radar) {
    const float now = clock();
    if (m_Riders.empty() && now - m_RidersLookedFor >= kLookForRidersEvery) {
        m_RidersLookedFor = now;
        for (engine::SceneObject* bike : object().scene().findWithTag("Player")) {
            if (bike != &object() && bike->getComponent<BikeAIControl>()) m_Riders.emplace_back(bike);
        }
    }
    std::vector<TrafficBlip> all = radar.blips();
    for (const engine::ObjectRef& r : m_Riders) {
        if (const engine::SceneObject* bike = r.get())
            if (auto b = radar.blipOf(*bike)) all.push_back(*b);
    }
    return all;
}

// The bike's race end holds its inputs (it reads none while it ends), so the driver sets them
// itself: along the road to the middle of the verge on its right, round the bikes parked or
// pulling over there, slowing, then the brakes.
void BikeAIControl::pullOver(BikeControl& bike) {
    TrafficRadar* radar = radarOf(m_Route.get());
    const float v = m_Rigidbody->velocity().length();
    float accel = -1, steer = 0;
    if (radar) {
        radar->watch(object());
        RiderOnStrip me;
        radar->line.project(object().position(), me.along, me.across);
        me.speed = v;
        me.lapLength = radar->line.length;
        me.halfRoad = radar->halfRoad;
        me.lineAcross = radar->halfRoad + 0.5f * radar->shoulder;
        const TrafficPass pass = passTraffic(radar->blipsFor(object()), me);
        const float across = pass.active ? pass.across : me.lineAcross;
        const CentrelinePoint ahead = radar->line.at(me.along + kPullOverLook);
        const Vector3 local = object().inverseTransformPoint(ahead.position + ahead.right * across);
        const bool parked = std::fabs(me.across - me.lineAcross) < kParkedWithin;
        if (!parked || v > kHalted) {
            const float wanted = parked ? 0 : std::min(kPullOverSpeed, pass.speedCap) * kSpeedUnit;
            accel = aiThrottle(wanted, bike.speed, m_AccelSensitivity, m_BrakeSensitivity, 1, 0);
            steer = aiSteer(local, m_SteerSensitivity, bike.speed);
        }
    }
    bike.Move(steer, accel, accel, 0);
    bike.accel = accel;
    bike.brake = accel < 0;
    bike.shift = false;
    bike.steer = engine::moveTowards(bike.steer, steer, kSteerEase);
}

bool BikeAIControl::oncomingWithin(float metres) const {
    const TrafficRadar* radar = radarOf(m_Route.get());
    if (!radar) return false;
    float along = 0, across = 0;
    radar->line.project(object().position(), along, across);
    for (const TrafficBlip& b : radar->blips()) {
        if (b.oncoming && std::hypot(lapGap(along, b.along, radar->line.length), b.across - across) < metres)
            return true;
    }
    return false;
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
