#include "race/autopilot.h"

#include "bike/bike_control.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "race/bike_ai_control.h"
#include "race/riders.h"
#include "race/traffic_radar.h"
#include "race/waypoint_progress_tracker.h"

namespace rovanta {

namespace {
// A rider among the quicker ones; the bike's own engine (the player's upgrades) sets its pace.
constexpr float kTurnLock = 5;           // seconds between two stuck turns
constexpr double kStuckAfter = 1;        // seconds standing before it counts as stuck
constexpr double kTrafficPatience = 12;  // seconds standing among traffic before it turns
constexpr float kOncomingRoom = 25;      // m from oncoming traffic for a turn
constexpr float kRoll = 0.01f;           // throttle that neither drives nor brakes
constexpr float kBrakeShare = 0.5f;      // a rider's brakes against the player's
constexpr RiderTuning kAutopilot{0, 0, 0.12f, 0.5f};
}  // namespace

void Autopilot::onCreate() {
    if (auto* bike = object().getComponent<BikeControl>()) bike->inputSource = this;
    nextTurn_ = engine().time().time + kTurnLock;  // armed once it had time to set off
    standingSince_ = engine().time().time;
}

void Autopilot::onFrame() {
    // As a stuck computer rider: a quarter turn to the left, at most once in 5 s.
    auto* bike = object().getComponent<BikeControl>();
    const double now = engine().time().time;
    // Standing on the grid is not being stuck: armed only once it rides.
    auto* driver = object().getComponent<BikeAIControl>();
    // Nor is halting on the verge once its race is over.
    if (!driver || !driver->m_Driving || driver->m_PullingOver) {
        nextTurn_ = now + kTurnLock;
        return;
    }
    if (!bike || !bike->body()) return;
    if (bike->gEnd) {
        driver->galMukGai();  // off the racing line, as a rider that finished
        return;
    }
    if (bike->body()->velocity().length() >= 1) standingSince_ = now;
    // Waiting among the traffic is not being stuck either, until it lasts: a quarter turn there
    // may put it into a vehicle, and never beside an oncoming one (touching it ends the race).
    // Nor is a halt of a moment (a step of a hard touch): turned then, at speed, it was sent
    // across the road into oncoming traffic.
    const double patience = driver->m_Passing ? kTrafficPatience : kStuckAfter;
    if (now < nextTurn_ || now - standingSince_ <= patience) return;
    if (driver->oncomingWithin(kOncomingRoom)) return;
    nextTurn_ = now + kTurnLock;
    const engine::Vector3 e = object().localEulerAngles();
    object().setLocalEulerAngles({e.x, e.y - 90, e.z});
    // The bike has already asked its body for this frame's rotation (it keeps itself upright);
    // ask again with the turned one, or the next step would turn it back.
    bike->body()->moveRotation(object().rotation());
}

void Autopilot::readInputs(BikeControl& bike) {
    float accel = bike.accel_ai;
    if (accel < 0) {
        brakeDue_ += -accel * kBrakeShare;
        // A whole step of braking when due; else roll (a throttle of exactly 0 is the bike's
        // standstill brake).
        accel = brakeDue_ >= 1 ? -1.0f : kRoll;
        if (accel < 0) brakeDue_ -= 1;
    } else {
        brakeDue_ = 0;
    }
    bike.accel = accel;
    bike.brake = accel < 0;
    bike.shift = false;
    bike.steer = engine::moveTowards(bike.steer, bike.steer_ai, 0.07f);
}

void engageAutopilot(engine::SceneObject& bike, engine::SceneObject& route, bool now) {
    auto& tracker = bike.addComponent<WaypointProgressTracker>();
    auto& driver = bike.addComponent<BikeAIControl>();
    tuneDriver(driver, tracker, kAutopilot);
    // Nobody sends it "chaaka": the caution of a new driver, with which its pace was measured.
    driver.m_CautiousMaxAngle = 50;
    // A head-on crash ends the player's race: it keeps to its own half of the road.
    driver.m_KeepRight = true;
    engine::SceneObject& target = bike.scene().create(bike.name() + " Waypoint Target");
    target.setPosition(bike.position());
    tracker.target = &target;
    driver.m_Target = &target;
    driver.m_Driving = now;
    bike.addComponent<Autopilot>();
    tracker.swp(&route);
    driver.swp(&route);
    if (TrafficRadar* radar = radarOf(&route)) radar->watch(bike);
}

}  // namespace rovanta
